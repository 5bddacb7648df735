#pragma once
// "Edit Calendar Dialog": the working time of a kernel calendar. The user selects weekday
// columns or days in the month calendar, sets them to the workspace's default times, to other
// times (up to five shifts) or to no work; Apply or OK writes the calendar in one update.

#include "dialogs/KTCalendarCtrlListener.h"
#include "dialogs/KTCalendarDayData.h"

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/TimeEditControl.h"
#include "framework/VNDialog.h"

#include <array>
#include <memory>
#include <vector>

class CKTCalendarCtrlWindow;
class CKTCalendarDlgController;
class CKTDefaultCalendar;
class CKTKernel;
class IKTCalendarMS;
struct NMHDR;

class CKTCalendarDlg : public CVNDialog, public IKTCalendarCtrlListener {
    DECLARE_DYNAMIC(CKTCalendarDlg)

public:
    // Without a calendar the kernel's default calendar is edited.
    CKTCalendarDlg(CKTKernel* kernel, IKTCalendarMS* calendar, CWnd* parent = nullptr);
    ~CKTCalendarDlg() override;

    void SetWeekStart(int day);
    void SetDefaultCalendar(CKTDefaultCalendar& calendar);
    CKTCalendarDlgController& GetController() { return *m_controller; }

    BOOL OnInitDialog() override;
    bool GetHelpTopic(CString& topic) override;

    int GetDayState(CKTCalendarCtrl& control, double date) override;
    bool OnSelectionChanging(CKTCalendarCtrl& control, const std::vector<int>& weekdays,
                             const std::vector<double>& dates) override;
    void OnSelectionChanged(CKTCalendarCtrl& control) override;
    bool OnMonthChanging(CKTCalendarCtrl& control, int, int) override;
    void OnMonthChanged(CKTCalendarCtrl& control) override { OnSelectionChanged(control); }
    bool OnYearChanging(CKTCalendarCtrl& control, int, int) override;
    void OnYearChanged(CKTCalendarCtrl& control) override { OnSelectionChanged(control); }

    // The controller's calls: the calendar list again, the buffer shown again.
    void FillCalendarCombo();
    void RefreshFromBuffer();
    // Stores the controls for the selection, then writes the calendar when it was changed;
    // false when the controls could not be stored.
    bool Apply();
    // Whether a calendar was written while the dialog was up (by Apply or OK); a Cancel keeps
    // what Apply wrote before it.
    bool WasApplied() const { return m_applied; }

protected:
    void OnOK() override;
    afx_msg void OnApply();
    afx_msg void OnDayKind();
    afx_msg void OnCalendarChosen();
    afx_msg void OnTimeNotify(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnTimeTyped(UINT id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool StoreControls(const std::vector<int>& weekdays, const std::vector<double>& dates);
    void ShowDay(const CKTCalendarDayData& day, const CKTCalendarDayData& defaultDay);
    void EnableTimes();
    void MarkModified();
    // A shift typed or checked: the day takes other times.
    void OnTimesEdited();
    bool IsChecked(CVNButtonControl& button) { return button.GetCheck() != 0; }

    std::unique_ptr<CKTCalendarDlgController> m_controller;
    std::unique_ptr<CKTCalendarCtrlWindow> m_calendarWindow;
    std::vector<CVNControl*> m_bound;
    bool m_dayModified = false;
    bool m_calendarModified = false;
    bool m_applied = false;
    // The day's times are being shown, not typed.
    bool m_showingDay = false;
    int m_weekStart = 0;
    std::array<CVNTimeEditControl, 5> m_from;
    std::array<CVNTimeEditControl, 5> m_to;
    CVNButtonControl m_apply;
    CVNComboBoxControl m_calendars;
    CVNButtonControl m_default;
    CVNButtonControl m_nonDefault;
    CVNButtonControl m_nonWorking;
};
