#include "kernel/KTLinkManager.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTListAlgorithmT.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

namespace {

// The task a link leads to from the task at `end`, as a kept list holds it; its task is null
// when the link names none there.
CKTDependency LinkedTaskAt(const CKTLinkProp& prop, LONG id, CKTLinkManager::ELinkEnd end) {
    return {(end == CKTLinkManager::kEndFrom ? prop.to : prop.from).Get(), prop.type, id, prop.lag};
}

// The walk over all of the manager's links, in list order.
class CLinkAlgorithm : public CKTListAlgorithmT<CKTLink, IKTLink> {
public:
    CLinkAlgorithm(CKTLinkManager& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTLink, IKTLink>> CloneAlgorithm() const override {
        return std::make_unique<CLinkAlgorithm>(*this);
    }

protected:
    const List* GetList() const override { return m_manager->GetLinkList(); }

private:
    CKTLinkManager* m_manager;
};

// Where a walk stands before the first and after the last link; link ids lie between.
constexpr LONG kBeforeFirst = -1;
constexpr LONG kAfterLast = std::numeric_limits<LONG>::max();

// The id after `position` in the direction among the ids indexed for the task at the end.
LONG NextIndexedId(const CKTLinkManager& manager, CKTTask* task, CKTLinkManager::ELinkEnd end,
                   LONG position, int direction) {
    LONG next = direction > 0 ? kAfterLast : kBeforeFirst;
    auto consider = [&](CKTLinkManager::ELinkEnd side) {
        const std::vector<LONG>* ids = manager.GetIndexedIds(task, side);
        if (ids == nullptr) {
            return;
        }
        if (direction > 0) {
            auto after = std::upper_bound(ids->begin(), ids->end(), position);
            if (after != ids->end()) {
                next = std::min(next, *after);
            }
        } else {
            auto at = std::lower_bound(ids->begin(), ids->end(), position);
            if (at != ids->begin()) {
                next = std::max(next, *std::prev(at));
            }
        }
    };
    if (end != CKTLinkManager::kEndTo) {
        consider(CKTLinkManager::kEndFrom);
    }
    if (end != CKTLinkManager::kEndFrom) {
        consider(CKTLinkManager::kEndTo);
    }
    return next;
}

// The walk over the links with a task at an end, in list order, read from the index. It stands
// on a link id rather than a list position, so links made or deleted between two steps never
// make it skip or repeat one.
class CTaskLinkAlgorithm : public IteratorAlgorithmBaseT<CKTLink, IKTLink> {
public:
    using ClassSide = IteratorAlgorithmT<CKTLink*>;
    using IteratorAlgorithmBaseT::GetCurrent;
    using IteratorAlgorithmBaseT::IsEqual;

    CTaskLinkAlgorithm(CKTLinkManager& manager, CKTTask* task, CKTLinkManager::ELinkEnd end,
                       bool reverse)
        : m_manager(&manager), m_task(task), m_end(end), m_direction(reverse ? -1 : 1),
          m_position(reverse ? kAfterLast : kBeforeFirst) {
        Step(1);
    }

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override {
        return std::make_unique<CTaskLinkAlgorithm>(*this);
    }

    void Next() override { Step(1); }
    void Prev() override { Step(-1); }
    bool IsDone() const override { return m_position == kBeforeFirst || m_position == kAfterLast; }
    CKTLink* GetCurrent(CKTLink*& current) const override {
        current = IsDone() ? nullptr : m_manager->FindLinkNaming(m_position, m_task, m_end);
        return current;
    }
    bool IsEqual(const ClassSide& other) const override {
        const auto* walk = dynamic_cast<const CTaskLinkAlgorithm*>(&other);
        return walk != nullptr && walk->m_manager == m_manager && walk->m_task == m_task &&
               walk->m_end == m_end && walk->m_position == m_position;
    }

private:
    // Moves one wanted link; a negative count moves against the walk's direction.
    void Step(int count) {
        const int direction = count * m_direction;
        CKTLink* current = nullptr;
        do {
            m_position = NextIndexedId(*m_manager, m_task, m_end, m_position, direction);
        } while (!IsDone() && GetCurrent(current) == nullptr);
    }

