/*
 * Puts a window's icon on the bar and opens a popup modelled on that window's system menu. The
 * base class builds the popup from its sub-items, while the system menu handle is kept to read the
 * current item states on each build and to decide whether a double click may close the window.
 * Menu and icon are borrowed, so nothing here destroys them.
 */
#include "toolkit/bars/RXKMToolbarSystemMenuButton.h"

#include "platform/afx/Dc.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"

IMPLEMENT_SERIAL(CRXKMToolbarSystemMenuButton, CRXKMToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CRXKMToolbarSystemMenuButton::CRXKMToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CRXKMToolbarMenuButton(0, hSystemMenu, -1), m_hSysMenuIcon(hSystemIcon),
      m_hSystemMenu(hSystemMenu) {}

void CRXKMToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu) {
    m_hSystemMenu = hMenu;
}

HMENU CRXKMToolbarSystemMenuButton::CreateMenu() const {
    HMENU menu = CRXKMToolbarMenuButton::CreateMenu();
    // With a null or destroyed system menu the popup keeps the states the base class gave it.
    if (menu == nullptr || m_hSystemMenu == nullptr || !::IsMenu(m_hSystemMenu)) {
        return menu;
    }
    const int count = ::GetMenuItemCount(m_hSystemMenu);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(m_hSystemMenu, position);
        const UINT state =
            ::GetMenuState(m_hSystemMenu, static_cast<UINT>(position), MF_BYPOSITION);
        // A result of −1 means the popup has no such command. For the others the masked bits also
        // clear old states: without MF_CHECKED the value is 0, which is MF_UNCHECKED, and 0
        // likewise means MF_ENABLED.
        if (::GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
            continue;
        }
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (state & MF_CHECKED));
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (state & (MF_DISABLED | MF_GRAYED)));
    }
    return menu;
}

SIZE CRXKMToolbarSystemMenuButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault,
                                                   BOOL /*bHorz*/) {
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CRXKMToolbarSystemMenuButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages*,
                                        BOOL /*bHorz*/, BOOL, BOOL, BOOL, BOOL) {
    if (m_hSysMenuIcon == nullptr) {
        return;
    }
    // The icon is centred vertically only: 18 high in a rectangle of height 24, it starts 3 below
    // the top.
    const int cx = ::GetSystemMetrics(SM_CXMENUSIZE);
    const int cy = ::GetSystemMetrics(SM_CYMENUSIZE);
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon,
                 cx, cy, 0, nullptr, DI_NORMAL);
}

void CRXKMToolbarSystemMenuButton::OnDblClick(CWnd* pWnd) {
    if (CRXKMToolBar::IsCustomizeMode()) {
        return;
    }
    // The popup has to go before the window whose menu it shows is asked to close.
    OnCancelMode();
    // The bar's frame, also when the bar floats in a mini frame.
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(RXKMGetTopLevelFrame(pWnd));
    CMDIChildWnd* child = mdiFrame != nullptr ? mdiFrame->MDIGetActive() : nullptr;
    if (child == nullptr) {
        return;
    }
    const UINT closeState = ::GetMenuState(m_hSystemMenu, SC_CLOSE, MF_BYCOMMAND);
    // A system menu without a close command, or with it disabled, makes the double click do
    // nothing.
    if (closeState != static_cast<UINT>(-1) && (closeState & (MF_GRAYED | MF_DISABLED)) == 0) {
        child->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    }
}

void CRXKMToolbarSystemMenuButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarMenuButton::CopyFrom(s);
    if (const auto* src = dynamic_cast<const CRXKMToolbarSystemMenuButton*>(&s)) {
        m_hSysMenuIcon = src->m_hSysMenuIcon;
        m_hSystemMenu = src->m_hSystemMenu;
    }
}
