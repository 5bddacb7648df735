#include "kernel/KTLinkCycleCheckerEx.h"

#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>

CKTLinkCycleCheckerEx::CKTLinkCycleCheckerEx(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

void CKTLinkCycleCheckerEx::FlushKernelBus() {
    // Events queued in the open bracket reach every kernel listener before the answer; the
    // flush does nothing while one runs.
    if (CKTKernel* kernel = GetKernel()) {
        kernel->GetKernelEventManager()->Flush();
    }
}

CKTProject* CKTLinkCycleCheckerEx::ProjectOf(IKTObject* object) {
    if (auto* project = dynamic_cast<CKTProject*>(object)) {
        return project;
    }
    auto* task = dynamic_cast<CKTTask*>(object);
    CKTTreeItem* item = task != nullptr ? task->GetTreeItem() : nullptr;
    return item != nullptr && item->GetManager() != nullptr ? item->GetManager()->GetOwnerProject()
                                                            : nullptr;
}

bool CKTLinkCycleCheckerEx::CollectProjectsIn(CKTProject* project, ProjectSet& projects) {
    CKTProjectManager* manager = GetKernel()->GetProjectManager();
    const CKTProjectManager::ProjectList* list =
        manager != nullptr ? manager->GetProjectList() : nullptr;
    bool repeated = false;
    if (list == nullptr || project == nullptr) {
        return false;
    }
    for (const CKTObjectPtrT<CKTProject>& listed : *list) {
        CKTProject* candidate = listed.Get();
        CKTTask* root = candidate != nullptr ? candidate->GetRootTask() : nullptr;
        if (root != nullptr && root->FindTreeItem(project) != nullptr) {
            repeated |= !projects.insert(candidate).second;
        }
    }
    return repeated;
}

CKTProject* CKTLinkCycleCheckerEx::FirstMirrorProjectIn(ProjectSet& projects, CKTTreeItem* root) {
    if (root == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < root->GetMirrorCount(); ++i) {
        CKTTreeItem* mirror = root->GetMirror(i);
        CKTProject* project = mirror != nullptr && mirror->GetManager() != nullptr
                                  ? mirror->GetManager()->GetOwnerProject()
                                  : nullptr;
        if (project != nullptr && !projects.insert(project).second) {
            return project;
        }
    }
    return nullptr;
}

CKTProject* CKTLinkCycleCheckerEx::FindSharedProject(IKTObject* first, IKTObject* second) {
    CKTProject* a = ProjectOf(first);
    CKTProject* b = ProjectOf(second);
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    if (a == b) {
        return a;
    }
    ProjectSet projects{a, b};
    if (CKTProject* shared = FirstMirrorProjectIn(projects, a->GetRootItem())) {
        return shared;
    }
    return FirstMirrorProjectIn(projects, b->GetRootItem());
}

CKTProject* CKTLinkCycleCheckerEx::FindSharedProject(IKTLink* link) {
    auto* kernelLink = dynamic_cast<CKTLink*>(link);
    if (kernelLink == nullptr) {
        return nullptr;
    }
    return FindSharedProject(kernelLink->GetFrom(), kernelLink->GetTo());
}

bool CKTLinkCycleCheckerEx::SharesInsertedProject(CKTProject* project, CKTTask* task) {
    ProjectSet projects;
    CollectProjectsIn(project, projects);
    return CollectProjectsIn(ProjectOf(task), projects);
}

namespace {

// Visits the task and, for a phase, every task below its own item, those of placed projects
// included.
template <class Visit> void VisitTaskWithTasksBelow(CKTTask* task, const Visit& visit) {
    visit(task);
    CKTTreeItem* item = task->GetTreeItem();
    if (item != nullptr && item->GetManager() != nullptr && item->GetChildCount() > 0) {
        for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, true, false);
             !it.IsDone(); ++it) {
            if (CKTTask* below = it.GetCurrent()->GetTask()) {
                visit(below);
            }
        }
    }
}

std::vector<CKTTask*> TaskWithTasksBelow(CKTTask* task) {
    std::vector<CKTTask*> tasks;
    VisitTaskWithTasksBelow(task, [&tasks](CKTTask* each) { tasks.push_back(each); });
    return tasks;
}

