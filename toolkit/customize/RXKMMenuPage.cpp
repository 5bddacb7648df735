/*
 * Switches the frame's menu bar between document types' menus and the default one for editing,
 * resets a menu from its resource, and opens registered context menus in a popup window.
 * OnInitDialog finds the live menu bar, fills the lists and then runs the same handler a user's
 * choice would run. Edits live in the bar or the popup, so they are written to g_menuHash under
 * the menu's handle before another menu takes its place. m_hmenuSelected is the handle being
 * edited, and m_hmenuCurr is the one OnDestroy puts back. Animation and shadow choices stay in
 * members until OnDestroy copies them to CRXKMToolBar.
 */
#include "toolkit/customize/RXKMMenuPage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <set>

IMPLEMENT_DYNAMIC(CRXKMMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMMenuPage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_RXKBARRES_MENU_LIST, &CRXKMMenuPage::OnSelchangeMenuList)
ON_BN_CLICKED(IDC_RXKBARRES_RESET_FRAME_MENU, &CRXKMMenuPage::OnResetFrameMenu)
ON_CBN_SELCHANGE(IDC_RXKBARRES_CONTEXT_MENU_LIST, &CRXKMMenuPage::OnSelchangeContextMenuList)
ON_BN_CLICKED(IDC_RXKBARRES_RESET_CONTEXT_MENU, &CRXKMMenuPage::OnResetContextMenu)
ON_CBN_SELCHANGE(IDC_RXKBARRES_MENU_ANIMATION, &CRXKMMenuPage::OnSelchangeMenuAnimation)
ON_BN_CLICKED(IDC_RXKBARRES_MENU_SHADOWS, &CRXKMMenuPage::OnMenuShadows)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// In the order of the toolkit's animation types.
constexpr LPCWSTR kAnimationNames[] = {L"None", L"Unfold", L"Slide", L"Fade"};

} // namespace

// Passed to Create as it stands until an edited context menu has closed once; SaveContextMenu then
// replaces it with that window's top left corner.
CPoint CRXKMMenuPage::m_ptMenuLastPos(-1, -1);

// The animation and shadow values start from the toolbar's current settings, so a page closed
// without changes writes the same values back.
CRXKMMenuPage::CRXKMMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_RXKBARRES_PROPPAGE_MENU),
      m_iMenuAnimationType(CRXKMToolBar::m_AnimationType),
      m_bMenuShadows(CRXKMToolBar::m_bMenuShadows), m_bAutoSet(bAutoSet),
      m_pParentFrame(pParentFrame) {}

CRXKMMenuPage::~CRXKMMenuPage() = default;

// Runs both ways: UpdateData() reads the controls into the members, and UpdateData(FALSE) writes
// the members out.
void CRXKMMenuPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_MENU_ANIMATION, m_wndMenuAnimations);
    DDX_Control(pDX, IDC_RXKBARRES_MENU_SHADOWS, m_wndMenuShadows);
    DDX_Control(pDX, IDC_RXKBARRES_CONTEXT_FRAME, m_wndContextFrame);
    DDX_Control(pDX, IDC_RXKBARRES_CONTEXT_HINT, m_wndContextHint);
    DDX_Control(pDX, IDC_RXKBARRES_RESET_CONTEXT_MENU, m_wndResetContextButton);
    DDX_Control(pDX, IDC_RXKBARRES_CONTEXT_MENU_CAPTION, m_wndContextMenuCaption);
    DDX_Control(pDX, IDC_RXKBARRES_CONTEXT_MENU_LIST, m_wndContextMenus);
    DDX_Control(pDX, IDC_RXKBARRES_MENU_ICON, m_wndIcon);
    DDX_Control(pDX, IDC_RXKBARRES_MENU_LIST, m_wndMenuesList);
    DDX_Control(pDX, IDC_RXKBARRES_RESET_FRAME_MENU, m_wndResetMenuButton);
    DDX_Text(pDX, IDC_RXKBARRES_MENU_DESCRIPTION, m_strMenuDescr);
    // On reading, the two names receive the text of the chosen rows. m_strContextMenuName is then
    // the key given to GetMenuByName, so handlers call UpdateData before they look a menu up.
    DDX_CBString(pDX, IDC_RXKBARRES_CONTEXT_MENU_LIST, m_strContextMenuName);
    DDX_CBString(pDX, IDC_RXKBARRES_MENU_LIST, m_strMenuName);
    DDX_CBIndex(pDX, IDC_RXKBARRES_MENU_ANIMATION, m_iMenuAnimationType);
    DDX_Check(pDX, IDC_RXKBARRES_MENU_SHADOWS, m_bMenuShadows);
}

