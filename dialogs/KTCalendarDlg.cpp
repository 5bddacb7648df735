/*
 * Edits a calendar's working times in the controller's buffer and has the controller write that
 * buffer to the kernel on Apply, on OK, or on Yes when another calendar is chosen. The month
 * calendar calls in for day colours and around each change of selection, month or year: the
 * controls are stored for the old selection before it and loaded for the new one after it. Times
 * that cannot be read refuse the change. m_dayModified marks edits that are only in the controls,
 * m_calendarModified edits that have not been applied.
 */
#include "dialogs/KTCalendarDlg.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTCalendarCtrlWindow.h"
#include "dialogs/KTCalendarDlgController.h"
#include "dialogs/KTDialogDates.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTShiftReader.h"

#include "framework/FrameworkMessageBox.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogTypes.h"

IMPLEMENT_DYNAMIC(CKTCalendarDlg, CVNDialog)

BEGIN_MESSAGE_MAP(CKTCalendarDlg, CVNDialog)
ON_BN_CLICKED(IDC_CALENDAR_APPLY, &CKTCalendarDlg::OnApply)
ON_BN_CLICKED(IDC_DEFAULT, &CKTCalendarDlg::OnDayKind)
ON_BN_CLICKED(IDC_NONDEFAULT, &CKTCalendarDlg::OnDayKind)
ON_BN_CLICKED(IDC_NONWORKING, &CKTCalendarDlg::OnDayKind)
ON_CBN_SELCHANGE(IDC_CALENDAR_COMBO, &CKTCalendarDlg::OnCalendarChosen)
ON_CONTROL_RANGE(EN_CHANGE, IDC_SHIFT_TO_5, IDC_SHIFT_FROM_1, &CKTCalendarDlg::OnTimeTyped)
ON_NOTIFY_RANGE(1, IDC_SHIFT_TO_5, IDC_SHIFT_FROM_1, &CKTCalendarDlg::OnTimeNotify)
ON_NOTIFY_RANGE(2, IDC_SHIFT_TO_5, IDC_SHIFT_FROM_1, &CKTCalendarDlg::OnTimeNotify)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Shift k's start edit is 1124 - 2k, its end edit the one below it.
int FromId(int shift) {
    // Shift 0 gets 1124 and 1123, shift 4 gets 1116 and 1115. The ten ids are consecutive, which
    // lets the message map cover all the edits with one range.
    return IDC_SHIFT_FROM_1 - 2 * shift;
}

std::wstring TextOf(CVNControl& control) {
    CString text;
    control.GetText(text);
    return std::wstring(text.GetString());
}

} // namespace

CKTCalendarDlg::CKTCalendarDlg(CKTKernel* kernel, IKTCalendarMS* calendar, CWnd* parent)
    : CVNDialog(IDD_CALENDAR, parent),
      m_controller(std::make_unique<CKTCalendarDlgController>(this, kernel)) {
    // A calendar passed in wins over the kernel's default one; with neither a calendar nor a
    // kernel, SetCalendar receives null.
    if (calendar == nullptr && kernel != nullptr)
        calendar = kernel->GetCalendarManager()->GetDefaultCalendar();
    m_controller->SetCalendar(calendar);
}

CKTCalendarDlg::~CKTCalendarDlg() {
    // The month calendar calls this dialog, whose answers read the controller's buffer, so the
    // window must go before the controller.
    m_calendarWindow.reset();
    m_controller.reset();
}

void CKTCalendarDlg::SetWeekStart(int day) {
    // The day is kept as well as passed on, so a call made before the dialog is up takes effect in
    // OnInitDialog.
    m_weekStart = day;
    if (m_calendarWindow != nullptr)
        m_calendarWindow->GetControl().SetWeekStart(day);
}

void CKTCalendarDlg::SetDefaultCalendar(CKTDefaultCalendar& calendar) {
    m_controller->SetDefaultCalendar(calendar);
}

bool CKTCalendarDlg::GetHelpTopic(CString& topic) {
    topic = L"DlgCalendar.htm";
    return true;
}

