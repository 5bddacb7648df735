/*
 * Turns a Windows menu into a toolbar of drop-down buttons and keeps one customisable button set
 * for each menu handle. CreateFromMenu switches menus: it stores the outgoing buttons in
 * g_menuHash under the old handle, then takes the new ones from that cache, from saved state or
 * from the menu itself. LoadState, SaveState, ResetAllImages and RestoreOriginalState pass the
 * sets through the bar one after another, so they finish by putting the shown set back.
 * SetMaximizeMode adds and removes the extra buttons of a maximised child, and RepositionButtons
 * places the caption buttons at the far end.
 */
#include "toolkit/bars/RXKMMenuBar.h"

#include "toolkit/bars/RXKMFrameWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMToolbarMenuButtonsButton.h"
#include "toolkit/bars/RXKMToolbarSystemMenuButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMMenuPage.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_DYNCREATE(CRXKMMenuBar, CRXKMToolBar)

BEGIN_MESSAGE_MAP(CRXKMMenuBar, CRXKMToolBar)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

namespace {

// Every document template that shares a menu among its windows, in the application's order.
void ForEachTemplateMenu(const std::function<void(CMultiDocTemplate&)>& visit) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos != nullptr;) {
        auto* multi = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(pos));
        // Templates without a shared menu handle are passed over, so the callbacks may use
        // m_hMenuShared without a null check.
        if (multi != nullptr && multi->m_hMenuShared != nullptr) {
            visit(*multi);
        }
    }
}

// The document template whose shared menu that is; null when none.
CMultiDocTemplate* TemplateOfMenu(HMENU hMenu) {
    CMultiDocTemplate* owner = nullptr;
    ForEachTemplateMenu([&](CMultiDocTemplate& multi) {
        // The first match wins. A null hMenu finds no template, because those with a null handle
        // are not visited.
        if (owner == nullptr && multi.m_hMenuShared == hMenu) {
            owner = &multi;
        }
    });
    return owner;
}

} // namespace

CRXKMMenuBar::CRXKMMenuBar() {
    m_bMenuMode = TRUE;
}

CRXKMMenuBar::~CRXKMMenuBar() = default;

BOOL CRXKMMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0x800, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CRXKMMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                            UINT nID) {
    // Both members are set before the base class creates the window, because OnCreate already runs
    // during that call and looks at m_pParentWnd.
    m_pParentWnd = pParentWnd;
    // It takes a dock row alone and stretches over all of it.
    m_bExclusiveRow = TRUE;
    return CRXKMToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CRXKMMenuBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMToolBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // The frame implementation learns of its menu bar here. Under a parent of another class the
    // bar is created all the same, but attached to nothing.
    if (auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(m_pParentWnd)) {
        frame->GetFrameImpl().AttachMenuBar(this);
    } else if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(m_pParentWnd)) {
        sdi->GetFrameImpl().AttachMenuBar(this);
    }
    CString title;
    title.LoadString(IDS_RXKBARRES_MENU_BAR_TITLE);
    SetWindowText(title);
    m_dwStyle |= CBRS_HIDE_INPLACE;
    CalcSysButtonSize();
    return 0;
}

void CRXKMMenuBar::CalcSysButtonSize() {
    CRect rect(0, 0, ::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
    // Only the adjusted size is wanted: the button is drawn where nobody sees it, not over
    // the screen's corner, where it would stay over the windows.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    ::DrawFrameControl(dc.GetSafeHdc(), &rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    // DFCS_ADJUSTRECT has shrunk the rectangle in place to what the button's edge leaves.
    // RepositionButtons uses this size for each caption button.
    m_szSystemButton = rect.Size();
}

void CRXKMMenuBar::OnSettingChange(UINT uFlags, LPCWSTR lpszSection) {
    CRXKMToolBar::OnSettingChange(uFlags, lpszSection);
    // The menu metrics may have changed with the setting, so the size is measured again before the
    // repaint.
    CalcSysButtonSize();
    Invalidate();
    UpdateWindow();
}

// ---------------------------------------------------------------------------------------------
// The menu shown

void CRXKMMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, CMDIChildWnd* pMaximizedChild) {
    // The keyboard focus leaves the bar before its buttons are exchanged.
    if (GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd && m_pParentWnd != nullptr) {
        m_pParentWnd->SetFocus();
    }
    // The same handle normally means there is nothing to rebuild. Customising, or a maximised
    // child passed in, forces the exchange even then.
    const BOOL changed = hMenu != m_hMenu || IsCustomizeMode() || pMaximizedChild != nullptr;
    if (changed) {
        if (g_pTearOffMenuManager != nullptr && m_hMenu != nullptr) {
            g_pTearOffMenuManager->Reset(m_hMenu);
        }
        if (m_hMenu != nullptr) {
            // The outgoing buttons are cached under the old handle before m_hMenu changes,
            // otherwise the user's changes to that menu would be lost on the next switch.
            // Templates built on the same resource get the same set.
            g_menuHash.SaveMenuState(m_hMenu, this);
            ShareWithSameResource(m_hMenu);
        }
        const BOOL wasMaximized = m_bMaximizeMode;
        // The buttons are about to be replaced as a whole, so the mode is only marked as off. If
        // the flag stayed set, the SetMaximizeMode(TRUE) further down would return at once and the
        // new set would have no caption buttons.
        m_bMaximizeMode = FALSE;
        m_nSystemButtonsNum = 0;
        m_hMenu = hMenu;
        if (bDefaultMenu) {
            m_hDefaultMenu = hMenu;
        }
        // The sources are tried in order: the cached set, then the saved state of a template
        // registered late, then the menu itself. A maximised child passed in skips the first two
        // and builds from the menu.
        if (pMaximizedChild != nullptr ||
            (!g_menuHash.LoadMenuState(hMenu, this) && !LoadLateTemplateMenu(hMenu))) {
            BuildFromMenu(hMenu);
        }
        if (wasMaximized) {
            auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pParentWnd);
            SetMaximizeMode(TRUE, frame != nullptr ? frame->MDIGetActive() : nullptr, FALSE);
        }
        if (GetSafeHwnd() != nullptr) {
            AdjustLayout();
            UpdateTooltips();
        }
    } else if (m_bMaximizeMode) {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pParentWnd);
        // The menu is the same, but the active child may be another one. Switching off and on
        // again takes the system menu, the icon and the caption buttons from the child that is
        // active now.
        SetMaximizeMode(FALSE, nullptr, FALSE);
        SetMaximizeMode(TRUE, frame != nullptr ? frame->MDIGetActive() : nullptr, TRUE);
        if (GetSafeHwnd() != nullptr) {
            Invalidate();
            UpdateWindow();
        }
    }
    // A bar that shares its row may have changed its length, which affects its neighbours, so the
    // whole frame is laid out.
    if (!m_bExclusiveRow) {
        RelayoutFrame();
    }
}

