#pragma once
// "Page" of the page setup sheet: the chart's date range to print (all of the project, the
// dates from and to, or the grid's columns only) and the scaling (actual size, or fitted to a
// number of pages wide and tall, 1 to 100 each). The date pickers work only with "Dates
// From:", the page counts only with "Fit To:".

#include "app/shell/KTPageSetupPage.h"

#include "framework/DataTimePickerControl.h"
#include "framework/NumericSpinEditControl.h"

class CKTPSPage : public CKTPageSetupPage {
    DECLARE_DYNAMIC(CKTPSPage)

public:
    static constexpr int kMaximumPages = 100;

    explicit CKTPSPage(CKTPrintSettings* settings);

protected:
    void Load() override;
    void Save() override;
    void UpdateEnabling() override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CVNDataTimePickerControl m_from;
    CVNDataTimePickerControl m_to;
    CVNNumericSpinEditControl m_pagesWide;
    CVNNumericSpinEditControl m_pagesTall;
};