// Visits the task's own item and its mirrors: every item that shows it. A visitor, not a
// list, because the cycle search calls it for every task it reaches.
template <class Visit> void ForEachItemShowing(CKTTask* task, const Visit& visit) {
    if (CKTTreeItem* own = task->GetTreeItem()) {
        visit(own);
        for (int i = 0; i < own->GetMirrorCount(); ++i) {
            if (CKTTreeItem* mirror = own->GetMirror(i)) {
                visit(mirror);
            }
        }
    }
}

// The task shown by the item's parent, which contains the item's task there.
CKTTask* ParentTask(CKTTreeItem* item) {
    CKTTreeItem* parent = item->GetParent();
    return parent != nullptr ? parent->GetTask() : nullptr;
}

} // namespace

bool CKTLinkCycleCheckerEx::DependsOn(const std::vector<CKTTask*>& targets,
                                      const std::vector<CKTTask*>& sources) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    // Marks by task id in a table kept between searches, grown as ids come: a flat table keeps
    // the search's memory traffic low, and clearing only what was marked keeps a small search
    // small in a large plan.
    enum : std::uint8_t { kWanted = 1, kVisited = 2, kExpanded = 4 };
    std::vector<std::uint8_t>& marks = m_marks;
    std::vector<std::size_t> touched;
    struct Clear {
        std::vector<std::uint8_t>& marks;
        std::vector<std::size_t>& touched;
        ~Clear() {
            for (std::size_t id : touched) {
                marks[id] = 0;
            }
        }
    } clear{marks, touched};
    // Every registered task has an id of 0 or more; one without takes no part.
    auto mark = [&marks, &touched](CKTTask* task, std::uint8_t flag) {
        if (task->GetId() < 0) {
            return false;
        }
        const auto id = static_cast<std::size_t>(task->GetId());
        if (id >= marks.size()) {
            marks.resize(std::max(id + 1, marks.size() * 2), 0);
        }
        if (marks[id] == 0) {
            touched.push_back(id);
        }
        const bool fresh = (marks[id] & flag) == 0;
        marks[id] |= flag;
        return fresh;
    };
    auto marked = [&marks](CKTTask* task, std::uint8_t flag) {
        const auto id = static_cast<std::size_t>(task->GetId());
        return id < marks.size() && (marks[id] & flag) != 0;
    };
    for (CKTTask* target : targets) {
        mark(target, kWanted);
    }

    std::vector<CKTTask*> pending;
    auto reach = [&](CKTTask* task) {
        ++m_searchCost;
        if (task != nullptr && !task->IsDead() && mark(task, kVisited)) {
            pending.push_back(task);
        }
    };
    for (CKTTask* source : sources) {
        reach(source);
    }
    while (!pending.empty()) {
        CKTTask* task = pending.back();
        pending.pop_back();
        if (marked(task, kWanted)) {
            return true;
        }
        // Its containing tasks, in every outline that shows it.
        ForEachItemShowing(task, [&](CKTTreeItem* item) { reach(ParentTask(item)); });
        if (links == nullptr) {
            continue;
        }
        // The successors of its links as they stand now; a successor phase's tasks below are
        // entered once.
        for (const CKTDependency& linked : links->GetLinkedTasks(task, CKTLinkManager::kEndFrom)) {
            CKTTask* successor = linked.task;
            if (!successor->IsDead() && mark(successor, kExpanded)) {
                VisitTaskWithTasksBelow(successor, reach);
            }
        }
    }
    return false;
}

// One node per task and one per outline item; an edge u -> v means v depends on u. A task
// depends on the tasks it contains, so each task leads to the task above each item showing it.
// The tasks a link binds are its successor and every task below the successor's own item: an
// item's node stands for that set, leading to the task it shows and to the nodes of its
// children, so a link needs one edge however large the phase it binds. Nodes are numbered by
// object id, which is unique and dense.
struct CKTLinkCycleCheckerEx::Graph {
    std::vector<std::pair<int, int>> edges;
    LONG highest = -1;
};

LONG CKTLinkCycleCheckerEx::Node::Id() const {
    return task != nullptr ? task->GetId() : item->GetId();
}

CKTLinkCycleCheckerEx::Node CKTLinkCycleCheckerEx::BoundNode(CKTTask* task) {
    CKTTreeItem* item = task->GetTreeItem();
    return item != nullptr ? Node{nullptr, item} : Node{task, nullptr};
}