BOOL CRXKMMenuBar::SelectMenuOfPage(HMENU hMenu) {
    if (m_pMenuPage == nullptr) {
        return FALSE;
    }
    CMultiDocTemplate* owner = TemplateOfMenu(hMenu);
    // Null and the default menu belong to no template and are passed to the page as a null
    // template. Any other handle without an owner is refused.
    if (owner == nullptr && hMenu != nullptr && hMenu != m_hDefaultMenu) {
        return FALSE;
    }
    return m_pMenuPage->SelectMenuTemplate(owner, TRUE);
}

void CRXKMMenuBar::BuildFromMenu(HMENU hMenu) {
    if (g_pTearOffMenuManager != nullptr) {
        // The tear-off manager handles the menu before its texts are read, because the tear-off
        // ids are extracted from those texts below.
        g_pTearOffMenuManager->Build(hMenu);
    }
    RemoveAllButtons();
    // A null or destroyed handle counts as a menu without entries and leaves the bar empty.
    const int count = ::IsMenu(hMenu) ? ::GetMenuItemCount(hMenu) : 0;
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(hMenu, position);
        // The id test is needed because GetMenuState returns a submenu's entry count in the high
        // byte. A submenu with 8 entries gives 0x0810, which contains the MF_SEPARATOR bit 0x0800,
        // and would be taken for a separator. Submenus are told apart by their id of -1.
        if ((::GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) !=
                0 &&
            id != static_cast<UINT>(-1)) {
            InsertSeparator();
            continue;
        }
        CString text = RXKMMenuItemText(hMenu, position);
        if (id == static_cast<UINT>(-1)) {
            UINT tearOffId = 0;
            if (g_pTearOffMenuManager != nullptr) {
                // The id is taken out of the text before the button gets it.
                tearOffId = RXKMExtractTearOffId(text);
            }
            auto* button = new CRXKMToolbarMenuButton(0, ::GetSubMenu(hMenu, position), -1, text);
            button->SetTearOffId(tearOffId);
            button->m_bText = TRUE;
            button->m_bImage = FALSE;
            InsertButton(button);
        } else {
            auto* button = new CRXKMToolbarButton(id, -1, text);
            button->m_bText = TRUE;
            button->m_bImage = FALSE;
            InsertButton(button);
        }
    }
}

BOOL CRXKMMenuBar::LoadOriginalItems(UINT uiResId) {
    // The list owns its buttons, so the earlier ones are deleted first. These are the menu's items
    // as the resource has them, kept apart from the buttons on the bar. If the resource cannot be
    // loaded, the list stays empty.
    while (!m_OrigButtons.IsEmpty()) {
        delete m_OrigButtons.RemoveHead();
    }
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId));
    if (menu == nullptr) {
        return FALSE;
    }
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(menu, position);
        const CString text = RXKMMenuItemText(menu, position);
        if (id == static_cast<UINT>(-1)) {
            m_OrigButtons.AddTail(
                new CRXKMToolbarMenuButton(0, ::GetSubMenu(menu, position), -1, text));
        } else {
            m_OrigButtons.AddTail(new CRXKMToolbarButton(id, -1, text, FALSE, TRUE));
        }
    }
    ::DestroyMenu(menu);
    return TRUE;
}