    CKTLinkManager* m_manager;
    CKTTask* m_task;
    CKTLinkManager::ELinkEnd m_end;
    int m_direction;
    LONG m_position;
};

// The project whose outline holds the item.
CKTProject* ProjectOfItem(CKTTreeItem* item) {
    return item != nullptr && item->GetManager() != nullptr ? item->GetManager()->GetOwnerProject()
                                                            : nullptr;
}

} // namespace

CKTLinkManager::CKTLinkManager(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

CKTLinkManager::~CKTLinkManager() = default;

std::unique_ptr<ISUProp> CKTLinkManager::CreateProp() const {
    return std::make_unique<CKTLinkManagerProp>();
}

const CKTLinkManager::LinkList* CKTLinkManager::GetLinkList() {
    const auto* prop = static_cast<const CKTLinkManagerProp*>(ReadCurrentProp());
    return prop != nullptr ? &prop->links : nullptr;
}

void CKTLinkManager::InitNew() {
    // Listening first puts the manager ahead of its checker on the kernel bus.
    GetKernel()->GetKernelEventManager()->AddListener(this);
    m_checker = dynamic_cast<CKTLinkCycleCheckerEx*>(
        GetObjectManager()->GetObject(kt_cid_link_cycle_checker));
}

void CKTLinkManager::AddToList(CKTLink* link) {
    auto* prop = static_cast<CKTLinkManagerProp*>(GetCurrentProp());
    if (link == nullptr || prop == nullptr) {
        return;
    }
    if (!KTListedInCreationOrder(prop->links, link->GetId())) {
        prop->links.emplace_back(link);
    }
}

IteratorT<CKTLink*> CKTLinkManager::GetLinksOfTask(CKTTask* task, ELinkEnd end, bool reverse) {
    return IteratorT<CKTLink*>(std::make_unique<CTaskLinkAlgorithm>(*this, task, end, reverse));
}

std::vector<CKTLink*> CKTLinkManager::CollectLinksOf(CKTTask* task, ELinkEnd end) {
    std::vector<CKTLink*> links;
    ForEachLinkOf(task, end, [&links](CKTLink* link) { links.push_back(link); });
    return links;
}

const CKTLinkManager::IndexedLinks* CKTLinkManager::FindIndexed(CKTTask* task) const {
    const int slot = task != nullptr ? task->m_linkSlot : -1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_index.size()) {
        return nullptr;
    }
    return &m_index[static_cast<std::size_t>(slot)];
}

CKTLinkManager::IndexedLinks* CKTLinkManager::FindIndexed(CKTTask* task) {
    return const_cast<IndexedLinks*>(std::as_const(*this).FindIndexed(task));
}

const std::vector<LONG>* CKTLinkManager::GetIndexedIds(CKTTask* task, ELinkEnd end) const {
    const IndexedLinks* indexed = FindIndexed(task);
    if (indexed == nullptr) {
        return nullptr;
    }
    return end == kEndTo ? &indexed->to : &indexed->from;
}

CKTLink* CKTLinkManager::FindLinkNaming(LONG id, CKTTask* task, ELinkEnd end) {
    CKTObjectManager* objects = GetObjectManager();
    CKTObject* object = objects != nullptr ? objects->FindRegistered(id) : nullptr;
    // Ids are never reused: an id entered for a link names that link or nothing.
    auto* link = object != nullptr && object->GetClassId() == kt_cid_link
                     ? static_cast<CKTLink*>(object)
                     : nullptr;
    const CKTLinkProp* prop = link != nullptr ? link->GetProp() : nullptr;
    if (prop == nullptr || task == nullptr) {
        return nullptr;
    }
    const bool from = end != kEndTo && prop->from.Get() == task;
    const bool to = end != kEndFrom && prop->to.Get() == task;
    return from || to ? link : nullptr;
}

std::span<const CKTDependency> CKTLinkManager::GetLinkedTasks(CKTTask* task, ELinkEnd end) {
    IndexedLinks* indexed = end != kEndEither ? FindIndexed(task) : nullptr;
    if (indexed == nullptr) {
        return {};
    }
    const unsigned long mark = LinkedTasksMark();
    CKTLinkedTaskList& linked = indexed->linked[end];
    if (indexed->linkedIn[end] != mark) {
        linked.Clear();
        linked.Reserve((end == kEndFrom ? indexed->from : indexed->to).size());
        ForEachLinkOf(task, end, [&linked, end](CKTLink* link) {
            const CKTDependency other = LinkedTaskAt(*link->GetProp(), link->GetId(), end);
            if (other.task != nullptr) {
                linked.Append(other);
            }
        });
        indexed->linkedIn[end] = mark;
    }
    return linked.View();
}

void CKTLinkManager::PrefetchIndexed(CKTTask* task) const {
    if (const IndexedLinks* indexed = FindIndexed(task)) {
        const char* entry = reinterpret_cast<const char*>(indexed);
        for (std::size_t line = 0; line < sizeof(IndexedLinks); line += 64) {
            __builtin_prefetch(entry + line);
        }
    }
}

unsigned long CKTLinkManager::LinkedTasksMark() {
    const CSUUndoManager* undo = GetKernel()->GetUndoManager();
    return (undo != nullptr ? undo->GetRestoreCount() : 0) + 1;
}

void CKTLinkManager::ForgetLinkedTasks(CKTTask* task) {
    if (IndexedLinks* indexed = FindIndexed(task)) {
        indexed->linkedIn[kEndFrom] = 0;
        indexed->linkedIn[kEndTo] = 0;
    }
}

void CKTLinkManager::IndexLink(CKTLink* link) {
    const CKTLinkProp* prop = link != nullptr ? link->GetProp() : nullptr;
    if (prop == nullptr) {
        return;
    }
    const LONG id = link->GetId();
    const unsigned long mark = LinkedTasksMark();
    // Only a task a link names gets an entry, at a place the task keeps: a look-up is one step
    // from the task, and the index grows with the linked tasks rather than with every id the
    // kernel hands out (items, rows, links), which an import would make it fill and move
    // again and again. A new entry's linked tasks stand: none.
    auto entry = [this, mark](CKTTask* task) -> IndexedLinks* {
        if (task == nullptr || task->GetId() < 0) {
            return nullptr;
        }
        if (task->m_linkSlot < 0) {
            task->m_linkSlot = static_cast<int>(m_index.size());
            IndexedLinks& fresh = m_index.emplace_back();
            fresh.linkedIn[kEndFrom] = mark;
            fresh.linkedIn[kEndTo] = mark;
        }
        return &m_index[static_cast<std::size_t>(task->m_linkSlot)];
    };
    // New links carry the highest id so far and land at the back of the ids, and at the back of
    // the linked tasks when these stand: a plan just built or read is walked without resolving
    // them. A link entered anywhere else leaves them to be resolved again.
    auto enter = [id, prop, mark](IndexedLinks& indexed, ELinkEnd end) {
        std::vector<LONG>& ids = end == kEndFrom ? indexed.from : indexed.to;
        auto place = std::lower_bound(ids.begin(), ids.end(), id);
        const bool last = place == ids.end();
        if (last || *place != id) {
            ids.insert(place, id);
        }
        const CKTDependency other = LinkedTaskAt(*prop, id, end);
        if (last && other.task != nullptr && indexed.linkedIn[end] == mark) {
            indexed.linked[end].Append(other);
        } else {
            indexed.linkedIn[end] = 0;
        }
    };
    if (IndexedLinks* from = entry(prop->from.Get())) {
        enter(*from, kEndFrom);
    }
    if (IndexedLinks* to = entry(prop->to.Get())) {
        enter(*to, kEndTo);
    }
    // A link written past the checks (read, pasted) may stand against the checker's order.
    if (m_checker != nullptr) {
        m_checker->NoteLink(prop->from.Get(), prop->to.Get());
    }
}

IteratorT<IKTLink*> CKTLinkManager::GetLinks() {
    return IteratorT<IKTLink*>(CLinkAlgorithm::Create<CLinkAlgorithm>(*this, false));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksReverse() {
    return IteratorT<IKTLink*>(CLinkAlgorithm::Create<CLinkAlgorithm>(*this, true));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksFrom(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndFrom, false));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksFromReverse(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndFrom, true));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksTo(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndTo, false));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksToReverse(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndTo, true));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksOf(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndEither, false));
}

