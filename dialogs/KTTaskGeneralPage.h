#pragma once
// The task's name, duration with its unit, progress, milestone flag, base cost, total cost
// (shown only), start, finish and deadline. A phase derives all but its name and costs from
// its children, so those controls are disabled for it.

#include "dialogs/KTResourceCostEdit.h"
#include "dialogs/KTTaskInfoDlgPage.h"

#include "grid/KTEditCompleteControl.h"
#include "grid/KTEditDurationControl.h"

#include "framework/ButtonControl.h"
#include "framework/DataTimePickerControl.h"
#include "framework/EditControl.h"

#include <array>

class IKTFormatManager;
struct NMHDR;

class CKTTaskGeneralPage : public CKTTaskInfoDlgPage {
    DECLARE_DYNAMIC(CKTTaskGeneralPage)

public:
    explicit CKTTaskGeneralPage(IKTFormatManager* formatManager);

    BOOL OnInitDialog() override;
    // A finish day before the start day of a task is refused with the page shown: the kernel
    // would otherwise make the task silently zero days long.
    BOOL OnApply() override;
    void DataToControls() override;
    void ControlsToData() override;
    void DetachControls() override;

protected:
    afx_msg void OnDateTyped(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    std::array<CVNControl*, 10> Controls();

    CVNEditControl m_name;
    CKTEditDurationControl m_duration;
    CKTEditCompleteControl m_complete;
    CVNButtonControl m_milestone;
    CKTResourceCostEdit m_baseCost;
    CVNEditControl m_total;
    CVNDataTimePickerControl m_start;
    CVNDataTimePickerControl m_finish;
    CVNButtonControl m_hasDeadline;
    CVNDataTimePickerControl m_deadline;
};
