#pragma once
// "General" of the workspace sheet: the currency symbol, where it stands and the decimal
// digits of costs. The position list shows a sample amount in each form with the symbol and
// digits as they are being edited.

#include "dialogs/KTWorkspacePropBasePage.h"

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/EditControl.h"
#include "framework/NumericSpinEditControl.h"

class CKTWorkspacePropGeneralPage : public CKTWorkspacePropBasePage,
                                    public IVNNumericSpinEditListener {
    DECLARE_DYNAMIC(CKTWorkspacePropGeneralPage)

public:
    CKTWorkspacePropGeneralPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DataToControls() override;
    void ControlsToData() override;
    void OnValueChanged(CVNNumericSpinEditControl*) override { FillPositions(); }

    static constexpr int kMaximumDigits = 5;

protected:
    afx_msg void OnSymbolKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void FillPositions();

    CVNEditControl m_symbol;
    CVNComboBoxControl m_position;
    CVNNumericSpinEditControl m_digits;
    CVNButtonControl m_backPlanning;
};