IteratorT<IKTLink*> CKTLinkManager::GetLinksOfReverse(IKTTask* task) {
    return IteratorT<IKTLink*>(
        std::make_unique<CTaskLinkAlgorithm>(*this, AsTask(task), kEndEither, true));
}

CKTLink* CKTLinkManager::FindLinkOf(CKTTask* from, CKTTask* to, EKTLinkType type) {
    if (from == nullptr || to == nullptr) {
        return nullptr;
    }
    // The link is listed at both its ends: the shorter list is walked, so a task with
    // thousands of successors (or predecessors) costs nothing each time one more is linked.
    const std::vector<LONG>* fromIds = GetIndexedIds(from, kEndFrom);
    const std::vector<LONG>* toIds = GetIndexedIds(to, kEndTo);
    if (fromIds == nullptr || toIds == nullptr) {
        return nullptr;
    }
    const bool byPredecessor = fromIds->size() <= toIds->size();
    for (const LONG id : byPredecessor ? *fromIds : *toIds) {
        CKTLink* link =
            FindLinkNaming(id, byPredecessor ? from : to, byPredecessor ? kEndFrom : kEndTo);
        const CKTLinkProp* prop = link != nullptr ? link->GetProp() : nullptr;
        if (prop != nullptr && prop->from.Get() == from && prop->to.Get() == to &&
            prop->type == type) {
            return link;
        }
    }
    return nullptr;
}

