/*
 * Copies a kernel calendar's week and exceptions into a buffer that the dialog edits, and writes
 * that buffer back inside one kernel update. Kernel events come in batches: OnBatchBegin clears
 * m_dirty, OnEvent dispatches through m_handlers, and OnBatchEnd reloads once however many updates
 * the batch held. m_buffer->calendar ties the two directions together: it is the target of
 * ApplyToKernel and the filter for update events, so SetCalendar or other code has to set it
 * before either does anything.
 */
#include "dialogs/KTCalendarDlgController.h"

#include "dialogs/KTCalendarDlg.h"

#include "app/KTDefaultCalendar.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventCalendarMS.h"
#include "kernel/KTKernelEventManager.h"

#include <algorithm>

CKTCalendarDlgController::CKTCalendarDlgController(CKTCalendarDlg* dialog, CKTKernel* kernel)
    : m_kernel(kernel), m_dialog(dialog), m_buffer(std::make_unique<CKTCalendarDlgBufferData>()) {
    // The table is complete before AddListener runs, so the first event delivered already finds
    // its handler.
    m_handlers[keCalendarMSAdd] = &CKTCalendarDlgController::OnCalendarAdded;
    m_handlers[keCalendarMSUpdate] = &CKTCalendarDlgController::OnCalendarUpdated;
    if (kernel == nullptr)
        return;
    // The combo offers the first calendar only.
    auto calendars = kernel->GetCalendarManager()->GetCalendars();
    if (!calendars.IsDone())
        m_buffer->calendars.emplace_back(calendars.GetCurrent(), calendars.GetCurrent()->GetName());
    if (kernel->GetClientEventManager() != nullptr)
        kernel->GetClientEventManager()->AddListener(this);
}

CKTCalendarDlgController::~CKTCalendarDlgController() {
    m_handlers.clear();
}

// Null only drops the target; the week and exceptions already loaded stay in the buffer. Choosing
// the current calendar again returns early, which keeps edits in the buffer from being overwritten
// by a reload.
void CKTCalendarDlgController::SetCalendar(IKTCalendarMS* calendar) {
    if (calendar == nullptr) {
        m_buffer->calendar = nullptr;
        return;
    }
    if (calendar == m_buffer->calendar)
        return;
    m_buffer->calendar = calendar;
    LoadFromCalendar(*calendar);
    if (m_dialog != nullptr)
        m_dialog->RefreshFromBuffer();
}

// The default calendar is asked for its intervals without a day, so every working day receives the
// same list. A day off keeps the freshly reset data.
void CKTCalendarDlgController::SetDefaultCalendar(CKTDefaultCalendar& calendar) {
    for (int day = 0; day < 7; ++day) {
        CKTCalendarDayData& data = m_buffer->defaultWeek[static_cast<std::size_t>(day)];
        // Resetting the whole day first keeps shifts of an earlier load from surviving in slots
        // above the new count.
        data = CKTCalendarDayData{};
        data.working = calendar.IsWorkingDay(day);
        if (!data.working)
            continue;
        data.count = std::min(calendar.GetWorkingIntervalCount(), CKTCalendarDayData::kMaxShifts);
        for (int index = 0; index < data.count; ++index)
            data.shifts[static_cast<std::size_t>(index)] = calendar.GetWorkingInterval(index);
    }
}

void CKTCalendarDlgController::LoadFromCalendar(IKTCalendarMS& calendar) {
    // The exception loop below only fills in dates the calendar has now, so old entries must go
    // first or a date no longer excepted would linger.
    m_buffer->ClearExceptions();
    for (int day = 0; day < 7; ++day) {
        CKTCalendarDayData& data = m_buffer->calendarWeek[static_cast<std::size_t>(day)];
        data = CKTCalendarDayData{};
        data.working = calendar.IsWorkingDay(day);
        // Shifts past kMaxShifts are not loaded; the cap bounds the index used on data.shifts.
        data.count = std::min(calendar.GetShiftCount(day), CKTCalendarDayData::kMaxShifts);
        for (int index = 0; index < data.count; ++index) {
            const WorkShift shift = calendar.GetShift(day, index);
            data.shifts[static_cast<std::size_t>(index)] = {shift.from, shift.to};
        }
    }
    for (auto it = calendar.GetExceptedDays(); !it.IsDone(); ++it) {
        const double date = it.GetCurrent();
        CKTCalendarDayData& data = *m_buffer->Exception(date, true);
        data.working = calendar.IsExceptedDayWorking(date);
        data.count =
            std::min(calendar.GetExceptedDayShiftCount(date), CKTCalendarDayData::kMaxShifts);
        for (int index = 0; index < data.count; ++index) {
            const WorkShift shift = calendar.GetExceptedDayShift(date, index);
            data.shifts[static_cast<std::size_t>(index)] = {shift.from, shift.to};
        }
    }
}