BOOL CKTCalendarDlg::OnInitDialog() {
    CVNDialog::OnInitDialog();
    for (int shift = 0; shift < CKTCalendarDayData::kMaxShifts; ++shift) {
        m_from[static_cast<std::size_t>(shift)].Attach(GetDlgItemHwnd(this, FromId(shift)));
        m_to[static_cast<std::size_t>(shift)].Attach(GetDlgItemHwnd(this, FromId(shift) - 1));
        // Each attached control is also listed in m_bound, from which OnDestroy detaches it; a
        // control added here needs an entry too.
        m_bound.push_back(&m_from[static_cast<std::size_t>(shift)]);
        m_bound.push_back(&m_to[static_cast<std::size_t>(shift)]);
    }
    for (auto [button, id] :
         {std::pair{&m_default, IDC_DEFAULT}, std::pair{&m_nonDefault, IDC_NONDEFAULT},
          std::pair{&m_nonWorking, IDC_NONWORKING}}) {
        button->Attach(GetDlgItemHwnd(this, id));
        // The day kinds stay disabled until ShowDay has a day to show.
        button->Enable(false);
        m_bound.push_back(button);
    }
    m_apply.Attach(GetDlgItemHwnd(this, IDC_CALENDAR_APPLY));
    m_apply.Enable(false);
    m_calendars.Attach(GetDlgItemHwnd(this, IDC_CALENDAR_COMBO));
    m_bound.push_back(&m_apply);
    m_bound.push_back(&m_calendars);

    m_calendarWindow = CKTCalendarCtrlWindow::Create(IDC_CALENDAR_MONTH, this, this);
    if (m_calendarWindow != nullptr) {
        CKTCalendarCtrl& control = m_calendarWindow->GetControl();
        control.SetWeekStart(m_weekStart);
        control.SetDate(TodayAtMidnight());
        control.Refresh();
        // The first day is loaded into the controls by a direct call, as nothing has been selected
        // by the user yet.
        OnSelectionChanged(control);
    }
    m_dayModified = false;
    // The combo is attached only now; earlier calls to FillCalendarCombo returned without filling
    // it.
    FillCalendarCombo();
    return TRUE;
}

// ---- What the month calendar asks

int CKTCalendarDlg::GetDayState(CKTCalendarCtrl&, double date) {
    CKTCalendarDlgBufferData& buffer = m_controller->GetBuffer();
    const CKTCalendarDayData& day = buffer.Day(date);
    // Non-working is tested first, so a Sunday that is free in the default week too is shown as
    // non-working, not as default. With a default of 8 to 17, a day of 8 to 12 gives
    // cdsNonDefault.
    if (!day.working)
        return cdsNonWorking;
    return day == buffer.DefaultDay(date) ? cdsDefault : cdsNonDefault;
}

bool CKTCalendarDlg::OnSelectionChanging(CKTCalendarCtrl&, const std::vector<int>& weekdays,
                                         const std::vector<double>& dates) {
    // The edits belong to the selection being left, so they are stored under the weekdays and
    // dates passed in, not under the new ones.
    return StoreControls(weekdays, dates);
}

bool CKTCalendarDlg::OnMonthChanging(CKTCalendarCtrl& control, int, int) {
    // This callback does not carry the selection, so it is read from the control, which still has
    // the old one.
    return StoreControls(control.GetSelectedWeekdays(), control.GetSelectedDates());
}

bool CKTCalendarDlg::OnYearChanging(CKTCalendarCtrl& control, int, int) {
    return StoreControls(control.GetSelectedWeekdays(), control.GetSelectedDates());
}

void CKTCalendarDlg::OnSelectionChanged(CKTCalendarCtrl& control) {
    bool isWeekday = false;
    int weekday = 0;
    double date = 0.0;
    // With several days selected only the current item is shown, yet a later edit is stored for
    // the whole selection. Without a current item the controls keep their contents.
    if (control.GetCurrentItem(isWeekday, weekday, date)) {
        CKTCalendarDlgBufferData& buffer = m_controller->GetBuffer();
        if (isWeekday)
            ShowDay(buffer.calendarWeek[static_cast<std::size_t>(weekday)],
                    buffer.defaultWeek[static_cast<std::size_t>(weekday)]);
        else
            ShowDay(buffer.Day(date), buffer.DefaultDay(date));
    }
    m_dayModified = false;
    // This reads the Non-working check, so it must follow ShowDay.
    EnableTimes();
}