// Disabled as well as hidden, because a hidden control can still be reached through its mnemonic
// key.
void CRXKMMenuPage::Withdraw(CWnd& wnd) {
    wnd.ShowWindow(SW_HIDE);
    wnd.EnableWindow(FALSE);
}

BOOL CRXKMMenuPage::OnInitDialog() {
    // The animation names must be there before the index is put into the box.
    for (LPCWSTR name : kAnimationNames) {
        // Sent by control id because m_wndMenuAnimations is not attached until the base
        // OnInitDialog has run DoDataExchange.
        SendDlgItemMessage(IDC_RXKBARRES_MENU_ANIMATION, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(name));
    }
    CPropertyPage::OnInitDialog();

    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        auto* menuBar = dynamic_cast<CRXKMMenuBar*>(bar);
        // A bar counts only if its handle maps back to this very object. A bar without a window
        // has a null handle, which maps to nothing, so it is passed over.
        if (menuBar != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar) {
            m_pMenuBar = menuBar;
            break;
        }
    }

    if (m_pMenuBar != nullptr) {
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetMenu();
        m_pMenuBar->SetCustomizeSelection(-1);
        // The bar's state is stored before anything can replace its contents, so the starting menu
        // can be shown again later from its handle.
        g_menuHash.SaveMenuState(m_hmenuCurr, m_pMenuBar);

        int chosen = -1;
        if (m_bAutoSet) {
            // Document types sharing a resource id get one row. With ids 130, 130 and 131, the
            // second insert reports a duplicate and two rows result. A type without a shared menu
            // is skipped before the insert, so it does not use up its id.
            std::set<UINT> listed;
            CWinApp* app = AfxGetApp();
            for (POSITION pos = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr;
                 pos != nullptr;) {
                auto* docTemplate = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(pos));
                if (docTemplate == nullptr || docTemplate->m_hMenuShared == nullptr ||
                    !listed.insert(docTemplate->m_nIDResource).second) {
                    continue;
                }
                CString name;
                docTemplate->GetDocString(name, CDocTemplate::fileNewName);
                const int item = m_wndMenuesList.AddString(name);
                // The row carries the template pointer itself; the selection and reset handlers
                // cast it back, and SelectMenuTemplate compares against it.
                m_wndMenuesList.SetItemDataPtr(item, docTemplate);
                if (docTemplate->m_hMenuShared == m_hmenuCurr) {
                    chosen = item;
                }
            }
        }
        CString defaultName;
        defaultName.LoadString(IDS_RXKBARRES_DEFAULT_MENU);
        const int defaultItem = m_wndMenuesList.AddString(defaultName);
        // Zero data marks the default menu's row. The handlers read it back as a null template,
        // and SelectMenuTemplate finds this row when it is given null.
        m_wndMenuesList.SetItemData(defaultItem, 0);
        // No listed type owns the menu now on the bar, or the types were not listed at all, so the
        // default row is taken.
        if (chosen < 0) {
            chosen = defaultItem;
            m_bIsDefaultMDIMenu = TRUE;
        }
        m_wndMenuesList.SetCurSel(chosen);
        // Set before the call so that the handler first stores the bar's present items under this
        // handle, then builds the bar for the chosen row.
        m_hmenuSelected = m_hmenuCurr;
        OnSelchangeMenuList();
    } else {
        // Without a menu bar there is nothing to switch or reset, but the context menu and
        // appearance settings below still work.
        m_wndMenuesList.EnableWindow(FALSE);
        m_wndResetMenuButton.EnableWindow(FALSE);
        m_strMenuDescr.LoadString(IDS_RXKBARRES_CANNOT_CUSTOMIZE_MENUS);
        UpdateData(FALSE);
    }

    CString none;
    none.LoadString(IDS_RXKBARRES_NO_CONTEXT_MENU);
    m_wndContextMenus.AddString(none);
    m_wndContextMenus.SetCurSel(0);
    m_wndResetContextButton.EnableWindow(FALSE);
    if (CRXKMContextMenuManager* manager = RXKMGetContextMenuManager()) {
        CStringList names;
        manager->GetMenuNames(names);
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
            m_wndContextMenus.AddString(names.GetNext(pos));
        }
        // The "no menu" row is already counted, so two registered menus give a count of 3 and an
        // empty manager gives 1, which disables the box and its caption.
        const BOOL any = m_wndContextMenus.GetCount() > 1;
        m_wndContextMenuCaption.EnableWindow(any);
        m_wndContextMenus.EnableWindow(any);
    } else {
        for (CWnd* wnd :
             {static_cast<CWnd*>(&m_wndContextMenuCaption), static_cast<CWnd*>(&m_wndContextMenus),
              static_cast<CWnd*>(&m_wndContextHint), static_cast<CWnd*>(&m_wndContextFrame),
              static_cast<CWnd*>(&m_wndResetContextButton)}) {
            Withdraw(*wnd);
        }
    }

    auto* sheet = DYNAMIC_DOWNCAST(CRXKMToolbarCustomize, GetParent());
    // Outside a CRXKMToolbarCustomize sheet the flags are 0, so both the shadow and the animation
    // controls are withdrawn.
    const UINT flags = sheet != nullptr ? sheet->GetFlags() : 0;
    if ((flags & CRXKMToolbarCustomize::kMenuShadows) == 0) {
        Withdraw(m_wndMenuShadows);
    }
    if ((flags & CRXKMToolbarCustomize::kMenuAnimations) == 0) {
        Withdraw(m_wndMenuAnimations);
        if (CWnd* label = GetDlgItem(IDC_RXKBARRES_MENU_ANIMATION_LABEL)) {
            Withdraw(*label);
        }
    }
    return TRUE;
}

