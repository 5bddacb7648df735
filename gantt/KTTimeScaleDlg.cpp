/*
 * Fills the dialog from the timescale, keeps the two unit lists consistent while the user picks,
 * and writes the values back on OK. The last accepted unit of each tier is remembered, so a
 * refused choice can be put back at once. The count is checked against the units only in OnOK,
 * where a refusal leaves the dialog open and the timescale untouched.
 */
#include "gantt/KTTimeScaleDlg.h"

#include "app/KTTimeScale.h"
#include "kernel/DateTimeParts.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"

namespace {
// Strings 105 "Years" to 113 "Minutes", one a unit.
constexpr UINT kFirstUnitText = 105;
// Left, Center, Right.
constexpr UINT kAlignTexts[] = {114, 116, 115};

CString Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CKTTimeScaleDlg, CVNDialog)
ON_CBN_SELCHANGE(CKTTimeScaleDlg::kTopUnits, &CKTTimeScaleDlg::OnTopUnitsChanged)
ON_CBN_SELCHANGE(CKTTimeScaleDlg::kBottomUnits, &CKTTimeScaleDlg::OnBottomUnitsChanged)
END_MESSAGE_MAP()

CKTTimeScaleDlg::CKTTimeScaleDlg(CKTTimeScale* timeScale, CWnd* parent)
    : CVNDialog(kTemplate, parent), m_timeScale(timeScale) {}

// Units are numbered from coarse to fine, so a smaller bottom is a coarser one. Different units
// are compared by length in days: at 24 hours and 1440 minutes a day, 60 minutes equal one hour
// and pass, while 61 exceed it by about 0.0007 and fail. The tolerance of 1e-6 absorbs rounding in
// the divisions.
bool CKTTimeScaleDlg::CheckTiers(int top, int bottom, int count) {
    if (bottom < top)
        return false;
    if (bottom == top)
        return count == 1;
    const double topDays = 1.0 / CKTTimeScale::GetUnitsPerDay(top);
    const double tickDays = count / CKTTimeScale::GetUnitsPerDay(bottom);
    return !(tickDays - topDays > 1e-6);
}

BOOL CKTTimeScaleDlg::OnInitDialog() {
    CVNDialog::OnInitDialog();
    if (m_timeScale == nullptr)
        return FALSE;
    const auto attach = [this](CVNControl& control, UINT id) {
        HWND window = nullptr;
        GetDlgItem(static_cast<int>(id), &window);
        control.Attach(window);
    };
    attach(m_topUnits, kTopUnits);
    attach(m_topAlign, kTopAlign);
    attach(m_bottomUnits, kBottomUnits);
    attach(m_bottomAlign, kBottomAlign);
    attach(m_count, kBottomCount);
    // The units are added in numeric order because the list index is used as the unit number, both
    // here and in OnOK.
    for (CVNComboBoxControl* units : {&m_topUnits, &m_bottomUnits})
        for (UINT unit = dsuYear; unit <= dsuMinute; ++unit)
            units->AddString(Text(kFirstUnitText + unit));
    // The order of kAlignTexts makes the list index the alignment code: 0 left, 1 centre, 2 right.
    for (CVNComboBoxControl* align : {&m_topAlign, &m_bottomAlign})
        for (UINT text : kAlignTexts)
            align->AddString(Text(text));
    m_acceptedTop = m_timeScale->GetTopUnit();
    m_acceptedBottom = m_timeScale->GetBottomUnit();
    m_topUnits.SetCurSel(m_acceptedTop);
    m_bottomUnits.SetCurSel(m_acceptedBottom);
    m_topAlign.SetCurSel(m_timeScale->GetTopAlign());
    m_bottomAlign.SetCurSel(m_timeScale->GetBottomAlign());
    // This wide range holds just while the stored count goes in; OnBottomUnitsChanged below
    // narrows it to the range of the chosen unit.
    m_count.SetRange(1, 500);
    m_count.SetValue(m_timeScale->GetBottomCount());
    OnBottomUnitsChanged();
    return FALSE;
}

void CKTTimeScaleDlg::ShowMismatch() {
    AfxMessageBox(Text(kMismatchText), MB_ICONINFORMATION);
}

void CKTTimeScaleDlg::ApplyCountRange() {
    m_count.SetRange(1, m_acceptedBottom == dsuDay ? 365 : 100);
}

void CKTTimeScaleDlg::OnTopUnitsChanged() {
    const int chosen = m_topUnits.GetCurSel();
    // A top unit finer than the bottom one is refused and the list returns to the last accepted
    // unit.
    if (chosen > m_acceptedBottom) {
        ShowMismatch();
        m_topUnits.SetCurSel(m_acceptedTop);
        return;
    }
    m_acceptedTop = chosen;
}

void CKTTimeScaleDlg::OnBottomUnitsChanged() {
    const int chosen = m_bottomUnits.GetCurSel();
    if (chosen < m_acceptedTop) {
        ShowMismatch();
        m_bottomUnits.SetCurSel(m_acceptedBottom);
    } else {
        m_acceptedBottom = chosen;
    }
    // Runs after a refusal too, so the range follows the accepted unit and not the rejected one.
    ApplyCountRange();
}

void CKTTimeScaleDlg::OnOK() {
    const int top = m_topUnits.GetCurSel();
    const int bottom = m_bottomUnits.GetCurSel();
    const int count = m_count.GetValue();
    // The list handlers compare units alone, so a count too large for the top unit is caught here.
    if (m_timeScale == nullptr || !CheckTiers(top, bottom, count)) {
        ShowMismatch();
        return;
    }
    m_timeScale->SetTopUnit(top);
    m_timeScale->SetBottomUnit(bottom);
    m_timeScale->SetTopAlign(m_topAlign.GetCurSel());
    m_timeScale->SetBottomAlign(m_bottomAlign.GetCurSel());
    m_timeScale->SetBottomCount(count);
    // Follows the setters so that the zoom is worked out from the complete set of new values.
    m_timeScale->UpdateZoom();
    CVNDialog::OnOK();
}
