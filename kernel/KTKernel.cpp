/*
 * Builds the workspace's managers and runs the update bracket around changes to their data.
 * BeginUpdate and the closing calls share a nesting count, and only the outermost pair opens and
 * ends the undo group. CloseUpdate flushes the kernel bus first, where a recalculation may report
 * an overrun through NoteDateOverrun, and then either withdraws the change or flushes the client
 * bus. The flag m_inFlush is up for that whole stretch and turns nested brackets into no-ops.
 */
#include "kernel/KTKernel.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTOutlineNumbering.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTaskManager.h"
#include "kernel/SUUndoManager.h"

namespace {

// Passes the kernel bus may run beyond one per task.
constexpr int kExtraKernelPasses = 10;

} // namespace

// The restore count is needed beside the change count because undo puts outlines back without
// calling NoteOutlineChanged.
CKTKernel::OutlineStamp CKTKernel::GetOutlineStamp() const {
    return {m_outlineChanges, m_undoManager != nullptr ? m_undoManager->GetRestoreCount() : 0};
}

CKTKernel::CKTKernel(CSUUndoManager& undoManager)
    : m_undoManager(&undoManager), m_selfCell(std::make_unique<CKTKernel*>(this)) {
    m_undoManager->BeginGroup();
    m_objectManager = std::make_unique<CKTCopyPastObjectManager>(m_selfCell.get());

    m_clientBus = std::make_unique<CKTKernelEventManagerBase>();
    m_kernelBus = std::make_unique<CKTKernelEventManager>();
    m_kernelBus->SetDropWhileDispatching(false);
    m_kernelBus->SetRepeat(true);
    m_kernelBus->SetClientEventManager(m_clientBus.get());
    // Given as a function rather than a number, because the task count it depends on changes after
    // construction.
    m_kernelBus->SetPassLimit([this] { return GetKernelPassLimit(); });
    m_outlineNumbering = std::make_unique<CKTOutlineNumbering>();
    // Before any object: initialisers ask it for default names and dates.
    m_defValues = std::make_unique<CKTDefValues>();

    // The singletons whose classes have factories, in an order in which each finds the ones
    // it builds on: the assignment, resource, link, project, dependency and calendar managers
    // first, then the workspace calendar (before anything that schedules on it), then the task
    // manager and the scheduling settings.
    for (kt_classid singleton :
         {kt_cid_assignment_manager, kt_cid_resource_manager, kt_cid_link_manager,
          kt_cid_project_manager, kt_cid_dependency_manager}) {
        // The results are dropped here, so the getters of these five managers answer null until
        // the end of the constructor. Code that runs during the build has to allow for that.
        m_objectManager->GetObject(singleton);
    }
    m_calendarManager =
        static_cast<CKTCalendarManagerMS*>(m_objectManager->GetObject(kt_cid_calendar_manager));
    m_calendarManager->SetUpBuiltInCalendar();
    m_objectManager->GetObject(kt_cid_task_manager);
    m_kernelProperty =
        static_cast<CKTKernelProperty*>(m_objectManager->GetObject(kt_cid_kernel_property));
    // The singletons made above, answered again by the object manager.
    m_assignmentManager =
        dynamic_cast<CKTAssignmentManager*>(m_objectManager->GetObject(kt_cid_assignment_manager));
    m_resourceManager =
        dynamic_cast<CKTResourceManager*>(m_objectManager->GetObject(kt_cid_resource_manager));
    m_projectManager =
        dynamic_cast<CKTProjectManager*>(m_objectManager->GetObject(kt_cid_project_manager));
    m_linkManager = dynamic_cast<CKTLinkManager*>(m_objectManager->GetObject(kt_cid_link_manager));
    m_dependencyManager =
        dynamic_cast<CKTDependencyManager*>(m_objectManager->GetObject(kt_cid_dependency_manager));
    m_taskManager = dynamic_cast<CKTTaskManager*>(m_objectManager->GetObject(kt_cid_task_manager));

    m_undoManager->EndGroup();
}

