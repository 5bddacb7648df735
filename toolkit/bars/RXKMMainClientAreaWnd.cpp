/*
 * Runs the MDI client window between the system's own MDI handling and the toolkit frame around
 * it. Menu messages pass through here so that the frame's menu bar shows the menu while the
 * default procedure keeps the window list. Destroying a child is wrapped in a redraw lock on the
 * frame, and a new client rectangle also moves the minimised children.
 */
#include "toolkit/bars/RXKMMainClientAreaWnd.h"

#include "platform/user/MdiTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CRXKMMainClientAreaWnd, CWnd)
ON_MESSAGE(WM_MDIDESTROY, &CRXKMMainClientAreaWnd::OnMDIDestroy)
ON_MESSAGE(WM_MDISETMENU, &CRXKMMainClientAreaWnd::OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, &CRXKMMainClientAreaWnd::OnRefreshMenu)
END_MESSAGE_MAP()

LRESULT CRXKMMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
    // The menu bar takes the frame's menu over; the Window popup still collects the list of
    // document windows.
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(GetParent());
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr &&
        frame->LoadMenuIntoMenuBar(reinterpret_cast<HMENU>(wParam))) {
        // With a null frame menu the default procedure leaves the frame's own menu alone and deals
        // only with the window popup in lParam.
        wParam = 0;
    }
    return DefWindowProc(WM_MDISETMENU, wParam, lParam);
}

LRESULT CRXKMMainClientAreaWnd::OnRefreshMenu(WPARAM wParam, LPARAM lParam) {
    // The default procedure goes first, so the frame looks up its Window popup in a menu that is
    // already refreshed.
    const LRESULT result = DefWindowProc(WM_MDIREFRESHMENU, wParam, lParam);
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(GetParent());
    if (frame != nullptr && frame->GetFrameImpl().GetMenuBar() != nullptr) {
        frame->GetWindowMenuPopup(frame->GetFrameImpl().GetMenuBar()->GetMenu());
    }
    return result;
}

LRESULT CRXKMMainClientAreaWnd::OnMDIDestroy(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    auto* pFrame = dynamic_cast<CRXKMMDIFrameWnd*>(GetParent());
    // The closing state is read once, before the child goes, so that SetRedraw(FALSE) and
    // SetRedraw(TRUE) stay paired.
    const bool bRedraw = pFrame != nullptr && !pFrame->IsClosing();
    if (bRedraw) {
        pFrame->SetRedraw(FALSE);
    }
    const LRESULT result = Default();
    if (bRedraw) {
        pFrame->SetRedraw(TRUE);
        pFrame->RedrawWindow(nullptr, nullptr,
                             RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return result;
}

void CRXKMMainClientAreaWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // If the tab window cannot be made, the client area carries on without it and no icon list is
    // created.
    if (!m_wndTab.Create(CRXKMTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 0, 0), GetParent(),
                         static_cast<UINT>(-1), m_tabLocation, m_bTabCloseButton)) {
        return;
    }
    m_wndTab.SetHideWhenNoTabs(TRUE);
    m_wndTab.SetDrawNoPrefix(TRUE, FALSE);
    m_wndTab.SetActiveTabBoldFont(TRUE);
    if (!m_bTabIsVisible) {
        m_wndTab.ShowWindow(SW_HIDE);
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    m_TabIcons.Create(global.cxSmallIcon, global.cySmallIcon, ILC_COLOR8 | ILC_MASK, 0, 1);
}

void CRXKMMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    if (m_wndTab.GetSafeHwnd() != nullptr) {
        m_wndTab.ShowWindow(SW_HIDE);
    }
    CRect old;
    GetClientRect(old);
    const CRect rect(lpClientRect);
    // The window is moved here at once, not just measured, so the client heights before and after
    // can be compared.
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    CRect now;
    GetClientRect(now);
    // Growing from 500 to 560 gives 60, so an icon at top 470 moves to 530.
    const int change = now.Height() - old.Height();
    if (change != 0) {
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
             child = child->GetWindow(GW_HWNDNEXT)) {
            // A maximised child ends the search, and the icons not yet reached stay put.
            if (child->IsZoomed()) {
                break;
            }
            if (!child->IsIconic()) {
                continue;
            }
            CRect icon;
            child->GetWindowRect(icon);
            ScreenToClient(icon);
            // Clamped at 0, so a shrinking client area never pushes an icon above its top edge.
            const int top = std::max(0, static_cast<int>(icon.top + change));
            child->SetWindowPos(nullptr, icon.left, top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}