BOOL CRXKMMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText) {
    // The ids 0 and -1 are refused because GetMenuItemID returns them for separators and submenus,
    // so a search for them would match the wrong entries.
    if (hMenu == nullptr || nItemID == 0 || nItemID == static_cast<UINT>(-1) || !::IsMenu(hMenu)) {
        return FALSE;
    }
    const int count = ::GetMenuItemCount(hMenu);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(hMenu, position);
        if (id == nItemID) {
            strOutText = RXKMMenuItemText(hMenu, position);
            return TRUE;
        }
        // Submenus are searched depth first, at the place where they stand, and the first entry
        // with the id supplies the text.
        if (id == static_cast<UINT>(-1) &&
            FindMenuItemText(::GetSubMenu(hMenu, position), nItemID, strOutText)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CRXKMMenuBar::SetDefaultButtonText(CRXKMToolbarButton* pButton) {
    CString text;
    // The text in the menu now shown takes precedence. The toolbar's own default serves only for
    // commands this menu does not contain.
    if (pButton != nullptr && FindMenuItemText(m_hMenu, pButton->m_nID, text)) {
        pButton->m_strText = text;
        return TRUE;
    }
    return CRXKMToolBar::SetDefaultButtonText(pButton);
}

// ---------------------------------------------------------------------------------------------
// The maximised child's buttons

void CRXKMMenuBar::SetMaximizeMode(BOOL bMax, CMDIChildWnd* pChild, BOOL bRecalcLayout) {
    // Repeated calls in the same state do nothing, so the buttons cannot be added twice. To
    // refresh them for another child, a caller has to switch off and on again, as CreateFromMenu
    // does.
    if (bMax == m_bMaximizeMode) {
        return;
    }
    if (!bMax) {
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        if (dynamic_cast<CRXKMToolbarSystemMenuButton*>(GetButton(0)) != nullptr) {
            RemoveButton(0);
        }
        // The customise button, when there is one, stays at the very end, and the caption buttons
        // stand just before it. With 9 buttons including it, the first one removed is index 7, the
        // next index 6.
        const int chevron = GetCustomizeButton() != nullptr ? 1 : 0;
        for (int i = 0; i < m_nSystemButtonsNum; ++i) {
            const int last = GetButtonCount() - 1 - chevron;
            // The type is checked before each removal, so a button of another kind at that place
            // is left on the bar.
            if (dynamic_cast<CRXKMToolbarMenuButtonsButton*>(GetButton(last)) != nullptr) {
                RemoveButton(last);
            }
        }
        m_nSystemButtonsNum = 0;
        m_bMaximizeMode = FALSE;
        m_hSysMenu = nullptr;
        m_hSysIcon = nullptr;
    } else {
        // Without a child window or a valid system menu the mode stays off and the bar is
        // unchanged. Callers may therefore pass the result of MDIGetActive unchecked.
        if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr) {
            return;
        }
        const HMENU sysMenu = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
        if (sysMenu == nullptr || !::IsMenu(sysMenu)) {
            return;
        }
        auto icon = reinterpret_cast<HICON>(pChild->SendMessage(WM_GETICON, ICON_SMALL));
        // A window that answers with no small icon of its own falls back to the one of its window
        // class.
        if (icon == nullptr) {
            icon = reinterpret_cast<HICON>(::GetClassLongPtrW(pChild->GetSafeHwnd(), GCLP_HICONSM));
        }
        m_hSysMenu = sysMenu;
        m_hSysIcon = icon;
        // The system menu button goes to index 0 and is not included in m_nSystemButtonsNum, which
        // counts just the caption buttons at the end.
        InsertButton(new CRXKMToolbarSystemMenuButton(sysMenu, icon), 0);
        const DWORD style = pChild->GetStyle();
        int added = 0;
        if ((style & WS_MINIMIZEBOX) != 0) {
            InsertButton(new CRXKMToolbarMenuButtonsButton(SC_MINIMIZE));
            ++added;
        }
        // The child is maximised, so its maximise box appears as a restore button.
        if ((style & WS_MAXIMIZEBOX) != 0) {
            InsertButton(new CRXKMToolbarMenuButtonsButton(SC_RESTORE));
            ++added;
        }
        auto* close = new CRXKMToolbarMenuButtonsButton(SC_CLOSE);
        const UINT closeState = ::GetMenuState(sysMenu, SC_CLOSE, MF_BYCOMMAND);
        // GetMenuState returns -1 when the system menu has no close entry. A missing entry
        // disables the button just as a greyed one does.
        if (closeState == static_cast<UINT>(-1) || (closeState & (MF_GRAYED | MF_DISABLED)) != 0) {
            close->m_nStyle |= TBBS_DISABLED;
        }
        // Close is inserted last, and RepositionButtons works backwards from the end, so close
        // gets the outermost place.
        InsertButton(close);
        ++added;
        // The count depends on the child's style: 3 with both boxes, 1 with neither. Removal and
        // placement rely on it.
        m_nSystemButtonsNum = added;
        m_bMaximizeMode = TRUE;
    }
    if (bRecalcLayout && GetSafeHwnd() != nullptr) {
        AdjustLayout();
        if (!m_bExclusiveRow) {
            RelayoutFrame();
        }
    }
}

void CRXKMMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout) {
    // The counterpart to the temporary SetMaximizeMode(FALSE) in the load, save and restore
    // methods. It asks the frame for the child active now instead of remembering the earlier one,
    // which may no longer be maximised.
    if (m_bMaximizeMode) {
        return;
    }
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pParentWnd);
    BOOL maximized = FALSE;
    CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive(&maximized) : nullptr;
    if (child != nullptr && maximized) {
        SetMaximizeMode(TRUE, child, FALSE);
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
    }
    if (bRecalcLayout && GetSafeHwnd() != nullptr) {
        AdjustLayout();
        RelayoutFrame();
        Invalidate();
        UpdateWindow();
    }
}