// Needs a menu bar, and the bar must still hold the items of m_hmenuSelected: they are stored
// under that handle. Callers therefore save before CreateFromMenu, never after it.
void CRXKMMenuPage::SaveSelectedMenu() {
    m_pMenuBar->SetCustomizeSelection(-1);
    g_menuHash.SaveMenuState(m_hmenuSelected, m_pMenuBar);
}

void CRXKMMenuPage::OnSelchangeMenuList() {
    UpdateData();
    if (m_pMenuBar == nullptr) {
        return;
    }
    // A null handle means there is nothing to store. SelectMenuTemplate relies on this when the
    // shown menu must be dropped unsaved.
    if (m_hmenuSelected != nullptr) {
        SaveSelectedMenu();
    }
    const int selected = m_wndMenuesList.GetCurSel();
    // With no row chosen the page lets go of its menu, so a later call or OnDestroy does not store
    // the bar's items under an old handle.
    if (selected == CB_ERR) {
        m_strMenuDescr.Empty();
        SetDlgItemText(IDC_RXKBARRES_MENU_DESCRIPTION, m_strMenuDescr);
        m_wndIcon.SetIcon(nullptr);
        m_hmenuSelected = nullptr;
        return;
    }
    auto* docTemplate = static_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(selected));
    HMENU menu = nullptr;
    HICON icon = nullptr;
    if (docTemplate != nullptr) {
        docTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(docTemplate->m_nIDResource));
        // A type without an icon of its own gets the system's application icon. LoadIconW hands
        // out shared icons, so none of them is destroyed here.
        if (icon == nullptr) {
            icon = ::LoadIconW(nullptr, IDI_APPLICATION);
        }
        menu = docTemplate->m_hMenuShared;
    } else {
        m_strMenuDescr.LoadString(IDS_RXKBARRES_DEFAULT_MENU_DESCRIPTION);
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != nullptr) {
            icon = reinterpret_cast<HICON>(::GetClassLongPtrW(main->GetSafeHwnd(), GCLP_HICON));
        }
        menu = m_pMenuBar->GetDefaultMenu();
    }
    // FALSE even for the default menu: this file passes TRUE when the default menu is reset, or
    // put back as the page ends.
    m_pMenuBar->CreateFromMenu(menu, FALSE);
    m_wndIcon.SetIcon(icon);
    m_hmenuSelected = menu;
    // Only the description: putting the names back would choose by prefix.
    SetDlgItemText(IDC_RXKBARRES_MENU_DESCRIPTION, m_strMenuDescr);
}