CKTLink* CKTLinkManager::FindLink(IKTTask* from, IKTTask* to, EKTLinkType type) {
    CKTTask* predecessor = AsTask(from);
    CKTTask* successor = AsTask(to);
    return predecessor != nullptr && successor != nullptr ? FindLinkOf(predecessor, successor, type)
                                                          : nullptr;
}

EKTLinkError CKTLinkManager::CheckLink(CKTTask* from, CKTTask* to, EKTLinkType type,
                                       CKTLink* link) {
    const EKTLinkError ends = CheckLinkEnds(from, to, type);
    if (ends != NoError) {
        return ends;
    }
    return m_checker != nullptr ? m_checker->CheckLink(from, to, type, link) : InternalError;
}

EKTLinkError CKTLinkManager::CheckLinkEnds(CKTTask* from, CKTTask* to, EKTLinkType type) {
    if (from == nullptr || to == nullptr || from->IsDead() || to->IsDead()) {
        return InvalidParam;
    }
    if (FindLinkOf(from, to, type) != nullptr) {
        return LinkExists;
    }
    // The successor must be shown in a project that shows the predecessor's own item or one
    // of its mirrors.
    CKTTreeItem* own = from->GetTreeItem();
    bool shared = own != nullptr && to->FindTreeItem(ProjectOfItem(own)) != nullptr;
    for (int i = 0; own != nullptr && !shared && i < own->GetMirrorCount(); ++i) {
        shared = to->FindTreeItem(ProjectOfItem(own->GetMirror(i))) != nullptr;
    }
    return shared ? NoError : DifferentProjects;
}