CRXKMToolbarButton* CRXKMMenuBar::FindSystemButton(UINT uiSysCommand) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        // The cast picks out the caption buttons, so a menu command that happens to have the same
        // number is not returned.
        auto* caption = dynamic_cast<CRXKMToolbarMenuButtonsButton*>(GetButton(i));
        if (caption != nullptr && caption->m_uiSystemCommand == uiSysCommand) {
            return caption;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout

int CRXKMMenuBar::GetRowHeight() const {
    // The answer depends on m_bHaveButtons, which CalcMaxButtonHeight sets, so that method has to
    // run first. Without images, a menu button height of 22 and a text height of 18 give max(20,
    // 18) = 20.
    if (m_bHaveButtons) {
        return GetButtonSize().cy;
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    return std::max<int>(GetMenuButtonSize().cy - 2,
                         IsHorizontal() ? global.textHeight : global.textHeightVertical);
}

int CRXKMMenuBar::GetColumnWidth() const {
    return m_bHaveButtons ? GetButtonSize().cx : GetMenuButtonSize().cx - 2;
}

int CRXKMMenuBar::CalcMaxButtonHeight() {
    // Besides the height for the base class, this finds out whether a menu button shows an image.
    // The flag is set before the base call and switches GetRowHeight and GetColumnWidth to the
    // full button size.
    m_bHaveButtons = FALSE;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRXKMToolbarButton* button = GetButton(i);
        if (dynamic_cast<CRXKMToolbarMenuButton*>(button) != nullptr && button->IsDrawImage()) {
            m_bHaveButtons = TRUE;
            break;
        }
    }
    return CRXKMToolBar::CalcMaxButtonHeight();
}

CSize CRXKMMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcDynamicLayout(-1, (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

CSize CRXKMMenuBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    // Floating, sharing its row or still without a window, the bar is laid out like an ordinary
    // toolbar. The rest applies to a bar that fills its dock row.
    if (IsFloating() || !m_bExclusiveRow || GetSafeHwnd() == nullptr) {
        return CRXKMToolBar::CalcDynamicLayout(nLength, dwMode);
    }
    CalcMaxButtonHeight();
    const BOOL horz = (dwMode & LM_HORZ) != 0;
    const CSize available = RowSize();
    CRect insets(0, 0, 0, 0);
    // Applied to an empty rectangle, CalcInsideRect yields the borders as a negative size. If it
    // takes 2 from each side, the width is -4: an 800 wide row wraps at 796, and subtracting the
    // height of -4 adds 4 for the borders.
    CalcInsideRect(insets, horz);
    CSize size;
    if (horz) {
        // The rows wrap at the full width, which the bar then takes.
        WrapButtons(std::max<int>(0, available.cx + insets.Width()));
        size = CalcSize(FALSE);
        // The length along the row is the row's own, whatever the buttons need. Just the other
        // dimension comes from the wrapped buttons.
        size.cx = available.cx;
        size.cy -= insets.Height();
    } else {
        size = CalcSize(TRUE);
        size.cx -= insets.Width();
        size.cy = available.cy;
    }
    RebuildMnemonics();
    return size;
}

CSize CRXKMMenuBar::RowSize() const {
    CRect available;
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->GetClientRect(available);
        // In a layout pass the dock bar knows its new length before its window has it.
        const int length = m_pParentDockBar->GetRowLength();
        // Only the dimension along the row is replaced by the new length; the other one stays as
        // the dock bar's window has it.
        if (IsHorizontal()) {
            available.right = available.left + length;
        } else {
            available.bottom = available.top + length;
        }
    } else if (CWnd* parent = GetParent()) {
        parent->GetClientRect(available);
    }
    return available.Size();
}

void CRXKMMenuBar::RepositionButtons() {
    // Docked across its row, the bar wraps its menus at the width it has now: the rows its
    // height was asked for may have been wrapped at the width it had before.
    if (!IsFloating() && m_bExclusiveRow && IsHorizontal() && GetSafeHwnd() != nullptr) {
        CRect inside;
        GetClientRect(inside);
        CalcInsideRect(inside, TRUE);
        WrapButtons(std::max<int>(0, inside.Width()));
    }
    // The base class places all buttons first, the caption buttons among them. The code after it
    // then moves those to the far end.
    CRXKMToolBar::RepositionButtons();
    if (!m_bMaximizeMode || m_nSystemButtonsNum <= 0 || GetSafeHwnd() == nullptr) {
        return;
    }
    const BOOL horz = IsHorizontal();
    CRect client;
    GetClientRect(client);
    if (!horz) {
        CRect inside = client;
        CalcInsideRect(inside, FALSE);
        // On a vertical bar the lower edge is shifted by the difference between the bottom and top
        // borders. A client area from 0 to 300 with an inside from 10 to 298 gives 300 + 2 - 10 =
        // 292; equal borders change nothing.
        client.bottom += (client.bottom - inside.bottom) - (inside.top - client.top);
    }
    const int chevron = GetCustomizeButton() != nullptr ? 1 : 0;
    int x = client.right;
    int y = client.bottom;
    for (int i = 0; i < m_nSystemButtonsNum; ++i) {
        // The loop counts backwards from the last button before the customise button. With a right
        // edge of 800 and buttons 20 wide, the first takes 780 to 800 and the next 759 to 779,
        // leaving a gap of 1. On a vertical bar the same steps go upwards.
        CRXKMToolbarButton* button = GetButton(GetButtonCount() - 1 - chevron - i);
        if (button == nullptr) {
            break;
        }
        const CRect rect(x - m_szSystemButton.cx, y - m_szSystemButton.cy, x, y);
        if (horz) {
            x -= m_szSystemButton.cx + 1;
        } else {
            y -= m_szSystemButton.cy + 1;
        }
        // OnMove is called just for a button whose rectangle really changes.
        if (button->GetRect() != rect) {
            button->SetRect(rect);
            button->OnMove();
        }
    }
}

CWnd* CRXKMMenuBar::GetFrameToLayOut() const {
    // The parent given at creation takes precedence over the frame found through the window
    // hierarchy. The result can be null or no frame at all, so callers cast it and test the cast.
    return m_pParentWnd != nullptr ? m_pParentWnd : GetParentFrame();
}

void CRXKMMenuBar::RelayoutFrame() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetFrameToLayOut())) {
        frame->RecalcLayout();
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse and keyboard

int CRXKMMenuBar::GetMenuItemCount() const {
    const int chevron = GetCustomizeButton() != nullptr ? 1 : 0;
    // The caption buttons and the customise button at the end are left out: 10 buttons with 3
    // caption buttons and the customise button give 6. The system menu button at index 0 is still
    // counted as an item.
    return std::max(0, GetButtonCount() - m_nSystemButtonsNum - chevron);
}

BOOL CRXKMMenuBar::IsMenuItemIndex(int iIndex) const {
    if (iIndex < 0 || iIndex >= GetMenuItemCount()) {
        return FALSE;
    }
    const CRXKMToolbarButton* button = GetButton(iIndex);
    // Separators and hidden buttons cannot be highlighted, so keyboard movement passes over them.
    return !button->IsHidden() && (button->m_nStyle & TBBS_SEPARATOR) == 0;
}

BOOL CRXKMMenuBar::IsMenuOpen() const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (GetButton(i)->IsDroppedDown()) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CRXKMMenuBar::HandlesClickItself(CRXKMToolbarButton* pButton) {
    auto* caption = dynamic_cast<CRXKMToolbarMenuButtonsButton*>(pButton);
    if (caption == nullptr) {
        return FALSE;
    }
    auto* frame = dynamic_cast<CMDIFrameWnd*>(GetFrameToLayOut());
    CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
    // With no active child the click still counts as handled. It ends in a beep and is not passed
    // on as a command.
    if (child == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return TRUE;
    }
    // The child gets the same system command its own caption button would send, so its handling of
    // closing or minimising applies unchanged.
    child->SendMessage(WM_SYSCOMMAND, caption->m_uiSystemCommand);
    return TRUE;
}

void CRXKMMenuBar::ChangeHotButton(int iHot) {
    // The open menu is looked up before the base class changes the hot button.
    CRXKMToolbarMenuButton* open = FindOpenMenuButton();
    CRXKMToolBar::ChangeHotButton(iHot);
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // With a menu open, the menu of the button now hot takes its place.
    CRXKMToolbarButton* hot = GetButton(m_iHot);
    // The hot button is read back from m_iHot, since the base class decides what becomes of iHot.
    // Nothing is switched when no button is hot or when the hot one owns the open menu.
    if (open != nullptr && !IsCustomizeMode() && hot != nullptr && hot != open) {
        const int index = m_iHot;
        // No button is hot while the old menu closes. The index is put back before the new menu
        // opens.
        m_iHot = -1;
        open->OnCancelMode();
        m_iHot = index;
        // A hot button without a menu still closes the open one; then only the highlight moves.
        if (auto* menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(hot)) {
            menuButton->OnClick(this, TRUE);
        }
        SetHighlight(m_iHot);
    }
    if (IsMenuOpen()) {
        // Setting a timer with the same id restarts it, so the delay counts from the latest
        // change. With no menu open, the timer stops and the next menu starts with its shortened
        // list again.
        SetTimer(kExpandMenuTimerId, kExpandMenuDelay, nullptr);
    } else {
        KillTimer(kExpandMenuTimerId);
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
    }
}

void CRXKMMenuBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kExpandMenuTimerId) {
        Default();
        return;
    }
    // The timer fires once for each pause of the mouse and is stopped before anything else
    // happens.
    KillTimer(kExpandMenuTimerId);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int index = HitTest(point);
    CRXKMToolbarButton* button = GetButton(index);
    // The menu expands only if the cursor still rests on the button whose menu is open, and only
    // if the full list is not shown already.
    if (button != nullptr && button->IsDroppedDown() && !CRXKMPopupMenuBar::m_bShowAllCommands) {
        ShowAllCommandsOf(index);
    }
}