BOOL CRXKMMenuPage::SelectMenuTemplate(CDocTemplate* pTemplate, BOOL bSaveSelMenu) {
    // Also covers calls made before the dialog's controls exist or after they are gone.
    if (m_pMenuBar == nullptr || m_wndMenuesList.GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    int found = -1;
    for (int i = 0; i < m_wndMenuesList.GetCount(); ++i) {
        // Compared by pointer. A type whose resource id was already listed by another type has no
        // row of its own and counts as not found.
        if (m_wndMenuesList.GetItemDataPtr(i) == pTemplate) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        // The bar shows that type's menu by itself: the page's menu is put away first, and
        // that type's menu is the one to leave when the page ends.
        if (m_hmenuSelected != nullptr && bSaveSelMenu) {
            SaveSelectedMenu();
        }
        m_hmenuSelected = nullptr;
        m_wndMenuesList.SetCurSel(-1);
        m_strMenuName.Empty();
        m_strMenuDescr.Empty();
        SetDlgItemText(IDC_RXKBARRES_MENU_DESCRIPTION, m_strMenuDescr);
        m_wndIcon.SetIcon(nullptr);
        // A null or non-MDI template leaves m_hmenuCurr as it was.
        if (auto* docTemplate = dynamic_cast<CMultiDocTemplate*>(pTemplate)) {
            m_hmenuCurr = docTemplate->m_hMenuShared;
        }
        return FALSE;
    }
    // Cleared so that OnSelchangeMenuList skips its save; otherwise the bar's items would be
    // stored under a handle that may no longer exist.
    if (!bSaveSelMenu) {
        m_hmenuSelected = nullptr;
    }
    m_wndMenuesList.SetCurSel(found);
    // Called directly because SetCurSel does not send a selection change notification.
    OnSelchangeMenuList();
    // The newly active type's menu is what the frame shows once the page ends.
    m_hmenuCurr = m_pMenuBar->GetMenu();
    return TRUE;
}

BOOL CRXKMMenuPage::ConfirmReset(const CString& strName) const {
    CString format;
    format.LoadString(IDS_RXKBARRES_RESET_MENU);
    CString question;
    question.Format(format, strName.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The frame answers the message synchronously; nonzero asks for a new layout. Without a frame
// window the answer is FALSE.
BOOL CRXKMMenuPage::NotifyMenuReset(UINT uiResId) const {
    return m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr &&
           m_pParentFrame->SendMessage(RXKTOOLBAR_RESETMENU, uiResId) != 0;
}

// Loads the fresh menu first, moves every holder this page knows of to the new handle, and
// destroys the old one last. A refused question or a failed load returns with the old menu
// untouched.
void CRXKMMenuPage::OnResetFrameMenu() {
    if (m_pMenuBar == nullptr) {
        return;
    }
    UpdateData();
    const int selected = m_wndMenuesList.GetCurSel();
    if (selected < 0) {
        return;
    }
    CString name;
    m_wndMenuesList.GetLBText(selected, name);
    if (!ConfirmReset(name)) {
        return;
    }
    auto* docTemplate = static_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(selected));
    HMENU oldMenu = nullptr;
    HMENU newMenu = nullptr;
    if (docTemplate != nullptr) {
        newMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(docTemplate->m_nIDResource));
        if (newMenu == nullptr) {
            return;
        }
        // The old handle is kept aside before the template is switched, since it is needed for the
        // comparison with m_hmenuCurr and for the final destruction.
        oldMenu = docTemplate->m_hMenuShared;
        docTemplate->m_hMenuShared = newMenu;
        m_pMenuBar->CreateFromMenu(newMenu, FALSE);
        RXKMUpdateChildFrameMenus(docTemplate);
        if (NotifyMenuReset(docTemplate->m_nIDResource)) {
            m_pMenuBar->AdjustLayout();
        }
    } else {
        const UINT resId = m_pMenuBar->GetDefaultMenuResId();
        newMenu =
            resId != 0 ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resId)) : nullptr;
        if (newMenu == nullptr) {
            return;
        }
        // Read before CreateFromMenu gets the new menu as the default; asking afterwards could
        // give the new handle, and the old one would be lost.
        oldMenu = m_pMenuBar->GetDefaultMenu();
        m_pMenuBar->CreateFromMenu(newMenu, TRUE);
        if (NotifyMenuReset(resId)) {
            m_pMenuBar->AdjustLayout();
        }
        if (m_pParentFrame != nullptr) {
            m_pParentFrame->m_hMenuDefault = newMenu;
        }
    }
    g_menuHash.SaveMenuState(newMenu, m_pMenuBar);
    // The old handle is destroyed below: nothing may keep it.
    if (oldMenu == m_hmenuCurr) {
        m_hmenuCurr = newMenu;
    }
    m_hmenuSelected = newMenu;

    if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr) {
        // The frame takes the menu it shows once the page ends; the bar keeps showing the
        // menu just reset.
        m_pMenuBar->SetMenuPage(nullptr);
        // The two menus can differ: if the page began on type A's menu and type B's was reset, the
        // frame receives A's menu and the next lines bring B's back onto the bar.
        m_pParentFrame->OnUpdateFrameMenu(m_hmenuCurr);
        m_pMenuBar->SetMenuPage(this);
        m_pMenuBar->CreateFromMenu(newMenu, FALSE);
    }
    if (oldMenu != nullptr && oldMenu != newMenu) {
        // The stored state goes before the handle does. The system may reuse a handle value, and a
        // later menu could then be given this one's old items.
        g_menuHash.RemoveMenuState(oldMenu);
        ::DestroyMenu(oldMenu);
    }
    m_pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Needs an open popup whose window still exists, since both its position and its menu bar are