EKTLinkError CKTLinkManager::AddLink(IKTTask* from, IKTTask* to, EKTLinkType type, double lag,
                                     EKTDurationUnit lagUnit) {
    CKTTask* predecessor = AsTask(from);
    CKTTask* successor = AsTask(to);
    if (predecessor == nullptr || successor == nullptr) {
        return InvalidParam;
    }
    return CreateLink(predecessor, successor, type, lag, lagUnit);
}

EKTLinkError CKTLinkManager::CreateLink(CKTTask* from, CKTTask* to, EKTLinkType type, double lag,
                                        EKTDurationUnit lagUnit) {
    const EKTLinkError check = CheckLink(from, to, type, nullptr);
    if (check != NoError) {
        return check;
    }
    if (!std::isfinite(lag)) {
        return InvalidParam;
    }
    return MakeLink(from, to, type, lag, lagUnit) != nullptr ? NoError : InternalError;
}

CKTLink* CKTLinkManager::MakeLink(CKTTask* from, CKTTask* to, EKTLinkType type, double lag,
                                  EKTDurationUnit lagUnit) {
    CKTUpdateGuard update(*GetKernel());
    // The object manager makes a CKTLink for the class id, or nothing.
    auto* link = static_cast<CKTLink*>(GetObjectManager()->GetObject(kt_cid_link));
    CKTLinkProp* prop = link != nullptr ? link->EditProp() : nullptr;
    if (prop == nullptr) {
        update.Cancel();
        return nullptr;
    }
    prop->from = CKTObjectPtrT<CKTTask>(from);
    prop->to = CKTObjectPtrT<CKTTask>(to);
    prop->type = type;
    prop->lag = lag;
    prop->lagUnit = lagUnit;
    IndexLink(link);
    GetKernel()->GetKernelEventManager()->FireLinkAdd(link);
    return link;
}

std::vector<EKTLinkError> CKTLinkManager::AddLinks(const std::vector<LinkRequest>& requests) {
    std::vector<EKTLinkError> results(requests.size(), NoError);
    if (requests.empty()) {
        return results;
    }
    CKTUpdateGuard update(*GetKernel());
    // What the bracket queued reaches the listeners with the new links, in the flush that ends
    // it, where the links are walked in dependency order. Only a queued change that deletes
    // links when it is delivered (a deleted task or item, an indent or outdent) is delivered
    // first, as the first check of AddLink would deliver it: the links it deletes are gone
    // before the new ones are checked, and the new ones are not taken for links it cuts.
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    const auto deletesLinks = [](const auto& event) {
        const CKTKernelEventEnum kind = event->GetType();
        return kind == keTaskDel || kind == keTreeItemDel || kind == keTreeItemShiftLeft ||
               kind == keTreeItemShiftRight;
    };
    const auto& queued = bus->GetOpenBatch();
    if (std::any_of(queued.begin(), queued.end(), deletesLinks)) {
        bus->Flush();
    }
    std::vector<CKTLink*> made;
    made.reserve(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const LinkRequest& request = requests[i];
        CKTTask* from = AsTask(request.from);
        CKTTask* to = AsTask(request.to);
        EKTLinkError error =
            from != nullptr && to != nullptr ? CheckLinkEnds(from, to, request.type) : InvalidParam;
        if (error == NoError && from == to) {
            error = CycleLink;
        } else if (error == NoError && !std::isfinite(request.lag)) {
            error = InvalidParam;
        }
        if (error == NoError) {
            CKTLink* link = MakeLink(from, to, request.type, request.lag, request.lagUnit);
            error = link != nullptr ? NoError : InternalError;
            if (link != nullptr) {
                made.push_back(link);
            }
        }
        results[i] = error;
    }
    if (made.empty()) {
        return results;
    }
    // The plan held no cycle before, so it holds one now exactly when a new link closes one.
    // An order of the plan that every new link kept leaves no room for one.
    if (m_checker != nullptr && (m_checker->IsOrderCurrent() || m_checker->OrderPlan())) {
        return results;
    }
    DeleteLinks(made);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (results[i] == NoError) {
            const LinkRequest& request = requests[i];
            results[i] = CreateLink(AsTask(request.from), AsTask(request.to), request.type,
                                    request.lag, request.lagUnit);
        }
    }
    return results;
}

