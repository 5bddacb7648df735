#pragma once
// "Margins" of the page setup sheet: the four margins in centimetres (0 to the paper's width
// or height, in steps of 0.1) and the borders around the pages with the border's width in
// millimetres, which counts only while there are borders.

#include "app/shell/KTPageSetupPage.h"

#include "framework/FloatingSpinEditControl.h"

class CKTPSMargins : public CKTPageSetupPage {
    DECLARE_DYNAMIC(CKTPSMargins)

public:
    explicit CKTPSMargins(CKTPrintSettings* settings);

protected:
    void Load() override;
    void Save() override;
    void UpdateEnabling() override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CVNFloatingSpinEditControl m_left;
    CVNFloatingSpinEditControl m_top;
    CVNFloatingSpinEditControl m_right;
    CVNFloatingSpinEditControl m_bottom;
    CVNFloatingSpinEditControl m_borderWidth;
};
