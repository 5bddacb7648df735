/*
 * The constructor fills one CHOOSECOLORW, DoModal adds the owner window and runs ChooseColorW on
 * it, and the chosen colour lands in the same structure.
 */
#include "platform/afx/ColorDialog.h"

#include "platform/commdlg/CommDlgApi.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = GetSafeOwner(m_pParentWnd);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Static storage, because each dialog's m_cc points here and ChooseColorW writes the user's
    // edits back.
    static std::array<COLORREF, 16> colors = [] {
        std::array<COLORREF, 16> white{};
        white.fill(RGB(255, 255, 255));
        return white;
    }();
    return colors.data();
}