void CKTLinkManager::DeleteLink(IKTTask* from, IKTTask* to, EKTLinkType type) {
    CKTTask* predecessor = AsTask(from);
    CKTTask* successor = AsTask(to);
    if (predecessor != nullptr && successor != nullptr) {
        DeleteLinkOf(predecessor, successor, type);
    }
}

void CKTLinkManager::DeleteLinkOf(CKTTask* from, CKTTask* to, EKTLinkType type) {
    if (CKTLink* link = FindLinkOf(from, to, type)) {
        DeleteLinks({link});
    }
}

void CKTLinkManager::DeleteLinks(const std::vector<CKTLink*>& links) {
    CKTUpdateGuard update(*GetKernel());
    auto* prop = static_cast<CKTLinkManagerProp*>(GetCurrentProp());
    std::vector<LONG> ids;
    ids.reserve(links.size());
    for (CKTLink* link : links) {
        ids.push_back(link->GetId());
    }
    KTEraseListedInCreationOrder(prop->links, std::move(ids));
    for (CKTLink* link : links) {
        CKTTask* from = link->GetFrom();
        CKTTask* to = link->GetTo();
        ForgetLinkedTasks(from);
        ForgetLinkedTasks(to);
        link->MarkDeleted();
        GetKernel()->GetKernelEventManager()->FireLinkDel(link, from, to);
    }
}

template <class Value, class Store, class Announce>
EKTLinkError CKTLinkManager::ChangeLink(CKTLink* link, Value current, Value wanted, CKTTask* from,
                                        CKTTask* to, EKTLinkType type, const Store& store,
                                        const Announce& announce) {
    if (current == wanted) {
        return NoError;
    }
    const EKTLinkError check = CheckLink(from, to, type, link);
    if (check != NoError) {
        return check;
    }
    CKTUpdateGuard update(*GetKernel());
    announce(*GetKernel()->GetKernelEventManager());
    // The ends it leaves lose the link; IndexLink tells the ends it reaches.
    ForgetLinkedTasks(link->GetFrom());
    ForgetLinkedTasks(link->GetTo());
    store(*link->EditProp());
    IndexLink(link);
    return NoError;
}

EKTLinkError CKTLinkManager::SetLinkFrom(CKTLink* link, CKTTask* from) {
    if (link == nullptr || link->GetProp() == nullptr || from == nullptr) {
        return InvalidParam;
    }
    CKTTask* old = link->GetFrom();
    return ChangeLink(
        link, old, from, from, link->GetTo(), link->GetType(),
        [from](CKTLinkProp& prop) { prop.from = CKTObjectPtrT<CKTTask>(from); },
        [link, old, from](CKTKernelEventManager& bus) { bus.FireLinkUpdateFrom(link, old, from); });
}

EKTLinkError CKTLinkManager::SetLinkTo(CKTLink* link, CKTTask* to) {
    if (link == nullptr || link->GetProp() == nullptr || to == nullptr) {
        return InvalidParam;
    }
    CKTTask* old = link->GetTo();
    return ChangeLink(
        link, old, to, link->GetFrom(), to, link->GetType(),
        [to](CKTLinkProp& prop) { prop.to = CKTObjectPtrT<CKTTask>(to); },
        [link, old, to](CKTKernelEventManager& bus) { bus.FireLinkUpdateTo(link, old, to); });
}