void CRXKMMenuBar::ShowAllCommandsOf(int iIndex) {
    auto* button = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(iIndex));
    if (button == nullptr) {
        return;
    }
    // The shared flag is set before a menu is opened below, so it is already in force when the
    // popup is created. A popup that is already open is told to expand instead.
    CRXKMPopupMenuBar::m_bShowAllCommands = TRUE;
    if (CRXKMPopupMenu* popup = button->GetPopupMenu()) {
        popup->ShowAllCommands();
        return;
    }
    OpenMenuOf(iIndex);
}

void CRXKMMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    CRXKMToolbarButton* button = GetButton(index);
    // The system menu button also passes the cast to a menu button and has to be excluded, so that
    // its double click reaches the base class.
    const BOOL menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(button) != nullptr &&
                            dynamic_cast<CRXKMToolbarSystemMenuButton*>(button) == nullptr;
    // Expanding makes sense only when rarely used commands may be hidden: the feature is on,
    // enough use has been counted and the full list is not showing yet.
    if (menuButton && m_bRecentlyUsedMenus && m_UsageCount.HasEnoughInformation() &&
        !IsCustomizeMode() && !CRXKMPopupMenuBar::m_bShowAllCommands) {
        ShowAllCommandsOf(index);
        return;
    }
    CRXKMToolBar::OnLButtonDblClk(nFlags, point);
}