CKTLinkCycleCheckerEx::Graph CKTLinkCycleCheckerEx::BuildGraph() {
    CKTTaskManager* manager = GetKernel()->GetTaskManager();
    const CKTTaskManager::TaskList* tasks = manager != nullptr ? manager->GetTaskList() : nullptr;
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    const CKTLinkManager::LinkList* list = links != nullptr ? links->GetLinkList() : nullptr;
    Graph graph;
    // A task shown once gives three edges (its item to it, its parent's item to its item, it to
    // its parent), a live link one.
    graph.edges.reserve((tasks != nullptr ? 3 * tasks->size() : 0) +
                        (list != nullptr ? list->size() : 0));
    auto node = [&graph](const Node& of) {
        graph.highest = std::max(graph.highest, of.Id());
        return static_cast<int>(of.Id());
    };
    for (std::size_t i = 0; tasks != nullptr && i < tasks->size(); ++i) {
        CKTTask* task = (*tasks)[i].Get();
        // Only what this workspace's outlines show: ids are unique within one workspace.
        CKTTreeItem* shown = task != nullptr ? task->GetTreeItem() : nullptr;
        if (task == nullptr || task->IsDead() ||
            (shown != nullptr && shown->GetKernel() != GetKernel())) {
            continue;
        }
        const int own = node(Node{task, nullptr});
        ForEachItemShowing(task, [&](CKTTreeItem* item) {
            if (item->IsDead()) {
                return;
            }
            const int below = node(Node{nullptr, item});
            graph.edges.emplace_back(below, own);
            for (int c = 0; c < item->GetChildCount(); ++c) {
                if (CKTTreeItem* child = item->GetChild(c)) {
                    graph.edges.emplace_back(below, node(Node{nullptr, child}));
                }
            }
            if (CKTTask* parent = ParentTask(item)) {
                graph.edges.emplace_back(own, node(Node{parent, nullptr}));
            }
        });
    }
    // One edge a live link, read straight from the list of links.
    if (list != nullptr) {
        for (const CKTObjectPtrT<CKTLink>& listed : *list) {
            CKTLink* link = listed.Get();
            if (link != nullptr && !link->IsDead() && link->GetFrom() != nullptr &&
                link->GetTo() != nullptr && !link->GetTo()->IsDead()) {
                graph.edges.emplace_back(node(Node{link->GetFrom(), nullptr}),
                                         node(BoundNode(link->GetTo())));
            }
        }
    }
    return graph;
}

bool CKTLinkCycleCheckerEx::SortGraph(const Graph& graph, std::vector<int>* order) {
    // The edges grouped by source, and how many edges lead into each node.
    const auto count = static_cast<std::size_t>(graph.highest + 1);
    std::vector<std::size_t> first(count + 1, 0);
    std::vector<int> waiting(count, 0);
    for (const auto& [from, to] : graph.edges) {
        ++first[static_cast<std::size_t>(from) + 1];
        ++waiting[static_cast<std::size_t>(to)];
    }
    for (std::size_t n = 0; n < count; ++n) {
        first[n + 1] += first[n];
    }
    std::vector<int> targets(graph.edges.size());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (const auto& [from, to] : graph.edges) {
        targets[next[static_cast<std::size_t>(from)]++] = to;
    }
    // Kahn's algorithm: every node is taken exactly when the graph has no cycle, and the order
    // taken is topological.
    if (order != nullptr) {
        order->assign(count, -1);
    }
    // The ready node of the lowest id first: the order stays close to the order of making, in
    // which most links already point forward, so that few of those made later need reordering.
    // Ids are taken by a cursor running up through them; only a node that becomes ready once the
    // cursor has passed it (a phase, after its children) waits in a heap, and any such node
    // comes before every id the cursor has yet to reach.
    constexpr int kTaken = -1;
    std::priority_queue<int, std::vector<int>, std::greater<>> passed;
    std::size_t cursor = 0;
    std::size_t taken = 0;
    for (;;) {
        std::size_t current = 0;
        if (!passed.empty()) {
            current = static_cast<std::size_t>(passed.top());
            passed.pop();
        } else {
            while (cursor < count && waiting[cursor] != 0) {
                ++cursor;
            }
            if (cursor == count) {
                break;
            }
            current = cursor++;
        }
        waiting[current] = kTaken;
        if (order != nullptr) {
            (*order)[current] = static_cast<int>(taken);
        }
        ++taken;
        for (std::size_t e = first[current]; e < first[current + 1]; ++e) {
            const auto target = static_cast<std::size_t>(targets[e]);
            if (--waiting[target] == 0 && target < cursor) {
                passed.push(targets[e]);
            }
        }
    }
    return taken == count;
}

