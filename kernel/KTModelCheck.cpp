#include "kernel/KTModelCheck.h"

#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The workspace's objects under the class ids they answer, sorted once.
class CObjectsByClass {
public:
    explicit CObjectsByClass(const std::vector<CKTObject*>& objects) {
        for (CKTObject* object : objects) {
            m_byClass[object->GetClassId()].push_back(object);
        }
    }
    // The objects of class T among those answering `classId`.
    template <class T> std::vector<T*> Of(kt_classid classId) const {
        std::vector<T*> found;
        auto bucket = m_byClass.find(classId);
        if (bucket != m_byClass.end()) {
            for (CKTObject* object : bucket->second) {
                if (auto* typed = dynamic_cast<T*>(object)) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }

private:
    std::unordered_map<int, std::vector<CKTObject*>> m_byClass;
};

// Walks the outline from its root in pre-order, giving every item reached the outline as its
// manager, and leaves the outline the items in the order reached. False when an item is reached
// twice (a loop, or an item shared between places), when a child does not name its parent, or
// when an item's record named another outline.
bool WalkOutline(CKTTreeItemManager& outline, std::unordered_set<CKTTreeItem*>& reached) {
    CKTTreeItem* root = outline.GetRootItem();
    if (root == nullptr || root->GetParent() != nullptr || root->GetMaster() != nullptr) {
        return false;
    }
    std::vector<IKTTreeItem*> inOrder;
    std::vector<CKTTreeItem*> pending{root};
    while (!pending.empty()) {
        CKTTreeItem* item = pending.back();
        pending.pop_back();
        if (item->IsDead() || !reached.insert(item).second || item->GetReadManager() != &outline) {
            return false;
        }
        item->SetManager(&outline);
        inOrder.push_back(item);
        // From the last child: the first is taken next.
        for (int i = item->GetChildCount() - 1; i >= 0; --i) {
            CKTTreeItem* child = item->GetChild(i);
            if (child == nullptr || child->GetParent() != item) {
                return false;
            }
            pending.push_back(child);
        }
    }
    outline.KeepListedItems(std::move(inOrder));
    return true;
}

bool MirrorsConsistent(CKTTreeItem& item) {
    CKTTreeItem* master = item.GetMaster();
    if (master != nullptr) {
        if (master->GetMaster() != nullptr || item.GetMirrorCount() != 0 ||
            master->GetTask() != item.GetTask()) {
            return false;
        }
        bool listed = false;
        for (int i = 0; i < master->GetMirrorCount(); ++i) {
            listed = listed || master->GetMirror(i) == &item;
        }
        if (!listed) {
            return false;
        }
    }
    for (int i = 0; i < item.GetMirrorCount(); ++i) {
        CKTTreeItem* mirror = item.GetMirror(i);
        if (mirror == nullptr || mirror->GetMaster() != &item) {
            return false;
        }
    }
    return true;
}

// Project -> the projects placed in its outline; false when one contains itself.
bool PlacementsAcyclic(const std::vector<CKTTreeItem*>& items) {
    std::map<CKTProject*, std::set<CKTProject*>> placed;
    for (CKTTreeItem* item : items) {
        CKTTreeItem* master = item->GetMaster();
        if (master == nullptr || !master->IsRoot()) {
            continue;
        }
        CKTProject* host = item->GetManager()->GetOwnerProject();
        CKTProject* guest = master->GetManager()->GetOwnerProject();
        placed[host].insert(guest);
    }
    // Colours: absent unvisited, 1 on the current path, 2 done.
    std::map<CKTProject*, int> colour;
    for (const auto& [start, guests] : placed) {
        if (colour[start] != 0) {
            continue;
        }
        std::vector<std::pair<CKTProject*, bool>> stack{{start, false}};
        while (!stack.empty()) {
            auto [project, leaving] = stack.back();
            stack.pop_back();
            if (leaving) {
                colour[project] = 2;
                continue;
            }
            if (colour[project] == 1) {
                return false;
            }
            if (colour[project] == 2) {
                continue;
            }
            colour[project] = 1;
            stack.emplace_back(project, true);
            for (CKTProject* guest : placed[project]) {
                if (colour[guest] == 1) {
                    return false;
                }
                if (colour[guest] == 0) {
                    stack.emplace_back(guest, false);
                }
            }
        }
    }
    return true;
}

bool TasksConsistent(const CObjectsByClass& objects) {
    const std::vector<CKTTask*> tasks = objects.Of<CKTTask>(kt_cid_task);
    for (CKTTask* task : tasks) {
        CKTTreeItem* item = task->GetTreeItem();
        if (item == nullptr || item->GetTask() != task || item->GetMaster() != nullptr) {
            return false;
        }
        // Whether the task is a phase is kept from its item's record, which was just read: the
        // first recalculation after a load asks it of every task it moves.
        task->IsPhase();
    }
    // An item that mirrors nothing is its task's own item: a task shows once in its own right.
    for (CKTTreeItem* item : objects.Of<CKTTreeItem>(kt_cid_tree_item)) {
        CKTTask* task = item->GetTask();
        if (item->GetMaster() == nullptr && (task == nullptr || task->GetTreeItem() != item)) {
            return false;
        }
    }
    for (CKTTaskManager* manager : objects.Of<CKTTaskManager>(kt_cid_task_manager)) {
        const CKTTaskManager::TaskList* list = manager->GetTaskList();
        std::unordered_set<CKTTask*> listed;
        for (const CKTObjectPtrT<CKTTask>& task : *list) {
            if (task.Get() == nullptr || task.Get()->IsDead() ||
                !listed.insert(task.Get()).second) {
                return false;
            }
        }
        if (listed.size() != tasks.size()) {
            return false;
        }
    }
    return true;
}

// Every link joins two live tasks shown in a common project, once for its ends and type, is
// listed once by the link manager, and no task comes to depend on itself. The check orders the
// whole plan, and the order is kept: the first recalculation after a load walks it.
bool LinksConsistent(const CObjectsByClass& objects) {
    const std::vector<CKTLink*> links = objects.Of<CKTLink>(kt_cid_link);
    for (CKTLinkManager* manager : objects.Of<CKTLinkManager>(kt_cid_link_manager)) {
        const CKTLinkManager::LinkList* list = manager->GetLinkList();
        std::unordered_set<CKTLink*> listed;
        for (const CKTObjectPtrT<CKTLink>& link : *list) {
            if (link.Get() == nullptr || link.Get()->IsDead() ||
                !listed.insert(link.Get()).second) {
                return false;
            }
        }
        if (listed.size() != links.size()) {
            return false;
        }
        std::vector<std::tuple<CKTTask*, CKTTask*, int>> ends;
        ends.reserve(links.size());
        for (CKTLink* link : links) {
            CKTTask* from = link->GetFrom();
            CKTTask* to = link->GetTo();
            if (from == nullptr || to == nullptr || from->IsDead() || to->IsDead() ||
                !manager->EndsShareProject(link)) {
                return false;
            }
            ends.emplace_back(from, to, link->GetType());
        }
        std::sort(ends.begin(), ends.end());
        if (std::adjacent_find(ends.begin(), ends.end()) != ends.end()) {
            return false;
        }
    }
    const std::vector<CKTLinkCycleCheckerEx*> checkers =
        objects.Of<CKTLinkCycleCheckerEx>(kt_cid_link_manager);
    return std::all_of(checkers.begin(), checkers.end(),
                       [](CKTLinkCycleCheckerEx* checker) { return checker->OrderPlan(); });
}

} // namespace

bool KTCheckLoadedModel(const std::vector<CKTObject*>& alive) {
    const CObjectsByClass objects(alive);
    const std::vector<CKTTreeItemManager*> outlines =
        objects.Of<CKTTreeItemManager>(kt_cid_tree_item_manager);
    const std::vector<CKTProject*> projects = objects.Of<CKTProject>(kt_cid_project);
    const std::vector<CKTTreeItem*> items = objects.Of<CKTTreeItem>(kt_cid_tree_item);
    for (CKTProject* project : projects) {
        if (project->GetOutline() == nullptr ||
            project->GetOutline()->GetOwnerProject() != project) {
            return false;
        }
    }
    std::unordered_set<CKTTreeItem*> reached;
    for (CKTTreeItemManager* outline : outlines) {
        CKTProject* project = outline->GetOwnerProject();
        if (project == nullptr || project->GetOutline() != outline ||
            !WalkOutline(*outline, reached)) {
            return false;
        }
    }
    if (reached.size() != items.size()) {
        return false;
    }
    return std::all_of(items.begin(), items.end(),
                       [](CKTTreeItem* item) { return MirrorsConsistent(*item); }) &&
           PlacementsAcyclic(items) && TasksConsistent(objects) && LinksConsistent(objects);
}