BOOL CRXKMMenuBar::OpenMenuOf(int iIndex) {
    CRXKMToolbarButton* button = GetButton(iIndex);
    if (button == nullptr) {
        return FALSE;
    }
    // The highlight moves even when the button has no menu and the method returns FALSE. The
    // caller can then run the button as a command.
    SetHighlight(iIndex);
    auto* menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(button);
    if (menuButton == nullptr) {
        return FALSE;
    }
    OpenMenuButton(menuButton);
    return TRUE;
}

void CRXKMMenuBar::MoveHighlight(int iStep) {
    const int count = GetMenuItemCount();
    if (count == 0) {
        return;
    }
    int index = m_iHighlighted;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the left operand from going negative: with 5 items, a step of -1 from
        // 0 gives 4 and a step of 1 from 4 gives 0. At most count steps are tried, so the loop
        // ends even when no item is usable.
        index = (index + iStep + count) % count;
        if (IsMenuItemIndex(index)) {
            break;
        }
    }
    SetHighlight(index);
}

void CRXKMMenuBar::SetHighlight(int iIndex) {
    if (iIndex == m_iHighlighted) {
        return;
    }
    const int old = m_iHighlighted;
    m_iHighlighted = iIndex;
    // Both the old and the new button are repainted, because the highlight leaves one and appears
    // on the other.
    InvalidateButton(old);
    InvalidateButton(iIndex);
    UpdateWindow();
}

BOOL CRXKMMenuBar::PreTranslateMessage(MSG* pMsg) {
    // The keys below are handled here only while an item is highlighted and no menu is open. With
    // a menu open they go to the base class.
    if (pMsg->message != WM_KEYDOWN || IsMenuOpen() || !IsMenuItemIndex(m_iHighlighted)) {
        return CRXKMToolBar::PreTranslateMessage(pMsg);
    }
    const UINT key = static_cast<UINT>(pMsg->wParam);
    switch (key) {
    case VK_RETURN:
        // An item without a menu is run as a command by its id.
        if (!OpenMenuOf(m_iHighlighted)) {
            InvokeCommand(GetButton(m_iHighlighted)->m_nID);
        }
        return TRUE;
    case VK_DOWN:
        // The key is consumed even when the highlighted item has no menu to open.
        OpenMenuOf(m_iHighlighted);
        return TRUE;
    case VK_LEFT:
        MoveHighlight(-1);
        return TRUE;
    case VK_RIGHT:
        MoveHighlight(1);
        return TRUE;
    case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
        // Escape has already left the menu bar here, and the base class still gets the key.
        return CRXKMToolBar::PreTranslateMessage(pMsg);
    default:
        // A key that matches a command is used up; the others go on to the base class.
        return ProcessCommandKey(key) || CRXKMToolBar::PreTranslateMessage(pMsg);
    }
}

void CRXKMMenuBar::OnSetFocus(CWnd* pOldWnd) {
    CRXKMToolBar::OnSetFocus(pOldWnd);
    // When the focus arrives while a menu is open, the highlight is left where it is.
    if (IsMenuOpen()) {
        return;
    }
    ShowCommandPrompt(static_cast<UINT>(-1));
    // The first highlight skips the system menu button, then separators and hidden items. If
    // nothing usable is left, no item is highlighted.
    int first = dynamic_cast<CRXKMToolbarSystemMenuButton*>(GetButton(0)) != nullptr ? 1 : 0;
    while (first < GetMenuItemCount() && !IsMenuItemIndex(first)) {
        ++first;
    }
    if (first < GetMenuItemCount()) {
        SetHighlight(first);
    }
}

INT_PTR CRXKMMenuBar::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    // A menu button reports no hit, so no tooltip appears over it. Plain commands and caption
    // buttons keep theirs.
    if (dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(HitTest(point))) != nullptr) {
        return -1;
    }
    return CRXKMToolBar::OnToolHitTest(point, pTI);
}

// ---------------------------------------------------------------------------------------------
// Saved state

void CRXKMMenuBar::LoadMenuSet(LPCWSTR lpszSection, int nIndex, HMENU hMenu, UINT uiResId) {
    // The original items are loaded before the stored state. Resource id 0 stands for the default
    // menu, whose resource is m_uiDefMenuResId. On either path the buttons replace what the bar
    // held and are cached under hMenu, so the caller has to put the shown menu back afterwards.
    LoadOriginalItems(uiResId != 0 ? uiResId : m_uiDefMenuResId);
    // A stored state without any buttons counts as none, otherwise the bar would come up empty.
    if (CRXKMToolBar::LoadState(lpszSection, nIndex, uiResId) && GetButtonCount() > 0) {
        g_menuHash.SaveMenuState(hMenu, this);
        return;
    }
    // Nothing usable stored: the menu's own items, and the owner learns of the reset.
    BuildFromMenu(hMenu);
    if (CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent()) {
        owner->SendMessage(RXKTOOLBAR_RESETMENU, uiResId);
    }
    g_menuHash.SaveMenuState(hMenu, this);
}