CKTKernel::~CKTKernel() {
    // The buses go before the objects, so that managers that listen find no bus to leave.
    m_kernelBus.reset();
    m_clientBus.reset();
    m_outlineNumbering.reset();
    m_objectManager.reset();
    // The cell goes after the object manager, since kernel objects reach the kernel through it and
    // may still do so while they are destroyed.
    m_selfCell.reset();
    m_defValues.reset();
}

IKTKernelEventManager* CKTKernel::GetClientEventManager() const {
    return m_clientBus.get();
}

void CKTKernel::SetDocDefValues(IKTDefValues* values) {
    m_defValues->SetDocDefValues(values);
}

int CKTKernel::GetKernelPassLimit() const {
    // With 25 tasks a flush may run 35 passes; an empty model still gets 10.
    return m_objectManager->GetObjectCount(kt_cid_task) + kExtraKernelPasses;
}

void CKTKernel::BeginUpdate() {
    if (m_inFlush) {
        return;
    }
    // Only the outermost bracket clears the noted overrun. An inner one that did so would lose
    // what the outer bracket has to answer for.
    if (m_nesting++ == 0) {
        m_undoManager->BeginGroup();
        m_dateOverrun = EKTDateOverrun::NoOverrun;
    }
    // Told at every nesting level, not just the outermost. The pointer is null until the
    // constructor has fetched the task manager.
    if (m_taskManager != nullptr) {
        m_taskManager->OnUpdateBegin();
    }
}

void CKTKernel::DiscardQueuedEvents() {
    m_kernelBus->DiscardOpenBatch();
    m_clientBus->DiscardOpenBatch();
}

void CKTKernel::EndUpdate() {
    CloseUpdate(false);
}

EKTDateOverrun CKTKernel::EndUpdateWithinDates() {
    return CloseUpdate(true);
}

void CKTKernel::NoteDateOverrun(EKTDateOverrun overrun) {
    if (m_dateOverrun == EKTDateOverrun::NoOverrun) {
        m_dateOverrun = overrun;
    }
}

EKTDateOverrun CKTKernel::CloseUpdate(bool withinDates) {
    if (m_inFlush || m_nesting == 0) {
        return EKTDateOverrun::NoOverrun;
    }
    // An inner close always answers NoOverrun, even when it asked for the date check; the verdict
    // falls to whoever closes the outermost bracket.
    if (--m_nesting > 0) {
        return EKTDateOverrun::NoOverrun;
    }
    // The nesting count is already 0 here, so without this flag a listener's own bracket would
    // count as outermost, open another undo group and flush again from inside the flush.
    m_inFlush = true;
    try {
        m_kernelBus->Flush();
    } catch (...) {
        Withdraw();
        m_inFlush = false;
        throw;
    }
    const EKTDateOverrun overrun = m_dateOverrun;
    // A plain EndUpdate passes false and keeps the change despite an overrun. The check has to
    // come before the client flush, as clients cannot unhear an event.
    if (withinDates && overrun != EKTDateOverrun::NoOverrun) {
        Withdraw();
        m_inFlush = false;
        return overrun;
    }
    try {
        m_clientBus->Flush();
    } catch (...) {
        // The kernel bus has finished by now, so the change is kept as an undoable group and only
        // the exception is passed on.
        m_undoManager->EndGroup();
        m_inFlush = false;
        throw;
    }
    m_undoManager->EndGroup();
    m_inFlush = false;
    return EKTDateOverrun::NoOverrun;
}

void CKTKernel::CancelUpdate() {
    if (m_inFlush || m_nesting == 0) {
        return;
    }
    if (--m_nesting > 0) {
        return;
    }
    Withdraw();
}

void CKTKernel::Withdraw() {
    // Waiting work and queued events are dropped before the group is cancelled, so neither is left
    // to act on the state that the cancel restores.
    DropWaitingTasks();
    DiscardQueuedEvents();
    m_undoManager->CancelGroup();
}

void CKTKernel::DropWaitingTasks() {
    if (m_taskManager != nullptr) {
        m_taskManager->DropWaitingTasks();
    }
}
