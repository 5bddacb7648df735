#pragma once
// "Default calendar" of the workspace sheet: the working weekdays and up to five shifts of
// new calendars, the first day of the week and the kernel's hours per day and week and days
// per month. Shifts are read by the calendar dialog's rules; a wrong one keeps the sheet open
// on this page and stores nothing.

#include "dialogs/KTWorkspacePropBasePage.h"

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/NumericSpinEditControl.h"
#include "framework/TimeEditControl.h"

#include <array>

class CKTWorkspacePropCalendarPage : public CKTWorkspacePropBasePage {
    DECLARE_DYNAMIC(CKTWorkspacePropCalendarPage)

public:
    CKTWorkspacePropCalendarPage();

    BOOL OnInitDialog() override;
    void DataToControls() override;
    // A spin value is stored only when it is not the one shown: a kernel value such as 7.5
    // hours a day, shown as 7, survives an OK that changed something else.
    void ControlsToData() override;

    static constexpr int kShifts = 5;

private:
    std::array<CVNButtonControl, 7> m_days;
    std::array<CVNTimeEditControl, kShifts> m_from;
    std::array<CVNTimeEditControl, kShifts> m_to;
    CVNComboBoxControl m_weekStart;
    CVNNumericSpinEditControl m_hoursPerDay;
    CVNNumericSpinEditControl m_hoursPerWeek;
    CVNNumericSpinEditControl m_daysPerMonth;
    std::array<int, 3> m_shown{};
};