// read.
void CRXKMMenuPage::SaveContextMenu() {
    CRect rect;
    m_pContextMenu->GetWindowRect(rect);
    m_ptMenuLastPos = rect.TopLeft();
    g_menuHash.SaveMenuState(m_hContextMenu, m_pContextMenu->GetMenuBar());
}

// Used when the page itself ends the edit; CloseContextMenu below handles a popup that closes on
// its own.
void CRXKMMenuPage::CloseEditedContextMenu() {
    if (m_pContextMenu == nullptr) {
        return;
    }
    SaveContextMenu();
    // Forgotten first: its window's end must not reset the choice being made.
    CRXKMPopupMenu* menu = m_pContextMenu;
    // With the member null, a CloseContextMenu call arriving during DestroyWindow returns at once,
    // so the list keeps the user's new choice.
    m_pContextMenu = nullptr;
    menu->DestroyWindow();
}

// A call for a popup other than the edited one is ignored. For the edited one the list falls back
// to row 0, matching the fact that nothing is open.
void CRXKMMenuPage::CloseContextMenu(CRXKMPopupMenu* pMenu) {
    if (m_pContextMenu == nullptr || pMenu != m_pContextMenu) {
        return;
    }
    SaveContextMenu();
    m_pContextMenu = nullptr;
    m_hContextMenu = nullptr;
    // The list's window may already be gone while the page is closing.
    if (m_wndContextMenus.GetSafeHwnd() != nullptr) {
        m_wndContextMenus.SetCurSel(0);
        m_wndResetContextButton.EnableWindow(FALSE);
    }
    m_uiContextMenuResId = 0;
}

