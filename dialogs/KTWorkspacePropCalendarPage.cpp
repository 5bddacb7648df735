/*
 * Moves the default calendar and the scheduling constants between the data object and the page's
 * controls. OnInitDialog binds and prepares the controls before the base class has them filled. On
 * confirmation the shift texts are read and checked as a whole before anything is stored, so a
 * refused shift leaves the data object untouched. m_shown links the two directions: it holds the
 * whole numbers last put into the spin edits, against which ControlsToData detects a change by the
 * user.
 */
#include "dialogs/KTWorkspacePropCalendarPage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTShiftReader.h"
#include "dialogs/KTWorkspacePropDataObject.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/PropertySheet.h"
#include "platform/user/DialogTypes.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CKTWorkspacePropCalendarPage, CKTWorkspacePropBasePage)

namespace {

constexpr int kDayIds[7] = {IDC_SUNDAY,   IDC_MONDAY, IDC_TUESDAY, IDC_WEDNESDAY,
                            IDC_THURSDAY, IDC_FRIDAY, IDC_SATURDAY};
// The list's index is the week's first day, Sunday 0.
constexpr unsigned kWeekdayTexts[7] = {IDS_SUNDAY,   IDS_MONDAY, IDS_TUESDAY, IDS_WEDNESDAY,
                                       IDS_THURSDAY, IDS_FRIDAY, IDS_SATURDAY};

// The ids run downwards in pairs: shift 0 starts at IDC_SHIFT_FROM_1, shift 1 two below it, and
// each finish field is one below its start field. Renumbering these ids in the resources breaks
// the binding.
int FromId(int shift) {
    return IDC_SHIFT_FROM_1 - 2 * shift;
}

std::wstring TextOf(CVNControl& control) {
    CString text;
    control.GetText(text);
    return std::wstring(static_cast<const wchar_t*>(text));
}

// The kernel's value as the spin edit can show it.
int Shown(double value, int minimum, int maximum) {
    // Cuts the fraction, then clamps: for a range of 1 to 24, 7.5 gives 7, 0.5 gives 0 and so 1,
    // and 30 gives 24.
    const int whole = static_cast<int>(std::trunc(value));
    return whole < minimum ? minimum : whole > maximum ? maximum : whole;
}

} // namespace

CKTWorkspacePropCalendarPage::CKTWorkspacePropCalendarPage()
    : CKTWorkspacePropBasePage(IDD_WORKSPACE_CALENDAR) {}

BOOL CKTWorkspacePropCalendarPage::OnInitDialog() {
    for (int day = 0; day < 7; ++day)
        Bind(m_days[day], kDayIds[day]);
    for (int shift = 0; shift < kShifts; ++shift) {
        Bind(m_from[shift], FromId(shift));
        Bind(m_to[shift], FromId(shift) - 1);
    }
    Bind(m_weekStart, IDC_WEEK_START);
    Bind(m_hoursPerDay, IDC_HOURS_PER_DAY);
    Bind(m_hoursPerWeek, IDC_HOURS_PER_WEEK);
    Bind(m_daysPerMonth, IDC_DAYS_PER_MONTH);
    for (const unsigned text : kWeekdayTexts)
        m_weekStart.AddString(CString(LoadDialogText(text).c_str()));
    m_hoursPerDay.SetRange(1, 24);
    m_hoursPerWeek.SetRange(1, 168);
    m_daysPerMonth.SetRange(1, 31);
    // Has to come last: the base class calls DataToControls, which needs the bound controls, the
    // spin ranges and the filled weekday list.
    return CKTWorkspacePropBasePage::OnInitDialog();
}

void CKTWorkspacePropCalendarPage::DataToControls() {
    CKTWorkspacePropDataObject* data = Data();
    if (data == nullptr)
        return;
    CKTDefaultCalendar& calendar = data->GetDefaultCalendar();
    for (int shift = 0; shift < kShifts; ++shift) {
        if (shift < calendar.GetWorkingIntervalCount()) {
            const auto [from, to] = calendar.GetWorkingInterval(shift);
            m_from[shift].SetTime(from);
            m_to[shift].SetTime(to);
        } else {
            // Fields past the calendar's last interval are emptied, so a second fill leaves no
            // times from the one before.
            m_from[shift].Clear();
            m_to[shift].Clear();
        }
    }
    for (int day = 0; day < 7; ++day)
        m_days[day].SetCheck(calendar.IsWorkingDay(day) ? BST_CHECKED : BST_UNCHECKED);
    m_weekStart.SetCurSel(data->GetWeekStart());
    // Remembers the numbers as shown, after cutting and clamping, because only these can be
    // compared with what the spin edits return.
    m_shown = {Shown(data->GetHoursPerDay(), 1, 24), Shown(data->GetHoursPerWeek(), 1, 168),
               Shown(data->GetDaysPerMonth(), 1, 31)};
    m_hoursPerDay.SetValue(m_shown[0]);
    m_hoursPerWeek.SetValue(m_shown[1]);
    m_daysPerMonth.SetValue(m_shown[2]);
}

void CKTWorkspacePropCalendarPage::ControlsToData() {
    // Assume refusal until the shifts have been read. Every early return below, including the one
    // for a missing data object, thus makes OnApply answer FALSE.
    m_applyResult = false;
    CKTWorkspacePropDataObject* data = Data();
    if (data == nullptr)
        return;
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    for (int shift = 0; shift < kShifts; ++shift)
        texts.emplace_back(TextOf(m_from[shift]), TextOf(m_to[shift]));
    // All five pairs are passed together, since the result also covers the order of the shifts
    // among themselves.
    const ShiftReadResult read = ReadShifts(texts);
    if (read.code != srOk) {
        std::wstring message;
        if (read.code == srParseError)
            message = LoadDialogText(IDS_CANNOT_PARSE) + L": " + read.badText;
        else
            message = LoadDialogText(read.code == srBackwards ? IDS_START_BEFORE_FINISH
                                                              : IDS_SHIFT_ORDER);
        FrameworkMessageBox(message.c_str(), MB_OK, nullptr, nullptr);
        // Brings this page to the front, as the sheet may have been confirmed from the other one
        // and the user needs to see the field to correct.
        GetParentSheet()->SetActivePage(this);
        return;
    }
    // Nothing below can refuse, so from here on the data object may be changed.
    m_applyResult = true;
    data->SetWorkingIntervals(read.shifts);
    std::array<bool, 7> days{};
    for (int day = 0; day < 7; ++day)
        days[day] = m_days[day].GetCheck() == BST_CHECKED;
    data->SetWorkingDays(days);
    data->SetWeekStart(m_weekStart.GetCurSel());
    // With 7.5 in the data object the spin edit shows 7. Left at 7 it stores nothing and 7.5
    // stays; set to 8 it stores 8.
    if (const int value = m_hoursPerDay.GetValue(); value != m_shown[0])
        data->SetHoursPerDay(value);
    if (const int value = m_hoursPerWeek.GetValue(); value != m_shown[1])
        data->SetHoursPerWeek(value);
    if (const int value = m_daysPerMonth.GetValue(); value != m_shown[2])
        data->SetDaysPerMonth(value);
}
