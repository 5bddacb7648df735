/*
 * Keeps the grid layout records and moves them to and from the workspace stream. Kernel events and
 * undo or redo changes both end in the deleted mark of a project's Gantt record, and storing
 * leaves marked records out. Loading takes two steps: Serialize sets the Gantt records aside under
 * the file's ids, then EndSerialize files them under the ids the projects have here. EndSerialize
 * must therefore run after the kernel's objects are read.
 */
#include "app/KTDskStoreManager.h"

#include "app/KTSerializationStream.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManagerBase.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTProject.h"

CKTDskStoreManager::CKTDskStoreManager(IKTSerializationManager* manager, CKTKernel* kernel,
                                       CSUUndoManager* undoManager)
    : ISUUndoManagerListener(undoManager), IKTSerializationItem(manager), m_kernel(kernel) {
    // The table is filled before HearOnlyKindsOf gets it and before the manager is added as a
    // listener; a new event kind needs its entry here.
    m_handlers[keProjectAdd] = &CKTDskStoreManager::OnProjectAdded;
    m_handlers[keProjectDel] = &CKTDskStoreManager::OnProjectDeleted;
    HearOnlyKindsOf(m_handlers);
    m_kernel->GetClientEventManager()->AddListener(this);
}

CKTDskStoreManager::~CKTDskStoreManager() = default;

CKTDskStore_ProjectsItem* CKTDskStoreManager::GetProjectsItem() {
    if (m_projectsItem == nullptr) {
        m_projectsItem = std::make_unique<CKTDskStore_ProjectsItem>();
    }
    return m_projectsItem.get();
}

CKTDskStore_ResourceItem* CKTDskStoreManager::GetResourceItem() {
    if (m_resourceItem == nullptr) {
        m_resourceItem = std::make_unique<CKTDskStore_ResourceItem>();
    }
    return m_resourceItem.get();
}

CKTDskStore_GanttItem* CKTDskStoreManager::GetGanttItem(LONG projectId) {
    auto& item = m_ganttItems[projectId];
    if (item == nullptr) {
        item = std::make_unique<CKTDskStore_GanttItem>();
    }
    return item.get();
}

// Unlike GetGanttItem this adds nothing to the map, so asking about an unknown project leaves no
// empty record to be saved.
CKTDskStore_GanttItem* CKTDskStoreManager::FindGanttItem(LONG projectId) const {
    const auto found = m_ganttItems.find(projectId);
    return found != m_ganttItems.end() ? found->second.get() : nullptr;
}

void CKTDskStoreManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end()) {
        (this->*handler->second)(event);
    }
}

void CKTDskStoreManager::OnProjectAdded(const CEvent<CKTKernelEventEnum>& /*event*/) {}

void CKTDskStoreManager::OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event) {
    const auto& deleted = static_cast<const CKTKernelEventProjectDel&>(event);
    // A project without a record gets one here, already marked, so it is not written either.
    GetGanttItem(deleted.GetProjectId())->SetDeleted(true);
}

void CKTDskStoreManager::OnUndo(const SUChangeList& changes) {
    FollowUndo(changes);
}

void CKTDskStoreManager::OnRedo(const SUChangeList& changes) {
    FollowUndo(changes);
}

void CKTDskStoreManager::FollowUndo(const SUChangeList& changes) {
    for (const auto& [kind, object] : changes) {
        const auto* project = dynamic_cast<const IKTProject*>(object);
        // Other objects and other kinds of change say nothing about whether a project exists.
        if (project == nullptr || (kind != suChangeVanishes && kind != suChangeReappears)) {
            continue;
        }
        // Undoing a deletion makes the project reappear and clears the mark; redoing it makes the
        // project vanish and sets the mark again.
        GetGanttItem(project->GetId())->SetDeleted(kind == suChangeVanishes);
    }
}

void CKTDskStoreManager::Serialize(IKTSerializationStream& stream) {
    GetProjectsItem()->Serialize(stream);
    GetResourceItem()->Serialize(stream);
    if (stream.IsStoring()) {
        // The count goes ahead of the records, so it is taken in a pass of its own with the same
        // test as the writing loop: three records with one marked give 2.
        LONG written = 0;
        for (const auto& [id, item] : m_ganttItems) {
            written += item->IsDeleted() ? 0 : 1;
        }
        stream.WriteInt32(written);
        for (const auto& [id, item] : m_ganttItems) {
            if (!item->IsDeleted()) {
                stream.WriteInt32(id);
                item->Serialize(stream);
            }
        }
        return;
    }
    LONG count = 0;
    stream.ReadInt32(&count);
    // A Gantt record takes at least 4 bytes of id plus 25 of layout, so a count of 10 needs 290
    // bytes; a count beyond the data is refused before anything is allocated for it.
    if (stream.IsFailed() ||
        !stream.CanHold(count, 4 + CKTDskStore_GridViewBase::kMinStoredBytes)) {
        stream.SetFailed();
        return;
    }
    m_readGanttItems.clear();
    for (LONG i = 0; i < count && !stream.IsFailed(); ++i) {
        LONG id = 0;
        stream.ReadInt32(&id);
        auto item = std::make_unique<CKTDskStore_GanttItem>();
        item->Serialize(stream);
        // The id is still the file's and may equal that of another project here, so the record
        // stays out of m_ganttItems for now.
        m_readGanttItems.emplace_back(id, std::move(item));
    }
}

void CKTDskStoreManager::EndSerialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        return;
    }
    for (auto& [fileId, item] : m_readGanttItems) {
        const auto* project =
            dynamic_cast<IKTProject*>(m_kernel->GetObjectManager()->FindRemapped(fileId));
        if (project != nullptr) {
            // Replaces a record the project already has, which ends pointers to it handed out
            // earlier.
            m_ganttItems[project->GetId()] = std::move(item);
        }
    }
    m_readGanttItems.clear();
}