bool CKTLinkCycleCheckerEx::IsAcyclic() {
    return SortGraph(BuildGraph(), nullptr);
}

bool CKTLinkCycleCheckerEx::OrderPlan() {
    RebuildOrder();
    return m_ordered;
}

bool CKTLinkCycleCheckerEx::IsOrderCurrent() const {
    return m_ordered && GetKernel()->GetOutlineStamp() == m_orderStamp;
}

void CKTLinkCycleCheckerEx::RebuildOrder() {
    const Graph graph = BuildGraph();
    m_ordered = SortGraph(graph, &m_order);
    m_orderStamp = GetKernel()->GetOutlineStamp();
    m_nextPlace = static_cast<int>(m_order.size());
    m_buildCost = graph.edges.size() + m_order.size();
    m_searchCost = 0;
}

int CKTLinkCycleCheckerEx::OrderOf(const Node& node) const {
    const LONG id = node.Id();
    return id >= 0 && static_cast<std::size_t>(id) < m_order.size()
               ? m_order[static_cast<std::size_t>(id)]
               : -1;
}

void CKTLinkCycleCheckerEx::NoteWorkWithoutOrder(std::size_t work) {
    if (IsOrderCurrent()) {
        return;
    }
    m_searchCost += work;
    if (m_searchCost >= m_buildCost) {
        RebuildOrder();
    }
}

int CKTLinkCycleCheckerEx::PlaceOf(CKTTask* task) const {
    return task != nullptr ? OrderOf(Node{task, nullptr}) : -1;
}

void CKTLinkCycleCheckerEx::NoteLink(CKTTask* from, CKTTask* to) {
    if (m_ordered && from != nullptr && to != nullptr) {
        const int before = OrderOf(Node{from, nullptr});
        const int after = OrderOf(BoundNode(to));
        m_ordered = before >= 0 && after >= 0 && before < after;
    }
}

template <class Visit>
void CKTLinkCycleCheckerEx::ForEachSuccessor(const Node& node, const Visit& visit) {
    if (node.item != nullptr) {
        // An item leads to the task it shows and to its children's items.
        CKTTask* shown = node.item->GetTask();
        if (shown == nullptr || shown->IsDead()) {
            return;
        }
        visit(Node{shown, nullptr});
        for (int c = 0; c < node.item->GetChildCount(); ++c) {
            if (CKTTreeItem* child = node.item->GetChild(c)) {
                visit(Node{nullptr, child});
            }
        }
        return;
    }
    // A task leads to the tasks containing it and to what its links bind.
    ForEachItemShowing(node.task, [&](CKTTreeItem* item) {
        if (CKTTask* parent = ParentTask(item)) {
            visit(Node{parent, nullptr});
        }
    });
    // The tasks its links lead to, as the link manager keeps them for recalculation: the
    // links themselves are not read.
    if (CKTLinkManager* links = GetKernel()->GetLinkManager()) {
        for (const CKTDependency& linked :
             links->GetLinkedTasks(node.task, CKTLinkManager::kEndFrom)) {
            if (!linked.task->IsDead()) {
                visit(BoundNode(linked.task));
            }
        }
    }
}

template <class Visit>
void CKTLinkCycleCheckerEx::ForEachPredecessor(const Node& node, const Visit& visit) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    // The predecessors of the links binding the task through this node.
    auto linkedTo = [&](CKTTask* task) {
        if (links != nullptr) {
            for (const CKTDependency& linked :
                 links->GetLinkedTasks(task, CKTLinkManager::kEndTo)) {
                if (!linked.task->IsDead()) {
                    visit(Node{linked.task, nullptr});
                }
            }
        }
    };
    if (node.item != nullptr) {
        // The parent item leads to it, and the links to the task whose own item it is.
        CKTTreeItem* parent = node.item->GetParent();
        CKTTask* above = parent != nullptr ? parent->GetTask() : nullptr;
        if (above != nullptr && !above->IsDead()) {
            visit(Node{nullptr, parent});
        }
        CKTTask* shown = node.item->GetTask();
        if (shown != nullptr && shown->GetTreeItem() == node.item) {
            linkedTo(shown);
        }
        return;
    }
    // Every item showing the task leads to it, and so does every task it contains.
    ForEachItemShowing(node.task, [&](CKTTreeItem* item) {
        visit(Node{nullptr, item});
        for (int c = 0; c < item->GetChildCount(); ++c) {
            CKTTreeItem* below = item->GetChild(c);
            CKTTask* child = below != nullptr ? below->GetTask() : nullptr;
            if (child != nullptr && !child->IsDead()) {
                visit(Node{child, nullptr});
            }
        }
    });
    if (node.task->GetTreeItem() == nullptr) {
        linkedTo(node.task);
    }
}