void CKTCalendarDlg::ShowDay(const CKTCalendarDayData& day, const CKTCalendarDayData& defaultDay) {
    // Setting or clearing an edit raises EN_CHANGE just as typing does. The flag makes OnTimeTyped
    // ignore it; otherwise merely showing a day would mark it as modified.
    m_showingDay = true;
    for (int shift = 0; shift < CKTCalendarDayData::kMaxShifts; ++shift) {
        auto& from = m_from[static_cast<std::size_t>(shift)];
        auto& to = m_to[static_cast<std::size_t>(shift)];
        if (shift < day.count) {
            from.SetTime(day.shifts[static_cast<std::size_t>(shift)].first);
            to.SetTime(day.shifts[static_cast<std::size_t>(shift)].second);
        } else {
            // Emptying the unused edits matters because StoreControls reads all five pairs; a
            // leftover time would become a shift of this day.
            from.Clear();
            to.Clear();
        }
    }
    // Exactly one of the three is checked. A non-working day gets Non-working even when it equals
    // the default day.
    m_default.SetCheck(day.working && day == defaultDay ? 1 : 0);
    m_nonDefault.SetCheck(day.working && !(day == defaultDay) ? 1 : 0);
    m_nonWorking.SetCheck(day.working ? 0 : 1);
    for (CVNButtonControl* button : {&m_default, &m_nonDefault, &m_nonWorking})
        button->Enable(true);
    m_showingDay = false;
}

void CKTCalendarDlg::EnableTimes() {
    // The times stay open while Default is checked, since typing in them is what turns the day
    // into one with other times.
    const bool enable = !IsChecked(m_nonWorking);
    for (int shift = 0; shift < CKTCalendarDayData::kMaxShifts; ++shift) {
        m_from[static_cast<std::size_t>(shift)].Enable(enable);
        m_to[static_cast<std::size_t>(shift)].Enable(enable);
    }
}

// ---- Storing into the buffer

bool CKTCalendarDlg::StoreControls(const std::vector<int>& weekdays,
                                   const std::vector<double>& dates) {
    // Nothing edited counts as success, so this can be called before every change without creating
    // exceptions for days merely looked at.
    if (!m_dayModified)
        return true;
    CKTCalendarDlgBufferData& buffer = m_controller->GetBuffer();
    if (IsChecked(m_default)) {
        // The weekdays go first, so the comparison below already sees the changed week.
        for (const int weekday : weekdays)
            buffer.calendarWeek[static_cast<std::size_t>(weekday)] =
                buffer.defaultWeek[static_cast<std::size_t>(weekday)];
        for (const double date : dates) {
            // Where the weekday has default times, dropping the exception is enough. Otherwise the
            // date needs one of its own: if Tuesdays are 8 to 12 and the default is 8 to 17, the
            // chosen Tuesday gets an exception of 8 to 17.
            const bool weekIsDefault = buffer.WeekDay(date) == buffer.DefaultDay(date);
            if (buffer.Exception(date, false) == nullptr && weekIsDefault)
                continue;
            if (weekIsDefault)
                buffer.RemoveException(date);
            else
                *buffer.Exception(date, true) = buffer.DefaultDay(date);
        }
        m_dayModified = false;
        return true;
    }
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    for (int shift = 0; shift < CKTCalendarDayData::kMaxShifts; ++shift)
        texts.emplace_back(TextOf(m_from[static_cast<std::size_t>(shift)]),
                           TextOf(m_to[static_cast<std::size_t>(shift)]));
    // The texts are read for a non-working day as well, and the shifts found are kept with it.
    const ShiftReadResult read = ReadShifts(texts);
    if (read.code != srOk) {
        // The return leaves the buffer untouched and m_dayModified set, so the next attempt reads
        // the controls again.
        const std::wstring message =
            LoadDialogText(read.code == srParseError ? IDS_INCORRECT_TIME : IDS_SHIFT_ORDER);
        FrameworkMessageBox(message.c_str(), MB_OK, nullptr, this);
        return false;
    }
    CKTCalendarDayData day;
    day.count = static_cast<int>(read.shifts.size());
    for (int shift = 0; shift < day.count; ++shift)
        day.shifts[static_cast<std::size_t>(shift)] = read.shifts[static_cast<std::size_t>(shift)];
    // A day without a single shift is stored as non-working, whichever button is checked.
    day.working = !IsChecked(m_nonWorking) && day.count > 0;
    // Exceptions already held for dates on these weekdays stay, and Day still prefers them to the
    // week.
    for (const int weekday : weekdays)
        buffer.calendarWeek[static_cast<std::size_t>(weekday)] = day;
    // A selected date gets its own exception even when these times equal those of its weekday.
    for (const double date : dates)
        *buffer.Exception(date, true) = day;
    m_dayModified = false;
    return true;
}

// ---- Commands

void CKTCalendarDlg::MarkModified() {
    m_apply.Enable(true);
    m_calendarModified = true;
    m_dayModified = true;
}