BOOL CRXKMMenuBar::LoadLateTemplateMenu(HMENU hMenu) {
    if (m_strStateSection.IsEmpty() || !m_bMenuPerTemplate || hMenu == nullptr) {
        return FALSE;
    }
    CMultiDocTemplate* owner = TemplateOfMenu(hMenu);
    // The insert reports whether the template is new to the set, so each template is read from
    // saved state at most once. A later call returns FALSE and leaves the choice to
    // CreateFromMenu, which builds from the menu.
    if (owner == nullptr || !m_loadedTemplates.insert(owner).second) {
        return FALSE;
    }
    LoadMenuSet(m_strStateSection, m_nStateIndex, hMenu, owner->m_nIDResource);
    return TRUE;
}

void CRXKMMenuBar::ShareWithSameResource(HMENU hMenu) {
    const CMultiDocTemplate* owner = TemplateOfMenu(hMenu);
    if (owner == nullptr || !m_bMenuPerTemplate) {
        return;
    }
    ForEachTemplateMenu([&](CMultiDocTemplate& multi) {
        // Two templates may use one resource id and still hold different menu handles. Saved state
        // is stored by resource id, so their button sets must agree. Marking the other template as
        // loaded keeps a later read from replacing the set it has just been given.
        if (&multi != owner && multi.m_nIDResource == owner->m_nIDResource) {
            g_menuHash.SaveMenuState(multi.m_hMenuShared, this);
            m_loadedTemplates.insert(&multi);
        }
    });
}

BOOL CRXKMMenuBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString section = RXKMGetRegistryPath(L"RXKMenuBar", lpszProfileName);
    // The program may register its document types only after its frame read the bars.
    m_strStateSection = section;
    m_nStateIndex = nIndex;
    const BOOL wasMaximized = m_bMaximizeMode;
    // The maximised child's buttons come off first, so that they do not end up in the set cached
    // for a menu.
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_bMenuPerTemplate) {
        ForEachTemplateMenu([&](CMultiDocTemplate& multi) {
            LoadMenuSet(section, nIndex, multi.m_hMenuShared, multi.m_nIDResource);
            // A template loaded here is not read again by LoadLateTemplateMenu.
            m_loadedTemplates.insert(&multi);
        });
    }
    if (m_hDefaultMenu != nullptr) {
        LoadMenuSet(section, nIndex, m_hDefaultMenu, 0);
    }
    // The loop has left the last menu loaded on the bar. The shown one comes back from the cache,
    // or from the menu itself when nothing is cached for it.
    if (m_hMenu == nullptr || !g_menuHash.LoadMenuState(m_hMenu, this)) {
        BuildFromMenu(m_hMenu);
    }
    if (wasMaximized) {
        RestoreMaximizeMode(FALSE);
    }
    // The bar's own place and visibility, under its own id.
    CRXKMBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        RelayoutFrame();
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

BOOL CRXKMMenuBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString section = RXKMGetRegistryPath(L"RXKMenuBar", lpszProfileName);
    // The buttons now on the bar are cached and shared first, because the loop below replaces
    // them. Without the sharing, a second template with the same resource id would write its older
    // set over this one.
    if (m_hMenu != nullptr) {
        g_menuHash.SaveMenuState(m_hMenu, this);
        ShareWithSameResource(m_hMenu);
    }
    const BOOL wasMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    auto save = [&](HMENU menu, UINT resId) {
        // The toolbar can save only the buttons it holds, so each set is brought onto the bar
        // first. A menu with nothing cached is skipped and its stored state left as it was.
        if (g_menuHash.LoadMenuState(menu, this)) {
            LoadOriginalItems(resId != 0 ? resId : m_uiDefMenuResId);
            CRXKMToolBar::SaveState(section, nIndex, resId);
        }
    };
    if (m_bMenuPerTemplate) {
        ForEachTemplateMenu(
            [&](CMultiDocTemplate& multi) { save(multi.m_hMenuShared, multi.m_nIDResource); });
    }
    if (m_hDefaultMenu != nullptr) {
        save(m_hDefaultMenu, 0);
    }
    // The shown menu returns to the bar after the last set was written.
    if (m_hMenu != nullptr && !g_menuHash.LoadMenuState(m_hMenu, this)) {
        BuildFromMenu(m_hMenu);
    }
    if (wasMaximized) {
        RestoreMaximizeMode(TRUE);
    }
    // This saves the bar's own state under its own id. The toolbar level is bypassed, as the
    // buttons have already been saved menu by menu.
    return CRXKMBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

void CRXKMMenuBar::ResetAllImages() {
    // The current buttons are cached first so that the reset below covers them too and no change
    // to them is lost.
    if (m_hMenu != nullptr) {
        g_menuHash.SaveMenuState(m_hMenu, this);
    }
    auto reset = [&](HMENU menu) {
        // Each set is loaded, reset and cached again. Menus without a cached set are skipped.
        if (g_menuHash.LoadMenuState(menu, this)) {
            CRXKMToolBar::ResetAllImages();
            g_menuHash.SaveMenuState(menu, this);
        }
    };
    ForEachTemplateMenu([&](CMultiDocTemplate& multi) { reset(multi.m_hMenuShared); });
    if (m_hDefaultMenu != nullptr) {
        reset(m_hDefaultMenu);
    }
    if (m_hMenu != nullptr) {
        g_menuHash.LoadMenuState(m_hMenu, this);
    }
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        RelayoutFrame();
        Invalidate();
        UpdateWindow();
    }
}