EKTLinkError CKTLinkManager::SetLinkType(CKTLink* link, EKTLinkType type) {
    if (link == nullptr || link->GetProp() == nullptr) {
        return InvalidParam;
    }
    const EKTLinkType old = link->GetType();
    return ChangeLink(
        link, old, type, link->GetFrom(), link->GetTo(), type,
        [type](CKTLinkProp& prop) { prop.type = type; },
        [link, old, type](CKTKernelEventManager& bus) { bus.FireLinkUpdateType(link, old, type); });
}

void CKTLinkManager::SetLinkLag(CKTLink* link, double lag, EKTDurationUnit unit) {
    const CKTLinkProp* prop = link != nullptr ? link->GetProp() : nullptr;
    if (prop == nullptr || !std::isfinite(lag) || (prop->lag == lag && prop->lagUnit == unit)) {
        return;
    }
    const double old = prop->lag;
    CKTUpdateGuard update(*GetKernel());
    GetKernel()->GetKernelEventManager()->FireLinkUpdateLag(link, old, lag);
    ForgetLinkedTasks(prop->from.Get());
    ForgetLinkedTasks(prop->to.Get());
    CKTLinkProp* edit = link->EditProp();
    edit->lag = lag;
    edit->lagUnit = unit;
}

void CKTLinkManager::SetLinkLagInUnit(CKTLink* link, double value, EKTDurationUnit unit) {
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    SetLinkLag(link, calendars != nullptr ? calendars->DurationFromUnit(value, unit) : value, unit);
}

bool CKTLinkManager::GetLinkBounds(double& start, bool& hasStart, double& finish, bool& hasFinish,
                                   CKTTask* task) {
    hasStart = false;
    hasFinish = false;
    // Until a first link is made no task has a predecessor: a plan being built, as an import
    // builds its tasks before its links, needs no look at the outline for them.
    if (m_index.empty()) {
        return false;
    }
    CKTDependencyManager* dependencies = GetKernel()->GetDependencyManager();
    IKTCalendarMS* calendar = task != nullptr ? task->GetCalendar() : nullptr;
    if (dependencies == nullptr || calendar == nullptr) {
        return false;
    }
    // The list of the last call, for its capacity; a call made meanwhile (none is expected)
    // would find it taken and make its own.
    CKTDependencyList predecessors = std::move(m_predecessors);
    predecessors.clear();
    dependencies->CollectPredecessors(task, predecessors);
    for (const CKTDependency& entry : predecessors) {
        double base = 0.0;
        switch (entry.type) {
        case StartToStart:
        case StartToFinish:
            base = entry.task->GetDesignStartDate();
            break;
        case FinishToStart:
        case FinishToFinish:
            base = entry.task->GetDesignFinishDate();
            break;
        default:
            continue;
        }
        // Adding no work leaves any date where it is: most links have no lag.
        double candidate = base;
        if (entry.lag != 0.0 && !calendar->AddWork(base, entry.lag, candidate) &&
            calendar->HasWorkingWeekday()) {
            // The bound stays at its base, and the kernel hears that the lag ran past the
            // supported dates.
            GetKernel()->NoteDateOverrun(EKTDateOverrun::Lag);
        }
        const bool onStart = entry.type == StartToStart || entry.type == FinishToStart;
        double& bound = onStart ? start : finish;
        bound = bound == -1.0 ? candidate : std::max(bound, candidate);
        (onStart ? hasStart : hasFinish) = true;
    }
    m_predecessors = std::move(predecessors);
    return hasStart || hasFinish;
}

int CKTLinkManager::CheckProjectInsertion(CKTProject* project, CKTTask* task, int position) {
    return m_checker != nullptr ? m_checker->CheckProjectInsertion(project, task, position) : 5;
}

bool CKTLinkManager::EndsShareProject(CKTLink* link) {
    return m_checker != nullptr && m_checker->FindSharedProject(link) != nullptr;
}

void CKTLinkManager::OnBatchBegin(const Batch& /*batch*/) {
    m_doomed.clear();
    m_doomedSet.clear();
    m_shifted.clear();
    m_belowShifted.clear();
}

