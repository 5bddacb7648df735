#pragma once
// The root of one workspace's data model: it holds the object manager, the two event buses,
// the singleton managers, the default values and the update bracket. Every change of kernel
// data is bracketed (callers use CKTUpdateGuard); the outermost bracket is one undo group, and
// closing it delivers the queued events to the kernel's managers on the kernel bus, then to
// the user interface on the client bus, then closes the group.

#include "kernel/KTDateOverrun.h"
#include "kernel/KTUpdater.h"

#include <memory>

class CKTAssignmentManager;
class CKTCalendarManagerMS;
class CKTCopyPastObjectManager;
class CKTDefValues;
class CKTDependencyManager;
class CKTKernelEventManager;
class CKTKernelEventManagerBase;
class CKTKernelProperty;
class CKTLinkManager;
class CKTOutlineNumbering;
class CKTProjectManager;
class CKTResourceManager;
class CKTTaskManager;
class CSUUndoManager;
class IKTDefValues;
class IKTKernelEventManager;

class CKTKernel : public CKTUpdater {
public:
    // Everything the kernel builds here belongs to one undo group of its own, which the
    // document discards afterwards so that it cannot be undone.
    explicit CKTKernel(CSUUndoManager& undoManager);
    CKTKernel(const CKTKernel&) = delete;
    CKTKernel& operator=(const CKTKernel&) = delete;
    ~CKTKernel() override;

    // While the kernel flushes, brackets are ignored: listeners' changes join the closing
    // group. An EndUpdate or CancelUpdate without an open bracket is ignored.
    void BeginUpdate() override;
    // At the outermost level: flushes the kernel bus, then the client bus, then closes the
    // undo group. When a kernel listener throws, the group is cancelled (the model may be
    // half-recalculated, and no client has heard of it); when a client listener throws, the
    // group is closed (the model is complete). Either way the kernel is idle again before the
    // exception leaves.
    void EndUpdate() override;
    // Leaves one level like EndUpdate; at the outermost level it discards the queued events of
    // both buses unheard and cancels the undo group.
    void CancelUpdate();
    // Closes a bracket as EndUpdate does, unless, at the outermost level, a recalculation of
    // the bracket ran a duration or a lag past the supported dates: then the change is
    // withdrawn (after the kernel bus, before any client hears of it), as a throwing kernel
    // listener withdraws it, and the answer says which. Editors and imports close with this,
    // so that such a value is refused rather than scheduled as if it were 0.
    EKTDateOverrun EndUpdateWithinDates();
    // Told by the recalculation; the first overrun of the outermost bracket is kept.
    void NoteDateOverrun(EKTDateOverrun overrun);

    int GetUpdateNesting() const { return m_nesting; }
    bool IsFlushing() const { return m_inFlush; }

    CKTCopyPastObjectManager* GetObjectManager() const { return m_objectManager.get(); }
    CKTKernelEventManager* GetKernelEventManager() const { return m_kernelBus.get(); }
    IKTKernelEventManager* GetClientEventManager() const;
    CSUUndoManager* GetUndoManager() const { return m_undoManager; }
    // The singleton managers; null while a manager is absent.
    CKTAssignmentManager* GetAssignmentManager() const { return m_assignmentManager; }
    CKTResourceManager* GetResourceManager() const { return m_resourceManager; }
    CKTProjectManager* GetProjectManager() const { return m_projectManager; }
    CKTLinkManager* GetLinkManager() const { return m_linkManager; }
    CKTDependencyManager* GetDependencyManager() const { return m_dependencyManager; }
    CKTCalendarManagerMS* GetCalendarManager() const { return m_calendarManager; }
    CKTTaskManager* GetTaskManager() const { return m_taskManager; }
    CKTKernelProperty* GetKernelProperty() const { return m_kernelProperty; }
    CKTDefValues* GetDefValues() const { return m_defValues.get(); }
    // The document's default values; not owned.
    void SetDocDefValues(IKTDefValues* values);

    // The most passes one flush of the kernel bus runs: the task count plus 10, so a
    // recalculation that never settles stops and leaves the model as it stands.
    int GetKernelPassLimit() const;

    // Counts the changes of outline structure (children, parents, mirrors, shown objects), so
    // that what is derived from the outline knows when to derive it anew.
    void NoteOutlineChanged() { ++m_outlineChanges; }
    // Numbers the outlines changed in a flush at its end.
    CKTOutlineNumbering* GetOutlineNumbering() { return m_outlineNumbering.get(); }
    unsigned long GetOutlineChangeCount() const { return m_outlineChanges; }
    // What is derived from the outlines was derived at a stamp; it is derived anew once the
    // stamp differs: an outline changed, or undo, redo or a cancelled group put back another
    // state, which changes outlines without telling them.
    struct OutlineStamp {
        unsigned long changes = 0;
        unsigned long restores = 0;
        bool operator==(const OutlineStamp&) const = default;
        // The stamp as one number, never 0: both counts only grow, so the sum changes whenever
        // either does.
        unsigned long Mark() const { return changes + restores + 1; }
    };
    OutlineStamp GetOutlineStamp() const;

private:
    // EndUpdate's work; `withinDates` withdraws a change whose recalculation overran.
    EKTDateOverrun CloseUpdate(bool withinDates);
    // The outermost group's change goes: its waiting recalculations, its queued events unheard
    // and its undo group.
    void Withdraw();
    void DiscardQueuedEvents();
    // A cancelled update restores the records its waiting recalculations were owed for.
    void DropWaitingTasks();

    CSUUndoManager* m_undoManager;
    // Every kernel object and the object manager reach the kernel through this cell.
    std::unique_ptr<CKTKernel*> m_selfCell;
    std::unique_ptr<CKTCopyPastObjectManager> m_objectManager;
    std::unique_ptr<CKTKernelEventManagerBase> m_clientBus;
    std::unique_ptr<CKTKernelEventManager> m_kernelBus;
    std::unique_ptr<CKTOutlineNumbering> m_outlineNumbering;
    std::unique_ptr<CKTDefValues> m_defValues;
    // Owned by the object manager like every kernel object.
    CKTAssignmentManager* m_assignmentManager = nullptr;
    CKTResourceManager* m_resourceManager = nullptr;
    CKTProjectManager* m_projectManager = nullptr;
    CKTLinkManager* m_linkManager = nullptr;
    CKTDependencyManager* m_dependencyManager = nullptr;
    CKTCalendarManagerMS* m_calendarManager = nullptr;
    CKTTaskManager* m_taskManager = nullptr;
    CKTKernelProperty* m_kernelProperty = nullptr;
    int m_nesting = 0;
    bool m_inFlush = false;
    EKTDateOverrun m_dateOverrun = EKTDateOverrun::NoOverrun;
    unsigned long m_outlineChanges = 0;
};