template <class Step>
int CKTLinkCycleCheckerEx::SearchBetween(const Node& start, const Node& goal, int low, int high,
                                         std::size_t limit, const Step& step,
                                         std::vector<Node>& reached) {
    // Seen marks by id in a table kept between searches, cleared of what this search marked:
    // most searches reach a handful of nodes, and a set made for each would cost more than they.
    std::vector<LONG>& marked = m_marked;
    marked.clear();
    struct Clear {
        std::vector<std::uint8_t>& seen;
        std::vector<LONG>& marked;
        ~Clear() {
            for (LONG id : marked) {
                seen[static_cast<std::size_t>(id)] = 0;
            }
        }
    } clear{m_seen, marked};
    // Every node with a place has an id within the order's table.
    m_seen.resize(m_order.size(), 0);
    auto see = [this, &marked](LONG id) {
        std::uint8_t& mark = m_seen[static_cast<std::size_t>(id)];
        if (mark != 0) {
            return false;
        }
        mark = 1;
        marked.push_back(id);
        return true;
    };
    see(start.Id());
    std::vector<Node>& pending = m_pending;
    pending.assign(1, start);
    int outcome = 0;
    while (outcome == 0 && !pending.empty()) {
        if (reached.size() >= limit) {
            return -1;
        }
        const Node node = pending.back();
        pending.pop_back();
        reached.push_back(node);
        step(node, [&](const Node& next) {
            const int place = OrderOf(next);
            if (outcome != 0) {
                return;
            }
            if (next.Id() == goal.Id()) {
                outcome = 1;
            } else if (place < 0) {
                outcome = -1;
            } else if (place > low && place < high && see(next.Id())) {
                pending.push_back(next);
            }
        });
    }
    return outcome;
}

int CKTLinkCycleCheckerEx::OrderEdge(const Node& predecessor, const Node& bound,
                                     std::size_t limit) {
    const int low = OrderOf(bound);
    const int high = OrderOf(predecessor);
    if (low < 0 || high < 0) {
        return -1;
    }
    if (high < low) {
        return 0;
    }
    // Only nodes ordered between the two ends can lie on a path from the bound node back to
    // the predecessor.
    // The lists are kept between checks, so that a plan built link by link does not allocate
    // them for each.
    std::vector<Node>& forward = m_forward;
    forward.clear();
    const int found = SearchBetween(
        bound, predecessor, low, high, limit,
        [this](const Node& node, const auto& visit) { ForEachSuccessor(node, visit); }, forward);
    if (found != 0) {
        return found;
    }
    // What leads to the predecessor from within the same stretch must come before all that.
    std::vector<Node>& backward = m_backward;
    backward.clear();
    if (SearchBetween(
            predecessor, bound, low, high, limit,
            [this](const Node& node, const auto& visit) { ForEachPredecessor(node, visit); },
            backward) != 0) {
        return -1;
    }
    // The predecessor's side takes the first of the places both sides hold, each side keeping
    // its own order.
    auto byPlace = [this](const Node& a, const Node& b) { return OrderOf(a) < OrderOf(b); };
    std::sort(forward.begin(), forward.end(), byPlace);
    std::sort(backward.begin(), backward.end(), byPlace);
    std::vector<int>& places = m_places;
    places.clear();
    for (const std::vector<Node>* side : {&backward, &forward}) {
        for (const Node& node : *side) {
            places.push_back(OrderOf(node));
        }
    }
    std::sort(places.begin(), places.end());
    std::size_t next = 0;
    for (const std::vector<Node>* side : {&backward, &forward}) {
        for (const Node& node : *side) {
            m_order[static_cast<std::size_t>(node.Id())] = places[next++];
        }
    }
    return 0;
}