const CKTLinkManager::Kinds* CKTLinkManager::GetHeardKinds() const {
    // Only what deletes links or moves tasks between levels: a plan's flush passes over all
    // the other events without reading them.
    static const Kinds heard{keTaskDel, keTreeItemDel, keTreeItemShiftLeft, keTreeItemShiftRight};
    return &heard;
}

void CKTLinkManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    switch (event.GetType()) {
    case keTaskDel:
        NoteLinksOfDeletedTask(AsTask(static_cast<const CKTKernelEventTask&>(event).GetTask()));
        break;
    case keTreeItemDel:
        DeleteLinksNoLongerShared(dynamic_cast<CKTTask*>(
            static_cast<const CKTKernelEventTreeItemDel&>(event).GetObject()));
        break;
    case keTreeItemShiftLeft:
    case keTreeItemShiftRight:
        NoteShifted(dynamic_cast<CKTTreeItem*>(
            static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem()));
        break;
    default:
        break;
    }
}

void CKTLinkManager::OnBatchEnd(const Batch& /*batch*/) {
    DeleteDoomedLinks();
    DeleteLinksAcrossShifts();
}

void CKTLinkManager::NoteLinksOfDeletedTask(CKTTask* task) {
    if (task == nullptr) {
        return;
    }
    for (CKTLink* link : CollectLinksOf(task, kEndEither)) {
        Doom(link);
    }
}

void CKTLinkManager::Doom(CKTLink* link) {
    if (m_doomedSet.insert(link).second) {
        m_doomed.push_back(link);
    }
}

void CKTLinkManager::DeleteDoomedLinks() {
    if (m_doomed.empty()) {
        return;
    }
    std::vector<CKTLink*> doomed;
    doomed.swap(m_doomed);
    m_doomedSet.clear();
    DeleteLinks(doomed);
}

void CKTLinkManager::DeleteLinksNoLongerShared(CKTTask* task) {
    if (task == nullptr) {
        return;
    }
    for (IteratorT<CKTLink*> it = GetLinksOfTask(task, kEndEither, false); !it.IsDone(); ++it) {
        if (!EndsShareProject(it.GetCurrent())) {
            Doom(it.GetCurrent());
        }
    }
}

void CKTLinkManager::NoteShifted(CKTTreeItem* item) {
    CKTTask* task = item != nullptr ? item->GetTask() : nullptr;
    if (task == nullptr || item->GetManager() == nullptr) {
        return;
    }
    m_shifted.insert(task);
    m_belowShifted.erase(task);
    for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, true, false);
         !it.IsDone(); ++it) {
        CKTTask* below = it.GetCurrent()->GetTask();
        if (below != nullptr && m_shifted.count(below) == 0) {
            m_belowShifted.insert(below);
        }
    }
}

void CKTLinkManager::DeleteLinksAcrossShifts() {
    if (m_shifted.empty()) {
        return;
    }
    // Only links of the tasks noted can cross a border; by id they come in list order.
    std::map<LONG, CKTLink*> candidates;
    for (const std::set<CKTTask*>* set : {&m_shifted, &m_belowShifted}) {
        for (CKTTask* task : *set) {
            for (CKTLink* link : CollectLinksOf(task, kEndEither)) {
                candidates.emplace(link->GetId(), link);
            }
        }
    }
    std::vector<CKTLink*> doomed;
    for (const auto& [id, link] : candidates) {
        auto in = [link = link](const std::set<CKTTask*>& set) {
            return (set.count(link->GetFrom()) != 0) != (set.count(link->GetTo()) != 0);
        };
        if (in(m_shifted) || in(m_belowShifted)) {
            doomed.push_back(link);
        }
    }
    m_shifted.clear();
    m_belowShifted.clear();
    for (CKTLink* link : doomed) {
        DeleteLinkOf(link->GetFrom(), link->GetTo(), link->GetType());
    }
}
