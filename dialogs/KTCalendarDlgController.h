#pragma once
// Keeps the calendar dialog's buffer: loads it from a kernel calendar, writes it back in one
// update, and follows the kernel's calendar events while the dialog is open.

#include "dialogs/KTCalendarDlgBufferData.h"

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"
#include "kernel/KTKernelEventListener.h"

#include <map>
#include <memory>

class CKTCalendarDlg;
class CKTDefaultCalendar;
class CKTKernel;

class CKTCalendarDlgController : public CKTKernelEventListenerBase {
public:
    // The dialog may be null (the controller then only keeps the buffer).
    CKTCalendarDlgController(CKTCalendarDlg* dialog, CKTKernel* kernel);
    ~CKTCalendarDlgController() override;

    void SetCalendar(IKTCalendarMS* calendar);
    void SetDefaultCalendar(CKTDefaultCalendar& calendar);
    void LoadFromCalendar(IKTCalendarMS& calendar);
    // One update; a shift the kernel refuses cancels the whole update: false then.
    bool ApplyToKernel();
    CKTCalendarDlgBufferData& GetBuffer() { return *m_buffer; }

    void OnBatchBegin(const Batch& batch) override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const Batch& batch) override;

private:
    void OnCalendarAdded(const CEvent<CKTKernelEventEnum>& event);
    void OnCalendarUpdated(const CEvent<CKTKernelEventEnum>& event);

    using Handler = void (CKTCalendarDlgController::*)(const CEvent<CKTKernelEventEnum>&);
    CKTKernel* m_kernel;
    CKTCalendarDlg* m_dialog;
    std::unique_ptr<CKTCalendarDlgBufferData> m_buffer;
    std::map<CKTKernelEventEnum, Handler> m_handlers;
    int m_dirty = 0;
};