void CKTCalendarDlg::OnDayKind() {
    // The buffer is not touched here; StoreControls looks at the buttons when the selection is
    // left or the calendar applied.
    MarkModified();
    EnableTimes();
}

void CKTCalendarDlg::OnTimesEdited() {
    MarkModified();
    // No button was clicked, so the checks are set by hand. If Default stayed checked,
    // StoreControls would copy the default day and drop the typed times.
    m_nonDefault.SetCheck(1);
    m_default.SetCheck(0);
    m_nonWorking.SetCheck(0);
    EnableTimes();
}

void CKTCalendarDlg::OnTimeNotify(UINT, NMHDR*, LRESULT* result) {
    OnTimesEdited();
    *result = 0;
}

// Typing counts at once, so that Apply is offered before the edit is left.
void CKTCalendarDlg::OnTimeTyped(UINT) {
    if (!m_showingDay)
        OnTimesEdited();
}

bool CKTCalendarDlg::Apply() {
    // Without the month calendar there is no selection to store for; true still lets OK close the
    // dialog.
    if (m_calendarWindow == nullptr)
        return true;
    CKTCalendarCtrl& control = m_calendarWindow->GetControl();
    if (!StoreControls(control.GetSelectedWeekdays(), control.GetSelectedDates()))
        return false;
    // An unchanged calendar is not written again.
    if (m_calendarModified && m_controller->ApplyToKernel())
        m_applied = true;
    m_calendarModified = false;
    m_apply.Enable(false);
    return true;
}

void CKTCalendarDlg::OnApply() {
    Apply();
}

void CKTCalendarDlg::OnOK() {
    // Times that cannot be stored keep the dialog open, so the user can correct them.
    if (Apply())
        CVNDialog::OnOK();
}

void CKTCalendarDlg::OnCalendarChosen() {
    CKTCalendarDlgBufferData& buffer = m_controller->GetBuffer();
    const int selected = m_calendars.GetCurSel();
    if (selected < 0)
        return;
    // The item data holds the index into buffer.calendars, which need not be the position in the
    // combo. Choosing the calendar already being edited ends here without a question.
    const auto index = static_cast<std::size_t>(m_calendars.GetItemData(selected));
    if (index >= buffer.calendars.size() || buffer.calendars[index].first == buffer.calendar)
        return;
    IKTCalendarMS* chosen = buffer.calendars[index].first;
    if (m_calendarModified) {
        const std::wstring question = LoadDialogText(IDS_SAVE_CALENDAR);
        switch (FrameworkMessageBox(question.c_str(), MB_YESNOCANCEL, nullptr, this)) {
        case IDYES:
            Apply();
            break;
        case IDCANCEL:
            // The combo already shows the new choice; filling it again selects the calendar still
            // in the buffer.
            FillCalendarCombo();
            return;
        default:
            // No gives up the edits. The flag is cleared so that a later Apply does not write the
            // newly chosen calendar as if it had been changed.
            m_calendarModified = false;
            m_apply.Enable(false);
            break;
        }
    }
    m_controller->SetCalendar(chosen);
}

void CKTCalendarDlg::FillCalendarCombo() {
    // The controller can call this while the combo is not attached; OnInitDialog fills it later.
    if (m_calendars.GetImp() == nullptr)
        return;
    const CKTCalendarDlgBufferData& buffer = m_controller->GetBuffer();
    m_calendars.ResetContent();
    for (std::size_t index = 0; index < buffer.calendars.size(); ++index) {
        const int item = m_calendars.AddString(buffer.calendars[index].second.c_str());
        m_calendars.SetItemData(item, static_cast<DWORD>(index));
        // Selecting from code sends no CBN_SELCHANGE, so this does not lead back into
        // OnCalendarChosen.
        if (buffer.calendars[index].first == buffer.calendar)
            m_calendars.SetCurSel(item);
    }
}

void CKTCalendarDlg::RefreshFromBuffer() {
    // There is nothing to refresh before OnInitDialog or after OnDestroy.
    if (m_calendarWindow == nullptr)
        return;
    CKTCalendarCtrl& control = m_calendarWindow->GetControl();
    control.Refresh();
    OnSelectionChanged(control);
    m_dayModified = false;
}

void CKTCalendarDlg::OnDestroy() {
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the controls are
    // detached while their windows still exist.
    for (CVNControl* control : m_bound)
        control->Detach();
    m_bound.clear();
    // From here on the null pointer makes Apply and RefreshFromBuffer return early.
    m_calendarWindow.reset();
    CVNDialog::OnDestroy();
}
