#pragma once
// The modal "Timescale" dialog: the unit and label alignment of the ruler's top tier, and the
// unit, alignment and count of its bottom tier. A bottom tier is never coarser than the top
// tier and one bottom tick never lasts longer than one top unit; the lists refuse such a
// choice at once and OK refuses such a count. OK applies the values to the timescale.

#include "framework/ComboBoxControl.h"
#include "framework/NumericSpinEditControl.h"
#include "framework/VNDialog.h"

class CKTTimeScale;

class CKTTimeScaleDlg : public CVNDialog {
public:
    static constexpr UINT kTemplate = 164;
    static constexpr UINT kTopUnits = 3149;
    static constexpr UINT kTopAlign = 3150;
    static constexpr UINT kBottomUnits = 3151;
    static constexpr UINT kBottomAlign = 3152;
    static constexpr UINT kBottomCount = 3153;
    static constexpr UINT kMismatchText = 126;

    explicit CKTTimeScaleDlg(CKTTimeScale* timeScale, CWnd* parent = nullptr);

    // True when a bottom tier of `count` `bottom` units fits under one `top` unit.
    static bool CheckTiers(int top, int bottom, int count);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTopUnitsChanged();
    afx_msg void OnBottomUnitsChanged();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowMismatch();
    void ApplyCountRange();

    CVNComboBoxControl m_topUnits;
    CVNComboBoxControl m_bottomUnits;
    CVNComboBoxControl m_topAlign;
    CVNComboBoxControl m_bottomAlign;
    CVNNumericSpinEditControl m_count;
    CKTTimeScale* m_timeScale;
    int m_acceptedTop = 0;
    int m_acceptedBottom = 0;
};
