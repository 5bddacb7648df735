// A frame entering and leaving print preview.

#include "platform/afx/ControlBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/afx/View.h"

namespace {

// One bit of dwStates per bar id counted from AFX_IDW_CONTROLBAR_FIRST; 1u << i is defined only up
// to bit 31.
constexpr int kBarBits = 32;

} // namespace

// Leaving must get the pState that entering filled, with nIDMainPane unchanged, because pane id,
// menu and accelerators are restored from it.
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (!pState)
        return;
    // GetMenu on a child window gives an undefined value, so the menu steps are skipped for one.
    const bool topLevel = (GetStyle() & WS_CHILD) == 0;
    if (bPreview) {
        pState->pViewActiveOld = GetActiveView();
        pState->dwStates = 0;
        for (int i = 0; i < kBarBits; ++i) {
            const UINT id = AFX_IDW_CONTROLBAR_FIRST + static_cast<UINT>(i);
            // The status bar stays: the preview tells which pages show there.
            const bool stays = id == AFX_IDW_PREVIEW_BAR || id == AFX_IDW_STATUS_BAR;
            CControlBar* bar = stays ? nullptr : GetControlBar(id);
            if (bar && bar->IsVisible()) {
                // Bars that were already hidden get no bit, so leaving does not reveal them; the
                // bar at offset 2 adds the value 4.
                pState->dwStates |= 1u << i;
                bar->ShowWindow(SW_HIDE);
            }
        }
        if (topLevel) {
            pState->hMenu = ::GetMenu(m_hWnd);
            if (pState->hMenu)
                ::SetMenu(m_hWnd, nullptr);
        }
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = nullptr;
        // The changed id lets the way back find this hidden pane and frees nIDMainPane for another
        // window in the meantime.
        if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane))) {
            ::ShowWindow(pane, SW_HIDE);
            ::SetWindowLongPtrW(pane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
    } else {
        if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
            ::SetWindowLongPtrW(pane, GWLP_ID, static_cast<LONG_PTR>(pState->nIDMainPane));
            ::ShowWindow(pane, SW_SHOW);
        }
        m_hAccelTable = pState->hAccelTable;
        if (topLevel && pState->hMenu)
            ::SetMenu(m_hWnd, pState->hMenu);
        for (int i = 0; i < kBarBits; ++i) {
            if (!(pState->dwStates & (1u << i)))
                continue;
            if (CControlBar* bar = GetControlBar(AFX_IDW_CONTROLBAR_FIRST + static_cast<UINT>(i)))
                bar->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    RecalcLayout();
}