void CRXKMMenuPage::OnSelchangeContextMenuList() {
    m_wndResetContextButton.EnableWindow(FALSE);
    CloseEditedContextMenu();
    // Row 0 is "no menu" and CB_ERR is -1, so both end here with the previous popup closed and the
    // reset button disabled.
    if (m_wndContextMenus.GetCurSel() <= 0) {
        return;
    }
    UpdateData();
    CRXKMContextMenuManager* manager = RXKMGetContextMenuManager();
    UINT menuId = 0;
    HMENU menu =
        manager != nullptr ? manager->GetMenuByName(m_strContextMenuName, &menuId) : nullptr;
    if (menu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The items to edit are in the first submenu; the menu returned by the manager is just its
    // container.
    HMENU popupMenu = ::GetSubMenu(menu, 0);
    CFrameWnd* owner = m_pParentFrame != nullptr ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    auto* popup = new CRXKMPopupMenu(this, m_strContextMenuName);
    // The menu belongs to the manager.
    popup->m_bAutoDestroy = FALSE;
    if (popupMenu == nullptr ||
        !popup->Create(owner != nullptr ? owner : m_pParentFrame, m_ptMenuLastPos.x,
                       m_ptMenuLastPos.y, popupMenu, FALSE, FALSE)) {
        if (popupMenu == nullptr) {
            delete popup;
        }
        AfxMessageBox(L"Can't create context menu!");
        return;
    }
    // The members are set after Create has succeeded, so a failed attempt leaves no popup recorded
    // and the reset button stays disabled.
    m_pContextMenu = popup;
    m_hContextMenu = popupMenu;
    m_uiContextMenuResId = menuId;
    m_wndResetContextButton.EnableWindow(TRUE);
}

void CRXKMMenuPage::OnResetContextMenu() {
    UpdateData();
    if (m_pContextMenu == nullptr || !ConfirmReset(m_strContextMenuName)) {
        return;
    }
    CRXKMContextMenuManager* manager = RXKMGetContextMenuManager();
    UINT menuId = 0;
    HMENU menu =
        manager != nullptr ? manager->GetMenuByName(m_strContextMenuName, &menuId) : nullptr;
    if (menu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    m_pContextMenu->GetMenuBar()->ImportFromMenu(::GetSubMenu(menu, 0), TRUE);
    // Sent while the popup is still open, because the message carries its pointer and the
    // reopening below destroys that object.
    if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr) {
        m_pParentFrame->SendMessage(RXKTOOLBAR_RESETCONTEXTMENU, menuId,
                                    reinterpret_cast<LPARAM>(m_pContextMenu));
    }
    // Reopened from the items just reset.
    OnSelchangeContextMenuList();
    // This is a different object from the one above, or null if reopening failed.
    if (m_pContextMenu != nullptr) {
        m_pContextMenu->RecalcLayoutOnScreen();
        m_pContextMenu->RedrawWindow(nullptr, nullptr,
                                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// CB_ERR (-1) may be stored here; OnDestroy skips negative values and keeps the toolbar's current
// animation.
void CRXKMMenuPage::OnSelchangeMenuAnimation() {
    m_iMenuAnimationType = m_wndMenuAnimations.GetCurSel();
}

void CRXKMMenuPage::OnMenuShadows() {
    m_bMenuShadows = m_wndMenuShadows.GetCheck() == BST_CHECKED;
}

void CRXKMMenuPage::OnDestroy() {
    // The values were taken as the user changed them: the drop lists of the boxes may be
    // gone by now, with their selections.
    if (m_iMenuAnimationType >= 0) {
        CRXKMToolBar::m_AnimationType = m_iMenuAnimationType;
    }
    if (m_pMenuBar != nullptr) {
        // The bar forgets the page before its menu is rebuilt, so it no longer refers to a page
        // that is ending.
        m_pMenuBar->SetMenuPage(nullptr);
        // Null after SelectMenuTemplate met an unlisted type: the bar already shows that type's
        // menu and is left alone.
        if (m_hmenuSelected != nullptr) {
            SaveSelectedMenu();
            // The last edits were stored on the line before, so the starting menu can now take
            // over the bar. It is flagged as the default when its handle is the bar's default
            // menu.
            m_pMenuBar->CreateFromMenu(m_hmenuCurr, m_hmenuCurr == m_pMenuBar->GetDefaultMenu());
        }
    }
    // Done before the base class handler, so the popup's place and items are stored while the page
    // is still in working order.
    CloseEditedContextMenu();
    CRXKMToolBar::m_bMenuShadows = m_bMenuShadows;
    CPropertyPage::OnDestroy();
}
