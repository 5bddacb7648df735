/*
 * Moves one task's values between the data object and a page of edits, check boxes and date
 * pickers. OnInitDialog binds the wrappers to their windows and then lets the base class call
 * DataToControls. When the sheet is confirmed, OnApply first compares the dates, and only if they
 * pass does the base class call ControlsToData. The data object is the only state shared with the
 * other pages, and both transfer methods do nothing without one.
 */
#include "dialogs/KTTaskGeneralPage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogDates.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTTaskDlgDataObject.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/PropertySheet.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/DialogTypes.h"

#include <array>
#include <cmath>

IMPLEMENT_DYNAMIC(CKTTaskGeneralPage, CKTTaskInfoDlgPage)

BEGIN_MESSAGE_MAP(CKTTaskGeneralPage, CKTTaskInfoDlgPage)
ON_NOTIFY(DTN_USERSTRINGW, IDC_TASK_START, &CKTTaskGeneralPage::OnDateTyped)
ON_NOTIFY(DTN_USERSTRINGW, IDC_TASK_FINISH, &CKTTaskGeneralPage::OnDateTyped)
ON_NOTIFY(DTN_USERSTRINGW, IDC_TASK_DEADLINE, &CKTTaskGeneralPage::OnDateTyped)
END_MESSAGE_MAP()

namespace {

std::wstring ReadText(CVNControl& control) {
    CString text;
    control.GetText(text);
    return std::wstring(static_cast<const wchar_t*>(text));
}

int CheckState(bool checked) {
    return checked ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

CKTTaskGeneralPage::CKTTaskGeneralPage(IKTFormatManager* formatManager)
    : CKTTaskInfoDlgPage(IDD_TASK_GENERAL), m_baseCost(formatManager) {}

// The order matters: DataToControls leaves the first two entries enabled and switches the rest by
// index, so a new control goes after them unless it must stay usable for a phase.
std::array<CVNControl*, 10> CKTTaskGeneralPage::Controls() {
    return {&m_name,     &m_total, &m_duration, &m_complete,    &m_milestone,
            &m_baseCost, &m_start, &m_finish,   &m_hasDeadline, &m_deadline};
}

// Each wrapper must be attached before the base call, because that call runs DataToControls, which
// writes to all ten.
BOOL CKTTaskGeneralPage::OnInitDialog() {
    m_name.Attach(GetDlgItemHwnd(this, IDC_TASK_NAME));
    m_duration.Attach(GetDlgItemHwnd(this, IDC_TASK_DURATION));
    m_complete.Attach(GetDlgItemHwnd(this, IDC_TASK_COMPLETE));
    m_milestone.Attach(GetDlgItemHwnd(this, IDC_TASK_MILESTONE));
    m_baseCost.Attach(GetDlgItemHwnd(this, IDC_TASK_BASE_COST));
    m_total.Attach(GetDlgItemHwnd(this, IDC_TASK_TOTAL));
    m_start.Attach(GetDlgItemHwnd(this, IDC_TASK_START));
    m_finish.Attach(GetDlgItemHwnd(this, IDC_TASK_FINISH));
    m_hasDeadline.Attach(GetDlgItemHwnd(this, IDC_TASK_HAS_DEADLINE));
    m_deadline.Attach(GetDlgItemHwnd(this, IDC_TASK_DEADLINE));
    return CKTTaskInfoDlgPage::OnInitDialog();
}

void CKTTaskGeneralPage::DetachControls() {
    for (CVNControl* control : Controls())
        control->Detach();
}

void CKTTaskGeneralPage::DataToControls() {
    CKTTaskDlgDataObject* data = Data();
    if (data == nullptr)
        return;
    m_name.SetText(CString(data->GetName().c_str()));
    m_duration.SetDurationValue(data->GetDuration());
    m_duration.SetUnit(data->GetDurationUnit());
    m_duration.UpdateText();
    m_complete.SetCompleteValue(data->GetComplete());
    m_complete.UpdateText();
    m_milestone.SetCheck(CheckState(data->IsMilestone()));
    m_baseCost.SetCostValue(data->GetBaseCost());
    m_total.SetText(CString(data->FormatCost(data->GetCost()).c_str()));
    m_start.SetTime(data->GetStart());
    m_finish.SetTime(data->GetFinish());
    m_hasDeadline.SetCheck(CheckState(data->HasDeadline()));
    m_deadline.SetTime(data->GetDeadline());
    const bool enable = !data->IsPhase();
    // Name and total stay enabled: the first two controls.
    const std::array<CVNControl*, 10> controls = Controls();
    // For a phase this disables entries 2 to 9, base cost and milestone included.
    for (std::size_t i = 2; i < controls.size(); ++i)
        controls[i]->Enable(enable);
}

BOOL CKTTaskGeneralPage::OnApply() {
    CKTTaskDlgDataObject* data = Data();
    // Only whole days are compared, so times within a day don't matter: start 45000.75 and finish
    // 45000.25 both floor to 45000 and pass, while finish 44999.9 floors to 44999 and is refused.
    // Phases skip the test, as their dates come from their children.
    if (data != nullptr && !data->IsPhase() &&
        std::floor(m_finish.GetTime()) < std::floor(m_start.GetTime())) {
        FrameworkMessageBox(LoadDialogText(IDS_START_BEFORE_FINISH).c_str(), MB_OK, nullptr,
                            nullptr);
        GetParentSheet()->SetActivePage(this);
        // Returning before the base call leaves the data object without any of this page's values,
        // and FALSE keeps the sheet open.
        return FALSE;
    }
    return CKTTaskInfoDlgPage::OnApply();
}

void CKTTaskGeneralPage::ControlsToData() {
    CKTTaskDlgDataObject* data = Data();
    if (data == nullptr)
        return;
    // A text still being typed counts as if its edit had been left.
    m_duration.Commit();
    m_complete.Commit();
    m_baseCost.Commit();
    data->SetName(ReadText(m_name));
    data->SetDuration(m_duration.GetDurationValue());
    data->SetDurationUnit(static_cast<EKTDurationUnit>(m_duration.GetUnit()));
    data->SetComplete(m_complete.GetCompleteValue());
    data->SetMilestone(m_milestone.GetCheck() == BST_CHECKED);
    // Dates are stored as whole days, so a time of day held by a picker is dropped: 45000.75
    // becomes 45000.
    data->SetStart(std::floor(m_start.GetTime()));
    data->SetFinish(std::floor(m_finish.GetTime()));
    data->SetHasDeadline(m_hasDeadline.GetCheck() == BST_CHECKED);
    // The deadline day is stored even when its box is not ticked; the flag set above is kept apart
    // from it.
    data->SetDeadline(std::floor(m_deadline.GetTime()));
    data->SetBaseCost(m_baseCost.GetCostValue());
}

void CKTTaskGeneralPage::OnDateTyped(NMHDR* header, LRESULT* result) {
    AnswerTypedPickerDate(header, result);
}