CDocTemplate* CRXKMMenuBar::GetActiveTemplate() const {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(GetFrameToLayOut());
    // Each link of the chain may be missing: no MDI frame, no active child or a child without a
    // document. The answer is then null, which RestoreOriginalState takes to mean the default
    // menu.
    CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
    CDocument* document = child != nullptr ? child->GetActiveDocument() : nullptr;
    return document != nullptr ? document->GetDocTemplate() : nullptr;
}

BOOL CRXKMMenuBar::RestoreOriginalState() {
    // The selection is cleared first, since the selected button is about to be deleted.
    SetCustomizeSelection(-1);
    const BOOL wasMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);

    // The old handles go only once nothing refers to them any more: the document windows,
    // the frame and its window menu are handed the new ones first.
    std::vector<HMENU> oldMenus;
    auto reload = [&](HMENU oldMenu, UINT uiResId) -> HMENU {
        HMENU fresh = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId));
        if (fresh == nullptr) {
            // A menu whose resource cannot be loaded keeps its items.
            return nullptr;
        }
        BuildFromMenu(fresh);
        g_menuHash.SaveMenuState(fresh, this);
        if (oldMenu != nullptr) {
            // The cached set goes before the handle is destroyed. Windows may give the same handle
            // value to a later menu, which would then find the old buttons.
            g_menuHash.RemoveMenuState(oldMenu);
            // Templates may share one handle, so it is listed once and destroyed once.
            if (std::find(oldMenus.begin(), oldMenus.end(), oldMenu) == oldMenus.end()) {
                oldMenus.push_back(oldMenu);
            }
            if (oldMenu == m_hMenu) {
                // With m_hMenu cleared, CreateFromMenu does not cache the present buttons under a
                // handle that is about to be destroyed.
                m_hMenu = nullptr;
            }
        }
        return fresh;
    };
    ForEachTemplateMenu([&](CMultiDocTemplate& multi) {
        if (HMENU fresh = reload(multi.m_hMenuShared, multi.m_nIDResource)) {
            multi.m_hMenuShared = fresh;
            // Open document windows hold their own copy of the handle and have to change over
            // together with the template.
            RXKMUpdateChildFrameMenus(&multi);
        }
    });
    if (m_uiDefMenuResId != 0) {
        if (HMENU fresh = reload(m_hDefaultMenu, m_uiDefMenuResId)) {
            m_hDefaultMenu = fresh;
            if (auto* frame = dynamic_cast<CFrameWnd*>(GetFrameToLayOut())) {
                // The default menu handle is kept in three places: here, in the frame and in the
                // toolkit's frame implementation. All of them have to change before the old menu
                // is destroyed.
                frame->m_hMenuDefault = fresh;
            }
            if (auto* mdi = dynamic_cast<CRXKMMDIFrameWnd*>(GetFrameToLayOut())) {
                mdi->GetFrameImpl().SetDefaultMenu(fresh);
            } else if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(GetFrameToLayOut())) {
                sdi->GetFrameImpl().SetDefaultMenu(fresh);
            }
        }
    }
    if (g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->Reset(nullptr);
    }

    // The page is told last, so that nothing on the way saves its menu, which may be gone.
    CRXKMMenuPage* page = m_pMenuPage;
    m_pMenuPage = nullptr;
    CDocTemplate* active = GetActiveTemplate();
    auto* activeMulti = dynamic_cast<CMultiDocTemplate*>(active);
    // The menu for the active document is chosen from the handles just renewed. Without such a
    // document, or with a template that has no shared menu, the default menu is shown.
    HMENU shown = activeMulti != nullptr && activeMulti->m_hMenuShared != nullptr
                      ? activeMulti->m_hMenuShared
                      : m_hDefaultMenu;
    CreateFromMenu(shown, shown == m_hDefaultMenu);
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(GetFrameToLayOut());
        mdi != nullptr && mdi->GetSafeHwnd() != nullptr) {
        // A null menu asks the frame for its default handling, which looks up the current menu
        // again and renews the Window popup.
        mdi->OnUpdateFrameMenu(nullptr);
    }
    if (wasMaximized) {
        RestoreMaximizeMode(FALSE);
    }
    m_pMenuPage = page;
    if (m_pMenuPage != nullptr) {
        // The page is connected again and selects the active template; at this point the handles
        // it meets are the new ones.
        m_pMenuPage->SelectMenuTemplate(active, FALSE);
    }
    // Nothing in the bar, the templates, their windows or the frame uses the old handles by now,
    // so they can be destroyed.
    for (HMENU oldMenu : oldMenus) {
        ::DestroyMenu(oldMenu);
    }
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        RelayoutFrame();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    return TRUE;
}

void RXKMUpdateChildFrameMenus(CDocTemplate* pTemplate) {
    auto* multi = dynamic_cast<CMultiDocTemplate*>(pTemplate);
    // Only templates of the multi-document kind have a shared menu to hand out.
    if (multi == nullptr) {
        return;
    }
    for (POSITION docPos = multi->GetFirstDocPosition(); docPos != nullptr;) {
        CDocument* document = multi->GetNextDoc(docPos);
        for (POSITION viewPos = document->GetFirstViewPosition(); viewPos != nullptr;) {
            CView* view = document->GetNextView(viewPos);
            // The child windows are reached through the views of each document. A frame with
            // several views is simply set more than once to the same values. Views outside an MDI
            // child are passed over.
            if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) {
                child->m_hMenuShared = multi->m_hMenuShared;
                child->m_hAccelTable = multi->m_hAccelTable;
            }
        }
    }
}