// Every refusal goes through accepted: it stops the inner and outer loops, skips the exceptions
// and selects CancelUpdate. A missing kernel or calendar also gives false, but before an update is
// opened, so BeginUpdate is always matched by exactly one End or Cancel.
bool CKTCalendarDlgController::ApplyToKernel() {
    IKTCalendarMS* calendar = m_buffer->calendar;
    if (m_kernel == nullptr || calendar == nullptr)
        return false;
    m_kernel->BeginUpdate();
    bool accepted = true;
    for (int day = 0; day < 7 && accepted; ++day) {
        const CKTCalendarDayData& data = m_buffer->calendarWeek[static_cast<std::size_t>(day)];
        calendar->SetWorkingDay(day, data.working);
        // The day's old shifts go before the buffer's are added; otherwise a day edited from two
        // shifts to one would still hold the old ones.
        calendar->ClearShifts(day);
        for (int index = 0; index < data.count && accepted; ++index) {
            const auto& [from, to] = data.shifts[static_cast<std::size_t>(index)];
            accepted = calendar->AddShift(day, from, to);
        }
    }
    // Exceptions are rebuilt from nothing, which is how one deleted in the buffer disappears from
    // the kernel calendar.
    if (accepted)
        calendar->ClearExceptedDays();
    for (const auto& [day, data] : m_buffer->exceptions) {
        if (!accepted)
            break;
        const auto date = static_cast<double>(day);
        calendar->SetExceptedDay(date, true);
        calendar->SetExceptedDayWorking(date, data->working);
        calendar->ClearExceptedDayShifts(date);
        for (int index = 0; index < data->count && accepted; ++index) {
            const auto& [from, to] = data->shifts[static_cast<std::size_t>(index)];
            accepted = calendar->AddExceptedDayShift(date, from, to);
        }
    }
    // A shift the kernel would drop silently leaves the calendar as it was.
    if (accepted)
        m_kernel->EndUpdate();
    else
        m_kernel->CancelUpdate();
    return accepted;
}

void CKTCalendarDlgController::OnBatchBegin(const Batch&) {
    m_dirty = 0;
}

void CKTCalendarDlgController::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end())
        (this->*handler->second)(event);
}

// The reload replaces the buffer's calendar week and exceptions, including edits not yet applied;
// defaultWeek is left alone.
void CKTCalendarDlgController::OnBatchEnd(const Batch&) {
    if (m_dirty == 0 || m_buffer->calendar == nullptr)
        return;
    LoadFromCalendar(*m_buffer->calendar);
    if (m_dialog != nullptr)
        m_dialog->RefreshFromBuffer();
}

// Refills the combo at once and leaves m_dirty alone, as a new calendar does not change the one
// being shown.
void CKTCalendarDlgController::OnCalendarAdded(const CEvent<CKTKernelEventEnum>&) {
    if (m_dialog != nullptr)
        m_dialog->FillCalendarCombo();
}

// The downcast relies on this handler being registered for keCalendarMSUpdate alone. Updates of
// other calendars leave m_dirty at 0, so they cause no reload.
void CKTCalendarDlgController::OnCalendarUpdated(const CEvent<CKTKernelEventEnum>& event) {
    if (static_cast<const CKTKernelEventCalendarMS&>(event).GetCalendar() == m_buffer->calendar)
        m_dirty |= 1;
}