int CKTLinkCycleCheckerEx::CheckOrdered(CKTTask* from, CKTTask* to) {
    return OrderEdge(Node{from, nullptr}, BoundNode(to), SIZE_MAX);
}

void CKTLinkCycleCheckerEx::PlaceInsertedTask(CKTTask* task) {
    if (!m_ordered) {
        return;
    }
    // Only a task made just now and shown by new leaf items under placed parents: its nodes and
    // their edges are then all the graph gained.
    std::vector<CKTTreeItem*> items;
    ForEachItemShowing(task, [&items](CKTTreeItem* item) { items.push_back(item); });
    bool fresh =
        task->GetId() >= 0 && PlaceOf(task) < 0 && !items.empty() && items.front()->IsMaster();
    for (CKTTreeItem* item : items) {
        CKTTreeItem* parent = item->GetParent();
        fresh = fresh && item->GetId() >= 0 && OrderOf(Node{nullptr, item}) < 0 &&
                item->GetChildCount() == 0 && parent != nullptr &&
                OrderOf(Node{nullptr, parent}) >= 0;
    }
    m_ordered = fresh;
    if (!fresh) {
        return;
    }
    // New nodes come last, each item before the task it shows and after its parent item; only
    // the edges up to the tasks containing it may then point backwards.
    auto place = [this](LONG id) {
        const auto index = static_cast<std::size_t>(id);
        if (index >= m_order.size()) {
            m_order.resize(std::max(index + 1, m_order.size() * 2), -1);
        }
        m_order[index] = m_nextPlace++;
    };
    for (CKTTreeItem* item : items) {
        place(item->GetId());
    }
    place(task->GetId());
    // The tasks above and all that follows them move after the new task; a plan where much
    // follows them is left to a rebuild, as any outline change is.
    constexpr std::size_t kReorderLimit = 1024;
    for (CKTTreeItem* item : items) {
        CKTTask* above = ParentTask(item);
        if (above != nullptr && !above->IsDead() &&
            OrderEdge(Node{task, nullptr}, Node{above, nullptr}, kReorderLimit) != 0) {
            m_ordered = false;
            return;
        }
    }
    m_orderStamp.changes = GetKernel()->GetOutlineChangeCount();
}

EKTLinkError CKTLinkCycleCheckerEx::CheckLink(IKTTask* from, IKTTask* to, EKTLinkType /*type*/,
                                              IKTLink* /*link*/) {
    FlushKernelBus();
    auto* predecessor = dynamic_cast<CKTTask*>(from);
    auto* successor = dynamic_cast<CKTTask*>(to);
    if (predecessor == nullptr || successor == nullptr) {
        return InvalidParam;
    }
    if (predecessor == successor) {
        return CycleLink;
    }
    // While the order is set aside, plain searches answer until they have cost what building
    // it anew costs.
    if (!IsOrderCurrent() && m_searchCost >= m_buildCost) {
        RebuildOrder();
    }
    if (IsOrderCurrent()) {
        const int ordered = CheckOrdered(predecessor, successor);
        if (ordered >= 0) {
            return ordered > 0 ? CycleLink : NoError;
        }
        m_ordered = false;
    }
    // The new link makes the successor (and all below it) depend on the predecessor: a cycle
    // when the predecessor or a task below it depends on one of those already. A phase and a
    // task inside it are caught here too, through the outline.
    return DependsOn(TaskWithTasksBelow(predecessor), TaskWithTasksBelow(successor)) ? CycleLink
                                                                                     : NoError;
}

int CKTLinkCycleCheckerEx::CheckProjectInsertion(IKTProject* project, IKTTask* task,
                                                 int /*position*/) {
    FlushKernelBus();
    auto* placed = dynamic_cast<CKTProject*>(project);
    auto* under = dynamic_cast<CKTTask*>(task);
    CKTTask* root = placed != nullptr ? placed->GetRootTask() : nullptr;
    if (root == nullptr || under == nullptr) {
        return 5;
    }
    if (FindSharedProject(root, under) != nullptr || SharesInsertedProject(placed, under)) {
        return 1;
    }
    // Placed there, the summary task becomes a child of the task, which then depends on it.
    return DependsOn({root}, {under}) ? 1 : 0;
}
