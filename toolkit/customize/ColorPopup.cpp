/*
 * Wraps a colour bar in a popup menu and turns it into a separate bar when torn off. The
 * constructor hands its arguments on to the embedded bar, and CreateTearOffBar copies that bar, so
 * the new one starts with the same settings.
 */
#include "toolkit/customize/ColorPopup.h"

#include "platform/afx/FrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/customize/RXKMColorMenuButton.h"

BEGIN_MESSAGE_MAP(CColorPopup, CRXKMPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE.
constexpr DWORD kTearOffBarStyle = 0x50402808;

} // namespace

CColorPopup::CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                         LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors,
                         const std::vector<COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                         int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors,
                    nColumns, nRowsDockHorz, nColDockVert, colorAutomatic, uiCommandID) {}

CColorPopup::~CColorPopup() {
    // The window is destroyed here, while the bar is still a complete object, before its own
    // destructor runs.
    if (m_wndColorBar.GetSafeHwnd() != nullptr) {
        m_wndColorBar.DestroyWindow();
    }
}

int CColorPopup::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode) {
        // Returning -1 from the creation message makes the window's creation fail, so no popup
        // appears.
        return -1;
    }
    return CRXKMPopupMenu::OnCreate(lpCreateStruct);
}

CRXKMToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) {
    auto* button = dynamic_cast<CRXKMColorMenuButton*>(m_pParentBtn);
    if (button == nullptr) {
        return nullptr;
    }
    // The copy takes the command of the parent button. On success the caller receives the pointer
    // to the new bar; if its window cannot be created, nobody else holds the object and it is
    // deleted here.
    auto* bar = new CRXKMColorBar(m_wndColorBar, button->m_nID);
    if (!bar->Create(pWndMain, kTearOffBarStyle, uiID)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(lpszName);
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    return bar;
}
