/*
 * Judges the mouse for an open popup menu in screen coordinates. A press is tried against the menu
 * itself, then the button that opened it, then the parent popup, and the general close at the end
 * is reached only when none of them has claimed it. A move is judged more simply, by window
 * rectangles up the chain of parents. The tests are ordered: each one relies on the earlier ones
 * having failed.
 */
#include "toolkit/bars/RXKMPopupMenuMouse.h"

#include "platform/afx/Wnd.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

BOOL RXKMProcessPopupMenuClick(CRXKMPopupMenu* pMenu, CPoint point, CWnd* pWndOwner) {
    const auto isShadow = [](CRXKMPopupMenu::MENUAREA_TYPE area) {
        return area == CRXKMPopupMenu::SHADOW_RIGHT || area == CRXKMPopupMenu::SHADOW_BOTTOM;
    };
    const auto focusOwner = [pWndOwner] {
        if (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
            pWndOwner->SetFocus();
        }
    };
    // The button's rectangle is in its bar's client coordinates, so it is converted before the
    // test. A menu without a button, or whose bar has no window, counts as not hit.
    const auto inButton = [&point](const CRXKMPopupMenu* popup) {
        CRXKMToolbarMenuButton* button = popup->GetParentButton();
        CWnd* bar = button != nullptr ? button->GetParentWnd() : nullptr;
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
            return false;
        }
        CRect rect = button->GetRect();
        bar->ClientToScreen(&rect);
        return rect.PtInRect(point) != FALSE;
    };
    const CRXKMPopupMenu::MENUAREA_TYPE area = pMenu->HitTest(point);
    if (isShadow(area)) {
        pMenu->SendMessage(WM_CLOSE);
        focusOwner();
        return TRUE;
    }
    if (area != CRXKMPopupMenu::OUTSIDE) {
        return FALSE;
    }
    CRXKMPopupMenu* parent = pMenu->GetParentPopupMenu();
    if (parent != nullptr && inButton(pMenu)) {
        return TRUE;
    }
    if (parent == nullptr && pMenu->GetParentToolBar() != nullptr && inButton(pMenu)) {
        if (!pMenu->GetChainFlag()) {
            pMenu->SendMessage(WM_CLOSE);
        }
        return TRUE;
    }
    if (parent != nullptr) {
        parent->GetMenuBar()->SetDelayedOpen(nullptr);
        // Just the direct parent is asked: a press on a popup further up falls through and closes
        // pMenu unless its chain flag is set.
        const CRXKMPopupMenu::MENUAREA_TYPE parentArea = parent->HitTest(point);
        if (parentArea == CRXKMPopupMenu::MENU || parentArea == CRXKMPopupMenu::LOGO) {
            return FALSE;
        }
        if (isShadow(parentArea)) {
            parent->SendMessage(WM_CLOSE);
            focusOwner();
            return TRUE;
        }
    }
    if (!pMenu->GetChainFlag()) {
        pMenu->SendMessage(WM_CLOSE);
    }
    // SendMessage returns after the close is handled, so this sees where the focus is afterwards;
    // focus outside a toolbar is left alone.
    if (dynamic_cast<CRXKMToolBar*>(CWnd::GetFocus()) != nullptr) {
        focusOwner();
    }
    return FALSE;
}

BOOL RXKMIsPointOnPopupChain(CRXKMPopupMenu* pMenu, CPoint point) {
    const auto contains = [&point](const CWnd* wnd) {
        CRect rect;
        wnd->GetWindowRect(rect);
        return rect.PtInRect(point) != FALSE;
    };
    for (CRXKMPopupMenu* popup = pMenu; popup != nullptr; popup = popup->GetParentPopupMenu()) {
        if (contains(popup)) {
            return TRUE;
        }
        CRXKMToolBar* opener = popup->GetParentToolBar();
        if (opener != nullptr && opener->GetSafeHwnd() != nullptr && contains(opener)) {
            return TRUE;
        }
    }
    return FALSE;
}

CPoint RXKMMessageScreenPoint(const MSG* pMsg) {
    // The casts keep the sign: left of or above the client area coordinates are negative, and
    // 0xFFF6 must become -10, not 65526.
    CPoint point(static_cast<short>(LOWORD(pMsg->lParam)),
                 static_cast<short>(HIWORD(pMsg->lParam)));
    ::ClientToScreen(pMsg->hwnd, &point);
    return point;
}
