/*
 * Runs a popup menu as a window of its own: a mini frame around a menu bar that it fills from an
 * HMENU, places on the screen, animates, shades and closes. Create records the position and menu,
 * window creation then fills, activates and lays out the bar through OnCreate, and Create ends by
 * starting the animation and copying the screen for the shadow. Menus form a chain through the
 * button that opened each one, whose parent window is the opener's bar. Closing walks that chain
 * upwards, with m_bAutoDestroyParent deciding whether the parents go too. Outside Create the
 * object deletes itself with its window, so code that closes a menu must not touch it afterwards.
 */
#include "toolkit/bars/RXKMPopupMenu.h"

#include "toolkit/bars/RXKMFrameWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/WinApp.h"
#include "platform/base/ProcessClock.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMDibSection.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenuPlacement.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMDlgImpl.h"
#include "toolkit/customize/RXKMMenuPage.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>
#include <initializer_list>

IMPLEMENT_DYNCREATE(CRXKMPopupMenu, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMPopupMenu, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_ACTIVATEAPP()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CRXKMPopupMenu* CRXKMPopupMenu::m_pActivePopupMenu = nullptr;
// Milliseconds between animation ticks. OnTimer also divides the elapsed time by it, so it must
// not be zero.
int CRXKMPopupMenu::m_AnimationSpeed = 30;

namespace {

// Ids that OnTimer tells apart; a timer with another id goes on to the base class.
constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT_PTR kScrollTimer = 2;
// Milliseconds between two rows scrolled while the cursor rests on a scroll button.
constexpr UINT kScrollDelay = 80;
// Pixels kept for the bevel on each side of the body. Sizing, bar placement, painting and hit
// testing all deflate by it, so they stay in step through this one constant.
constexpr int kBorder = 2;
// The strip a menu is torn off by: its height and what it adds to the menu's.
constexpr int kTearOffStrip = 8;
// The strip plus the gap under it: without a strip the bar starts at y = 2, with one it starts at
// 2 + 8 + 2 = 12, which is 10 more. It must change together with the strip and the border.
constexpr int kTearOffHeight = 10;
// What a bar torn off a menu is created with (child, visible, top, gripper, 3D border, hidden
// in place).
constexpr DWORD kTearOffBarWindowStyle = 0x50402808;

int ScreenBitsPerPixel() {
    return RXKMGetGlobalData().bitsPerPixel;
}

// Copies a rectangle of the screen into a new bitmap of its size.
void CopyScreen(const CRect& rect, CBitmap& bitmap) {
    // Dropped first, so that an empty rectangle or a failure below leaves the bitmap without a
    // handle, which BlitBitmap takes as nothing to draw.
    bitmap.DeleteObject();
    if (rect.IsRectEmpty()) {
        return;
    }
    DWORD* bits = nullptr;
    HBITMAP copy = RXKMCreateDibSection32(rect.Width(), rect.Height(), &bits);
    HDC memory = ::CreateCompatibleDC(nullptr);
    if (copy == nullptr || memory == nullptr) {
        if (copy != nullptr) {
            ::DeleteObject(copy);
        }
        if (memory != nullptr) {
            ::DeleteDC(memory);
        }
        return;
    }
    HGDIOBJ old = ::SelectObject(memory, copy);
    // A screen context of the rectangle alone: only that much is composed and copied.
    HRGN area = ::CreateRectRgnIndirect(&rect);
    HDC screen = ::GetDCEx(nullptr, area, DCX_INTERSECTRGN);
    ::DeleteObject(area);
    if (screen != nullptr) {
        ::BitBlt(memory, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    // The bitmap object owns the handle from here on, so this path does not delete it as the
    // failure path above does.
    bitmap.Attach(copy);
}

// Draws part of a bitmap at a point of the target.
void BlitBitmap(CDC* pDC, CBitmap& bitmap, const CRect& target, CPoint source) {
    // A picture that could not be copied is skipped here, which spares the painting code a test
    // before each call.
    if (bitmap.GetSafeHandle() == nullptr || target.IsRectEmpty()) {
        return;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) {
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    pDC->BitBlt(target.left, target.top, target.Width(), target.Height(), &memory, source.x,
                source.y, SRCCOPY);
    // The bitmap must leave the memory context before that context goes: it lives on in the menu,
    // and GDI lets it be selected into one context at a time.
    memory.SelectObject(old);
}

} // namespace

CRXKMPopupMenu::CRXKMPopupMenu() {
    CRXKMMenuImages::Load();
    // Two pixels above and two below the arrow, which DrawMenu centres in the button: a glyph 9
    // high gives a button 13 high.
    m_iScrollBtnHeight = CRXKMMenuImages::GetSize().cy + 4;
    if (CRXKMToolBar::m_AnimationType == FADE && ScreenBitsPerPixel() <= 8) {
        // No blending on a palette screen, for the rest of the run.
        CRXKMToolBar::m_AnimationType = NO_ANIMATION;
    }
    m_bAnimationIsDone = CRXKMToolBar::m_AnimationType == NO_ANIMATION;
    // A shadow size above zero is what layout, painting and screen copying test later, so leaving
    // it alone here switches all of them off for this menu.
    if (CRXKMToolBar::m_bMenuShadows && !CRXKMToolBar::IsCustomizeMode() &&
        ScreenBitsPerPixel() > 8) {
        m_iShadowSize = CRXKMVisualManager::GetInstance()->GetMenuShadowDepth();
    }
}

// Goes through the default constructor first, so the images and the scroll button height are set
// up as for any menu. The page kept here is told by OnDestroy when the menu goes.
CRXKMPopupMenu::CRXKMPopupMenu(CRXKMMenuPage* pCustPage, LPCWSTR lpszTitle) : CRXKMPopupMenu() {
    m_pMenuCustomizationPage = pCustPage;
    m_strCaption = lpszTitle != nullptr ? lpszTitle : L"";
    // Edited while customising: it never animates and casts no shadow.
    m_iShadowSize = 0;
}

CRXKMPopupMenu::~CRXKMPopupMenu() {
    // The static pointer outlives the object, so it is cleared here as well as in OnDestroy, which
    // does not run for a menu whose window never came up.
    if (m_pActivePopupMenu == this) {
        m_pActivePopupMenu = nullptr;
    }
    // OnDestroy clears the button link, so this matters for a menu deleted without having had a
    // window. The button must not keep a pointer to it.
    if (m_pParentBtn != nullptr && m_pParentBtn->GetPopupMenu() == this) {
        m_pParentBtn->OnPopupMenuClosed();
    }
}

BOOL CRXKMPopupMenu::PreCreateWindow(CREATESTRUCTW& cs) {
    // Saves the screen under it, an arrow cursor, the face colour.
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (className == nullptr) {
        return FALSE;
    }
    cs.lpszClass = className;
    return TRUE;
}

// The object ends with its window. After DestroyWindow, or a WM_CLOSE that was sent rather than
// posted, no member may be touched.
void CRXKMPopupMenu::PostNcDestroy() {
    // A window that failed to open is deleted by Create, which still uses the object.
    if (m_bInCreate) {
        return;
    }
    delete this;
}

// The object must come from new. When this returns FALSE it has already been deleted, so the
// caller must drop its pointer. Passing -1 for both x and y asks for a default place near the
// parent window.
BOOL CRXKMPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked,
                            BOOL bOwnMessage) {
    CRXKMMenuSound::Request(CRXKMMenuSound::MenuPopup);
    // Five pixels inside the parent's client corner: a client area starting at (100, 200) on the
    // screen opens the menu at (105, 205). Without a parent window it opens at (0, 0).
    if (x == -1 && y == -1) {
        CPoint corner(0, 0);
        if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
            pWndParent->ClientToScreen(&corner);
            corner.Offset(5, 5);
        }
        x = corner.x;
        y = corner.y;
    }
    m_ptLocation = CPoint(x, y);
    // The layout overwrites m_ptLocation with the corner it settles on. ShowAllCommands needs the
    // point first asked for, to place the longer menu afresh.
    m_ptLocationInitial = m_ptLocation;
    m_hMenu = hMenu;
    m_bLocked = bLocked;
    CRXKMPopupMenu* parent = GetParentPopupMenu();
    if (parent != nullptr) {
        m_bTrackMode = parent->m_bTrackMode;
    }
    // The window that receives the commands is passed down the chain, so a submenu reports to the
    // same one as its parent. When it is null, PostCommand does nothing and OnCmdMsg goes straight
    // to the base class.
    m_pMessageWnd =
        bOwnMessage ? pWndParent : (parent != nullptr ? parent->m_pMessageWnd : nullptr);
    GetMenuBar()->m_bTrackMode = m_bTrackMode;

    CWnd* owner = nullptr;
    // Tries the parent's owner, then its parent, then the window itself, so a valid parent window
    // always yields some candidate.
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
        owner =
            pWndParent->GetOwner() != nullptr ? pWndParent->GetOwner() : pWndParent->GetParent();
        if (owner == nullptr) {
            owner = pWndParent;
        }
        // A menu is owned by a window that is not a child.
        if ((owner->GetStyle() & WS_CHILD) != 0) {
            owner = owner->GetTopLevelParent();
        }
    }
    // Set before the window is created, because OnCreate runs inside that call and hands it to the
    // bar as its owner.
    m_pWndOwnerHint = pWndParent;
    // Settled before creation, since OnCreate reads m_bAnimationIsDone to decide whether the bar
    // starts visible. The animation begins at the size of one menu row.
    if (CRXKMToolBar::m_AnimationType != NO_ANIMATION && !CRXKMToolBar::IsCustomizeMode() &&
        !IsCustomizePane()) {
        const CSize row = CRXKMPopupMenuBar::GetMenuRowSize();
        m_AnimSize = row;
        m_dwLastAnimTime = ::GetTickCount();
        m_bAnimationIsDone = FALSE;
    } else {
        m_bAnimationIsDone = TRUE;
    }

    // While this is set, PostNcDestroy leaves the object alone and a refused activation does not
    // close the menu, so this method alone decides when to delete it.
    m_bInCreate = TRUE;
    // A transient tool window that never activates: the display shows it as a popup that
    // takes no focus from the frame.
    const BOOL created =
        IsCustomizePane()
            ? CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, nullptr, m_strCaption,
                                      WS_POPUPWINDOW | WS_DLGFRAME,
                                      CRect(m_ptLocation, CSize(0, 0)), owner, 0)
            : CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, nullptr, L"", WS_POPUP,
                                      CRect(m_ptLocation, CSize(0, 0)), owner, 0);
    m_bInCreate = FALSE;
    // Opened from a bar's button rather than over a view or from another menu: the display
    // shows it as dropped from that bar.
    if (created && GetSafeHwnd() != nullptr && GetParentBar() != nullptr && !IsSubMenu()) {
        platform::user::SetWindowType(GetSafeHwnd(), platform::backend::WindowType::DropdownMenu);
    }
    // CreateEx can succeed and the menu still be unusable: OnCreate reports a failed fill through
    // m_bFillFailed and lets the window come up.
    if (!created || m_bFillFailed || GetSafeHwnd() == nullptr) {
        if (GetSafeHwnd() != nullptr) {
            // A submenu that fails to open must not take the parent menu down with it in
            // OnDestroy.
            m_bAutoDestroyParent = FALSE;
            // Set again so that PostNcDestroy does not delete the object during DestroyWindow; the
            // delete below would otherwise be a second one.
            m_bInCreate = TRUE;
            DestroyWindow();
        }
        delete this;
        return FALSE;
    }
    if (!m_bAnimationIsDone) {
        if (CRXKMToolBar::m_AnimationType == SLIDE) {
            // A slide shows the full width from the start and grows in height. The width is known
            // only now, after the layout done inside OnCreate.
            m_AnimSize.cx = m_FinalSize.cx + m_iShadowSize;
        }
        SetTimer(kAnimationTimer, static_cast<UINT>(m_AnimationSpeed), nullptr);
    }
    // Must run after the layout has sized the window and before the window is shown, or the copy
    // of the screen would hold the menu itself.
    CheckShadow();
    if (!m_bAnimationIsDone && CRXKMToolBar::m_AnimationType == FADE && m_iShadowSize == 0) {
        m_AnimSize = m_FinalSize;
    }
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CRXKMToolBar::IsCustomizeMode()) {
        GetMenuBar()->RedrawWindow();
    }
    return TRUE;
}

// Builds the bar inside the frame and fills it. A failure after the base class has succeeded is
// flagged and 0 is returned, so that Create can take the finished window down in its own way.
int CRXKMPopupMenu::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // Laid out by the menu, but read and drawn as a horizontal bar: the regular font.
    DWORD style = WS_CHILD | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
    // During an animation the bar stays hidden and its picture is painted into the animation
    // bitmap instead; StopAnimation shows the real one.
    if (m_bAnimationIsDone) {
        style |= WS_VISIBLE;
    }
    if (!GetMenuBar()->Create(this, style, AFX_IDW_TOOLBAR)) {
        m_bFillFailed = TRUE;
        return 0;
    }
    GetMenuBar()->SetOwner(m_pWndOwnerHint);
    if (!FillAndActivate()) {
        m_bFillFailed = TRUE;
    }
    return 0;
}

// Fills the bar, makes the menu the current one and lays it out, in that order. ShowAllCommands
// calls it again on a live window. With no menu handle the import is skipped and the bar keeps the
// items it has; FALSE means the import failed or the frame refused the menu.
BOOL CRXKMPopupMenu::FillAndActivate() {
    const BOOL customize = CRXKMToolBar::IsCustomizeMode();
    if (m_hMenu != nullptr) {
        BOOL filled = FALSE;
        // A menu opened by a button is always read from its handle. A free one first tries the
        // state stored for that handle and reads the handle itself if there is none.
        if (m_pParentBtn != nullptr) {
            filled = GetMenuBar()->ImportFromMenu(m_hMenu, FALSE);
        } else {
            filled = g_menuHash.LoadMenuState(m_hMenu, GetMenuBar()) ||
                     GetMenuBar()->ImportFromMenu(m_hMenu, TRUE);
        }
        if (!filled) {
            return FALSE;
        }
    }
    CWinApp* app = AfxGetApp();
    if (!customize && app != nullptr && app->m_pRecentFileList != nullptr) {
        GetMenuBar()->InsertRecentFiles(*app->m_pRecentFileList);
    }
    // The bar's owner becomes a frame where one can be found: the present owner if it is a frame,
    // otherwise the parent frame of this window.
    CWnd* owner = GetMenuBar()->GetOwner();
    CFrameWnd* frame =
        owner != nullptr && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : nullptr;
    if (frame == nullptr) {
        frame = RXKMGetParentFrame(this);
    }
    if (frame != nullptr) {
        GetMenuBar()->SetOwner(frame);
    }
    // Comes before the layout because activation may append the show-all item, which the size of
    // the menu has to count.
    if (!ActivatePopupMenu(RXKMGetTopLevelFrame(this), this)) {
        return FALSE;
    }
    RecalcLayoutOnScreen();
    return TRUE;
}

// Makes a menu the current one, or none when given null. A toolkit frame is asked and can refuse;
// with any other frame, or without one, the static pointer is set directly. On a refusal the menu
// may already be closed and deleted when this returns FALSE.
BOOL CRXKMPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CRXKMPopupMenu* pPopupMenu) {
    // A dialog has no frame to route the menu's keys and clicks: it watches them itself.
    if (pPopupMenu != nullptr) {
        CRXKMDlgImpl::SetActiveMenuOf(pPopupMenu->GetMessageWnd(), pPopupMenu);
    }
    if (pTopFrame != nullptr) {
        BOOL accepted = TRUE;
        if (auto* mdi = dynamic_cast<CRXKMMDIFrameWnd*>(pTopFrame)) {
            accepted = mdi->AcceptPopupMenu(pPopupMenu);
        } else if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(pTopFrame)) {
            accepted = sdi->AcceptPopupMenu(pPopupMenu);
        } else {
            m_pActivePopupMenu = pPopupMenu;
        }
        if (!accepted) {
            // A menu already on its way out is not closed a second time, and one still being
            // created is left to Create, which deletes it on the FALSE returned here.
            if (pPopupMenu != nullptr && !pPopupMenu->m_bDestroying &&
                pPopupMenu->GetSafeHwnd() != nullptr && !pPopupMenu->m_bInCreate) {
                pPopupMenu->CloseMenu(FALSE);
            }
            return FALSE;
        }
    } else {
        m_pActivePopupMenu = pPopupMenu;
    }
    // A shortened menu opened from a button ends with the item that shows all of it.
    if (pPopupMenu != nullptr && pPopupMenu->m_pParentBtn != nullptr &&
        !pPopupMenu->GetMenuBar()->AreAllCommandsShown()) {
        CRXKMPopupMenuBar& bar = *pPopupMenu->GetMenuBar();
        const int last = bar.GetButtonCount() - 1;
        // The same menu can come through here more than once, as when CloseMenu makes the parent
        // of a closed submenu current again, so the item is added only if it is not already last.
        if (dynamic_cast<CRXKMShowAllButton*>(bar.GetButton(last)) == nullptr) {
            bar.InsertButtonCopy(CRXKMShowAllButton());
        }
    }
    // In track mode the pointer is set here even when a toolkit frame has accepted the menu.
    if (pPopupMenu != nullptr && pPopupMenu->m_bTrackMode) {
        m_pActivePopupMenu = pPopupMenu;
    }
    return TRUE;
}

// The next menu up the chain, or null when this one was opened from a toolbar or without a button.
CRXKMPopupMenu* CRXKMPopupMenu::GetParentPopupMenu() const {
    CRXKMToolBar* bar = GetParentBar();
    auto* popupBar = dynamic_cast<CRXKMPopupMenuBar*>(bar);
    return popupBar != nullptr ? popupBar->GetPopupMenu() : nullptr;
}

// Everything about the opener is found through the button, so this returns null for a free menu
// and also once OnDestroy has cleared the link.
CRXKMToolBar* CRXKMPopupMenu::GetParentBar() const {
    if (m_pParentBtn == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CRXKMToolBar*>(m_pParentBtn->GetParentWnd());
}

// The opener when it is a real toolbar or menu bar. It is null for a submenu, which lets callers
// recognise the outermost menu opened from a bar.
CRXKMToolBar* CRXKMPopupMenu::GetParentToolBar() const {
    CRXKMToolBar* bar = GetParentBar();
    return dynamic_cast<CRXKMPopupMenuBar*>(bar) == nullptr ? bar : nullptr;
}

// Null when the highlighted item is a plain button rather than a menu button, so callers have to
// test it.
CRXKMToolbarMenuButton* CRXKMPopupMenu::GetSelItem() {
    return dynamic_cast<CRXKMToolbarMenuButton*>(
        GetMenuBar()->GetButton(GetMenuBar()->GetHotButtonIndex()));
}

int CRXKMPopupMenu::InsertItem(const CRXKMToolbarMenuButton& button, int iInsertAt) {
    const int index = GetMenuBar()->InsertButtonCopy(button, iInsertAt);
    // An item added to a menu already built (the Window menu's list of windows) is chosen
    // by its key as the others are.
    GetMenuBar()->RebuildMnemonics();
    return index;
}

int CRXKMPopupMenu::InsertSeparator(int iInsertAt) {
    return GetMenuBar()->InsertSeparator(iInsertAt);
}

int CRXKMPopupMenu::GetMenuItemCount() const {
    return GetMenuBar()->GetButtonCount();
}

// GetMenuItemCount counts every button while this returns menu buttons alone, so a loop over the
// count must expect null entries.
CRXKMToolbarMenuButton* CRXKMPopupMenu::GetMenuItem(int iIndex) const {
    return dynamic_cast<CRXKMToolbarMenuButton*>(GetMenuBar()->GetButton(iIndex));
}

// Posted, so the command runs after the menu code now on the stack has returned. Without a live
// message window it is dropped.
void CRXKMPopupMenu::PostCommand(UINT uiCommandID) {
    if (m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr) {
        m_pMessageWnd->PostMessage(WM_COMMAND, uiCommandID);
    }
}

void CRXKMPopupMenu::NotifyItems() {
    for (int i = 0; i < GetMenuBar()->GetButtonCount(); ++i) {
        GetMenuBar()->GetButton(i)->OnCancelMode();
    }
}

// The message window gets the first chance at each command and update request; what it declines
// follows the frame's usual route.
BOOL CRXKMPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr &&
        m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------------------------
// Layout, shadow and painting

CRect CRXKMPopupMenu::GetBodyRect() const {
    // The window without its shadow, in screen coordinates: a window of 204 by 304 with a shadow
    // of 4 has a body of 200 by 300.
    CRect rect;
    GetWindowRect(rect);
    rect.right -= m_iShadowSize;
    rect.bottom -= m_iShadowSize;
    return rect;
}

// Sizes the menu from its bar, adds the border, logo and tear-off strip, has the place worked out
// and moves the window there. It writes the result back to m_ptLocation and m_FinalSize, on which
// painting, scrolling and animation rely.
void CRXKMPopupMenu::RecalcLayoutOnScreen() {
    if (GetMenuBar()->GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect work = RXKMWorkAreaAt(m_ptLocation);
    CSize size = GetMenuBar()->CalcSize(TRUE);
    size.cx += 2 * kBorder;
    size.cy += 2 * kBorder;
    // Here m_FinalSize is the client size, and the window is made larger by what its caption and
    // frame take up.
    if (IsCustomizePane()) {
        // The body is the client area, under the caption; the window stays where it is.
        m_FinalSize = size;
        m_rectTearOffCaption.SetRectEmpty();
        CRect window(CPoint(0, 0), size);
        ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
        CPoint corner = m_ptLocation;
        if (IsWindowVisible()) {
            CRect current;
            GetWindowRect(current);
            corner = current.TopLeft();
        }
        SetWindowPos(nullptr, corner.x, corner.y, window.Width(), window.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceBar();
        return;
    }
    // Locations 0 and 1 put the logo at the left or right and widen the menu; the others put it at
    // the top or bottom and make it taller.
    if (m_iLogoWidth > 0) {
        (m_nLogoLocation <= 1 ? size.cx : size.cy) += m_iLogoWidth;
    }
    const bool tearOff = m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() &&
                         !CRXKMToolBar::IsCustomizeMode();
    if (tearOff) {
        size.cy += kTearOffHeight;
    }

    RXKMPopupOpener kind = RXKMPopupOpener::Free;
    CRect opener;
    CRect bar;
    CRXKMToolBar* parentBar = GetParentBar();
    if (CRXKMPopupMenu* parent = GetParentPopupMenu()) {
        kind = RXKMPopupOpener::SubMenu;
        parent->GetWindowRect(opener);
        // The parent's window includes its shadow, so that is taken off and the submenu is placed
        // against the edge the user sees: a right edge at 304 with a shadow of 4 counts as 300.
        opener.right -= parent->m_iShadowSize;
        opener.bottom -= parent->m_iShadowSize;
    } else if (parentBar != nullptr && m_pParentBtn != nullptr) {
        opener = m_pParentBtn->GetRect();
        parentBar->ClientToScreen(&opener);
        parentBar->GetWindowRect(bar);
        kind = parentBar->IsMenuBar() && !parentBar->IsHorizontal()
                   ? RXKMPopupOpener::VerticalMenuBar
                   : RXKMPopupOpener::Button;
    }
    const RXKMPopupPlacement placement =
        RXKMPlacePopupMenu(m_ptLocation, size, m_DropDirection, work, kind, opener, bar,
                           CRXKMPopupMenuBar::GetMenuRowSize().cy);
    // The direction, place and size used may differ from those asked for, so all of them are taken
    // from the result.
    m_DropDirection = placement.direction;
    m_bScrollable = placement.scrollable;
    // A menu that grows from its right or bottom edge keeps that edge fixed, and
    // DrawAnimationFrame anchors the partial picture there.
    m_bIsAnimRight = !placement.growFromRight;
    m_bIsAnimDown = !placement.growFromBottom;
    m_ptLocation = placement.rect.TopLeft();
    m_FinalSize = placement.rect.Size();
    // In client coordinates: a menu 200 wide gets a strip from (2, 2) to (198, 10). An empty
    // rectangle stands for no strip, and that is what painting and mouse handling test.
    m_rectTearOffCaption =
        tearOff ? CRect(kBorder, kBorder, m_FinalSize.cx - kBorder, kBorder + kTearOffStrip)
                : CRect();

    const int shadow = CRXKMToolBar::IsCustomizeMode() ? 0 : m_iShadowSize;
    // m_FinalSize stays the size of the body; the shadow is added to the window alone.
    SetWindowPos(nullptr, m_ptLocation.x, m_ptLocation.y, m_FinalSize.cx + shadow,
                 m_FinalSize.cy + shadow, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceBar();

    // The shadow must not save a stale picture of the button it falls on.
    if (shadow > 0 && parentBar != nullptr && m_pParentBtn != nullptr) {
        CRect button = m_pParentBtn->GetRect();
        parentBar->ClientToScreen(&button);
        const CRect body(m_ptLocation, m_FinalSize);
        const CRect right(body.right, body.top + shadow, body.right + shadow, body.bottom + shadow);
        const CRect bottom(body.left + shadow, body.bottom, body.right + shadow,
                           body.bottom + shadow);
        CRect overlap;
        if (overlap.IntersectRect(button, right) || overlap.IntersectRect(button, bottom)) {
            CRect client = m_pParentBtn->GetRect();
            parentBar->RedrawWindow(client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
}

// Gives the bar what is left of the body after the border, logo, tear-off strip and scroll
// buttons, in client coordinates. The sums must match those of RecalcLayoutOnScreen, or items
// would be cut off.
void CRXKMPopupMenu::PlaceBar() {
    if (GetMenuBar()->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect(CPoint(0, 0), m_FinalSize);
    rect.DeflateRect(kBorder, kBorder);
    if (m_iLogoWidth > 0) {
        // The location codes are 0 left, 1 right, 2 top and anything else bottom. Sizing, DrawMenu
        // and HitTest use the same codes and must change with this.
        switch (m_nLogoLocation) {
        case 0:
            rect.left += m_iLogoWidth;
            break;
        case 1:
            rect.right -= m_iLogoWidth;
            break;
        case 2:
            rect.top += m_iLogoWidth;
            break;
        default:
            rect.bottom -= m_iLogoWidth;
            break;
        }
    }
    if (!m_rectTearOffCaption.IsRectEmpty()) {
        rect.top = m_rectTearOffCaption.bottom + kBorder;
    }
    if (m_bScrollable) {
        // The rows of the scroll buttons stay reserved, so the items never jump under the
        // cursor when a button comes or goes.
        rect.DeflateRect(0, m_iScrollBtnHeight + kBorder);
    }
    GetMenuBar()->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    GetMenuBar()->RepositionButtons();
}

// The button's rectangle in client coordinates, whether or not there is anything to scroll to.
// Callers combine it with CanScrollUp or CanScrollDown.
CRect CRXKMPopupMenu::GetScrollRect(BOOL bUp) const {
    CRect rect(CPoint(0, 0), m_FinalSize);
    rect.DeflateRect(kBorder, kBorder);
    if (bUp) {
        rect.bottom = rect.top + m_iScrollBtnHeight;
    } else {
        rect.top = rect.bottom - m_iScrollBtnHeight;
    }
    return rect;
}

// The offset counts the rows scrolled out above, so zero means the first item is in view.
BOOL CRXKMPopupMenu::CanScrollUp() const {
    return m_bScrollable && GetMenuBar()->GetOffset() > 0;
}

BOOL CRXKMPopupMenu::CanScrollDown() const {
    return m_bScrollable && GetMenuBar()->HasItemsBelow();
}

// A negative count scrolls up. Both buttons are repainted because a step may reach one end or
// leave the other, which makes a button vanish or appear.
void CRXKMPopupMenu::ScrollBy(int nRows) {
    GetMenuBar()->SetOffset(GetMenuBar()->GetOffset() + nRows);
    InvalidateRect(GetScrollRect(TRUE));
    InvalidateRect(GetScrollRect(FALSE));
}

// Scrolls by whole rows, rounded up so that no part of the item stays hidden. With rows 22 high,
// an item 30 pixels above the visible part needs (30 + 21) / 22 = 2 rows.
void CRXKMPopupMenu::EnsureHighlightedVisible() {
    if (!m_bScrollable) {
        return;
    }
    const int index = GetMenuBar()->GetHotButtonIndex();
    CRXKMToolbarButton* item = GetMenuBar()->GetButton(index);
    if (item == nullptr) {
        return;
    }
    CRect client;
    GetMenuBar()->GetClientRect(client);
    const int row = CRXKMPopupMenuBar::GetMenuRowSize().cy;
    const CRect rect = item->GetRect();
    if (rect.top < client.top) {
        ScrollBy(-((client.top - rect.top + row - 1) / row));
    } else if (rect.bottom > client.bottom) {
        ScrollBy((rect.bottom - client.bottom + row - 1) / row);
    }
}

void CRXKMPopupMenu::CheckShadow() {
    if (m_iShadowSize <= 0) {
        return;
    }
    CFrameWnd* top = RXKMGetTopLevelFrame(this);
    CRect window;
    GetWindowRect(window);
    CRect topRect;
    if (top != nullptr) {
        top->GetWindowRect(topRect);
    }
    CRect inside;
    // The shadow stays only if the whole window, shadow included, lies inside the top-level frame,
    // since the pictures under it are finished by updating that frame and the parent menus.
    // Otherwise this menu loses its shadow for good and shrinks to its body.
    if (top == nullptr || !inside.IntersectRect(window, topRect) || inside != window) {
        m_iShadowSize = 0;
        SetWindowPos(nullptr, 0, 0, m_FinalSize.cx, m_FinalSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The shadow darkens what lies under it, so that picture must be finished.
    top->UpdateWindow();
    for (CRXKMPopupMenu* parent = GetParentPopupMenu(); parent != nullptr;
         parent = parent->GetParentPopupMenu()) {
        parent->UpdateWindow();
    }
    CopyScreenUnder(window);
}

// Takes the window with its shadow, in screen coordinates. The right strip has the full height and
// the bottom one stops short of it, so the corner is copied once: 204 by 304 with a shadow of 4
// gives strips of 4 by 304 and 200 by 4.
void CRXKMPopupMenu::CopyScreenUnder(const CRect& window) {
    // Each strip in a bitmap of its own size: a copy the size of the menu is a fresh block of
    // memory whose every page faults as the strip running down its side is written.
    const CRect right(window.right - m_iShadowSize, window.top, window.right, window.bottom);
    const CRect bottom(window.left, window.bottom - m_iShadowSize, window.right - m_iShadowSize,
                       window.bottom);
    CopyScreen(right, m_bmpScreenRight);
    CopyScreen(bottom, m_bmpScreenBottom);
    if (m_bAnimationIsDone) {
        m_bmpScreen.DeleteObject();
    } else {
        // The animation shows the screen under the whole menu until it ends.
        CopyScreen(window, m_bmpScreen);
    }
}

// An empty right bitmap tells DrawMenu to paint the plain screen copy again before the shadow is
// drawn.
void CRXKMPopupMenu::ResetShadowBitmaps() {
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
}

// Takes a fresh picture of what lies under the shadow after that has changed. The rectangle is in
// screen coordinates and one that misses both strips does nothing; null refreshes regardless.
void CRXKMPopupMenu::UpdateShadow(const CRect* pRect) {
    if (m_iShadowSize <= 0 || GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect body = GetBodyRect();
    const CRect right(body.right, body.top, body.right + m_iShadowSize,
                      body.bottom + m_iShadowSize);
    const CRect bottom(body.left, body.bottom, body.right + m_iShadowSize,
                       body.bottom + m_iShadowSize);
    CRect touched;
    if (pRect != nullptr && !touched.IntersectRect(*pRect, right) &&
        !touched.IntersectRect(*pRect, bottom)) {
        return;
    }
    ResetShadowBitmaps();
    // Shrinking to the body takes the shadow off the screen, so the frame can repaint that area.
    // Copied with the old shadow still there, the picture would be darkened twice.
    SetWindowPos(nullptr, 0, 0, m_FinalSize.cx, m_FinalSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CFrameWnd* top = RXKMGetTopLevelFrame(this)) {
        CRect under = right;
        under.UnionRect(under, bottom);
        top->ScreenToClient(&under);
        top->RedrawWindow(under, nullptr,
                          RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    CopyScreenUnder(CRect(body.TopLeft(),
                          CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize)));
    // The shadow's room is given back only after the copy has been taken.
    SetWindowPos(nullptr, 0, 0, m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
    UpdateWindow();
}

// Runs from the current menu up to the outermost one, since each casts a shadow of its own.
void CRXKMPopupMenu::UpdateAllShadows(const CRect* pRect) {
    for (CRXKMPopupMenu* menu = m_pActivePopupMenu; menu != nullptr;
         menu = menu->GetParentPopupMenu()) {
        menu->UpdateShadow(pRect);
    }
}

void CRXKMPopupMenu::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    // Placement is done by the layout; the frame's own bar layout does not apply.
}

// Claims the erase as done: OnPaint draws the body itself, and clearing it beforehand would only
// flicker.
BOOL CRXKMPopupMenu::OnEraseBkgnd(CDC* /*pDC*/) {
    return TRUE;
}

void CRXKMPopupMenu::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    // Until the animation ends each paint shows one frame of it; m_bShown is set only by a paint
    // of the finished menu.
    if (!m_bAnimationIsDone && !CRXKMToolBar::IsCustomizeMode()) {
        DrawAnimationFrame(&dc, client);
        return;
    }
    DrawMenu(&dc, client);
    m_bShown = TRUE;
}

// Draws everything but the items, which belong to the bar. It serves both the window and the
// animation bitmap, so it must draw through the context passed in. The shadow comes first and the
// face and bevel go over it.
void CRXKMPopupMenu::DrawMenu(CDC* pDC, const CRect& rectClient) {
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect body(rectClient.TopLeft(), m_FinalSize);
    if (m_iShadowSize > 0 && !CRXKMToolBar::IsCustomizeMode()) {
        // The plain screen goes back only while no darkened strips are saved; pasting it on later
        // paints would be wasted work.
        if (m_bmpShadowRight.GetSafeHandle() == nullptr) {
            // The screen under the strips, to be darkened and saved.
            BlitBitmap(pDC, m_bmpScreenRight,
                       CRect(body.right, body.top, body.right + m_iShadowSize,
                             body.bottom + m_iShadowSize),
                       CPoint(0, 0));
            BlitBitmap(pDC, m_bmpScreenBottom,
                       CRect(body.left, body.bottom, body.right, body.bottom + m_iShadowSize),
                       CPoint(0, 0));
        }
        CRXKMDrawManager dm(*pDC);
        dm.DrawShadow(body, m_iShadowSize, 100, 65, &m_bmpShadowBottom, &m_bmpShadowRight);
    }
    CRect inside = body;
    inside.DeflateRect(kBorder, kBorder);
    pDC->FillSolidRect(inside, global.clrFace);
    look->OnDrawDoubleBevel(pDC, this, body);
    if (m_iLogoWidth > 0) {
        CRect logo = inside;
        switch (m_nLogoLocation) {
        case 0:
            logo.right = logo.left + m_iLogoWidth + 2;
            break;
        case 1:
            logo.left = logo.right - m_iLogoWidth - 2;
            break;
        case 2:
            logo.bottom = logo.top + m_iLogoWidth + 2;
            break;
        default:
            logo.top = logo.bottom - m_iLogoWidth - 2;
            break;
        }
        // Only a toolkit MDI frame is asked to paint the logo. Under other frames the band keeps
        // the face colour filled in above.
        if (auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(RXKMGetTopLevelFrame(this))) {
            frame->PaintMenuLogo(pDC, this, logo);
        }
    }
    if (!m_rectTearOffCaption.IsRectEmpty()) {
        look->OnDrawTearOffCaption(pDC, m_rectTearOffCaption, m_bTearOffTracking);
    }
    if (m_bScrollable) {
        const CSize glyph = CRXKMMenuImages::GetSize();
        // A button with nothing to scroll to is not drawn, and its reserved row shows the plain
        // face.
        const auto drawButton = [&](BOOL up, BOOL shown) {
            if (!shown) {
                return;
            }
            CRect rect = up ? GetScrollRect(TRUE) : GetScrollRect(FALSE);
            CRect face = rect;
            face.top -= 2;
            pDC->FillSolidRect(face, global.clrFace);
            CRXKMMenuImages::Draw(pDC, up ? CRXKMMenuImages::IdArowUp : CRXKMMenuImages::IdArowDown,
                                  CPoint(rect.left + (rect.Width() - glyph.cx) / 2,
                                         rect.top + (rect.Height() - glyph.cy) / 2));
            // The scroll mode is -1 for up, 1 for down and 0 for neither, so the raised edge marks
            // the button now scrolling.
            if (m_iScrollMode == (up ? -1 : 1)) {
                pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
            }
        };
        drawButton(TRUE, CanScrollUp());
        drawButton(FALSE, CanScrollDown());
    }
}

// Composes the finished menu into a bitmap on the first frame, and on each one shows part or a
// blend of it. StopAnimation frees that bitmap, so a size or content change during the animation
// would not show until then.
void CRXKMPopupMenu::DrawAnimationFrame(CDC* pDC, const CRect& rectClient) {
    const CSize full = rectClient.Size();
    if (m_bmpAnimMenu.GetSafeHandle() == nullptr) {
        // The finished menu composed once over the screen it covers.
        CDC memory;
        if (!memory.CreateCompatibleDC(pDC) ||
            !m_bmpAnimMenu.CreateCompatibleBitmap(pDC, full.cx, full.cy)) {
            return;
        }
        CBitmap* old = memory.SelectObject(&m_bmpAnimMenu);
        BlitBitmap(&memory, m_bmpScreen, rectClient, CPoint(0, 0));
        DrawMenu(&memory, rectClient);
        CRect bar;
        GetMenuBar()->GetWindowRect(bar);
        ScreenToClient(&bar);
        // The bar paints from its own origin, so the origin is moved to the bar's place in the
        // menu for the call and put back afterwards. Being hidden, the bar would not paint itself
        // here.
        const CPoint origin = memory.SetViewportOrg(bar.TopLeft());
        GetMenuBar()->DoPaint(&memory);
        memory.SetViewportOrg(origin);
        memory.SelectObject(old);
    }
    if (CRXKMToolBar::m_AnimationType == FADE) {
        DWORD* background = nullptr;
        DWORD* menu = nullptr;
        DWORD* blend = nullptr;
        HBITMAP hBackground = RXKMCreateDibSection32(full.cx, full.cy, &background);
        HBITMAP hMenu = RXKMCreateDibSection32(full.cx, full.cy, &menu);
        HBITMAP hBlend = RXKMCreateDibSection32(full.cx, full.cy, &blend);
        // If one of the three bitmaps could not be made, this frame is skipped, and the loop below
        // still frees the others.
        if (hBackground != nullptr && hMenu != nullptr && hBlend != nullptr) {
            CDC source;
            CDC target;
            source.CreateCompatibleDC(pDC);
            target.CreateCompatibleDC(pDC);
            const auto copyInto = [&](CBitmap& from, HBITMAP to) {
                CBitmap* oldSource = source.SelectObject(&from);
                HGDIOBJ oldTarget = ::SelectObject(target.GetSafeHdc(), to);
                target.BitBlt(0, 0, full.cx, full.cy, &source, 0, 0, SRCCOPY);
                ::SelectObject(target.GetSafeHdc(), oldTarget);
                source.SelectObject(oldSource);
            };
            if (m_bmpScreen.GetSafeHandle() != nullptr) {
                copyInto(m_bmpScreen, hBackground);
            }
            copyInto(m_bmpAnimMenu, hMenu);
            // Falls as the fade advances: at 30 the blend is given 70. The limit of 100 keeps it
            // from going negative.
            const int percent = 100 - std::min(m_iFadePercent, 100);
            for (int i = 0; i < full.cx * full.cy; ++i) {
                blend[i] = CRXKMDrawManager::BlendColors(background[i] & 0xFFFFFF,
                                                         menu[i] & 0xFFFFFF, percent);
            }
            HGDIOBJ oldTarget = ::SelectObject(target.GetSafeHdc(), hBlend);
            pDC->BitBlt(0, 0, full.cx, full.cy, &target, 0, 0, SRCCOPY);
            ::SelectObject(target.GetSafeHdc(), oldTarget);
        }
        for (HBITMAP bitmap : {hBackground, hMenu, hBlend}) {
            if (bitmap != nullptr) {
                ::DeleteObject(bitmap);
            }
        }
        return;
    }
    // Unfold and slide: the screen, with the grown part of the menu anchored at its corner.
    BlitBitmap(pDC, m_bmpScreen, rectClient, CPoint(0, 0));
    // Limited to the full size, because the last step can overshoot it.
    const CSize part(std::min(m_AnimSize.cx, full.cx), std::min(m_AnimSize.cy, full.cy));
    // The same point serves as target and source, so the menu is uncovered in place instead of
    // being moved. With a full width of 200, a part of 60 and the right edge fixed, x is 140 in
    // both.
    const int x = m_bIsAnimRight ? 0 : full.cx - part.cx;
    const int y = m_bIsAnimDown ? 0 : full.cy - part.cy;
    BlitBitmap(pDC, m_bmpAnimMenu, CRect(CPoint(x, y), part), CPoint(x, y));
}

// Switches from the composed picture to the live window: the bar is shown and the next paint draws
// the menu directly.
void CRXKMPopupMenu::StopAnimation() {
    KillTimer(kAnimationTimer);
    m_bAnimationIsDone = TRUE;
    m_bmpAnimMenu.DeleteObject();
    GetMenuBar()->ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Input and closing

int CRXKMPopupMenu::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
    // The click still arrives, but the frame keeps its activation and the focus stays where it is.
    return MA_NOACTIVATE;
}

void CRXKMPopupMenu::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAnimationTimer) {
        const DWORD now = ::GetTickCount();
        // Steps follow the time that has passed, so a late tick catches up: 75 ms at a speed of 30
        // is 2.5, plus 0.5 makes 3 steps.
        const int steps = static_cast<int>(
            (now - m_dwLastAnimTime) / static_cast<double>(m_AnimationSpeed) + 0.5);
        const CSize row = CRXKMPopupMenuBar::GetMenuRowSize();
        const CSize full(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        BOOL done = FALSE;
        switch (CRXKMToolBar::m_AnimationType) {
        case UNFOLD:
            m_AnimSize.cx += steps * row.cx;
            m_AnimSize.cy += steps * row.cy;
            // An unfold ends as soon as either side reaches its full length; the rest then appears
            // at once.
            done = m_AnimSize.cx >= full.cx || m_AnimSize.cy >= full.cy;
            break;
        case SLIDE:
            m_AnimSize.cy += steps * row.cy;
            done = m_AnimSize.cy >= full.cy;
            break;
        case FADE:
            // A fade moves on by a fixed amount per tick, whatever the time elapsed.
            m_iFadePercent += 10;
            done = m_iFadePercent > 100;
            break;
        default:
            done = TRUE;
            break;
        }
        m_dwLastAnimTime = now;
        if (done) {
            StopAnimation();
        } else {
            Invalidate();
        }
        // Painted at once, since a pending WM_PAINT would wait behind other messages and make the
        // animation jerky.
        UpdateWindow();
        return;
    }
    if (nIDEvent == kScrollTimer) {
        // The selected item is told to cancel before the rows move under it.
        if (CRXKMToolbarMenuButton* selected = GetSelItem()) {
            selected->OnCancelMode();
        }
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        const BOOL up = m_iScrollMode < 0;
        // The cursor is looked up on each tick because leaving the window brings no mouse move to
        // stop the scrolling.
        if (m_iScrollMode != 0 && GetScrollRect(up).PtInRect(cursor) &&
            (up ? CanScrollUp() : CanScrollDown())) {
            ScrollBy(m_iScrollMode);
        } else {
            KillTimer(kScrollTimer);
            m_iScrollMode = 0;
            InvalidateRect(GetScrollRect(TRUE));
            InvalidateRect(GetScrollRect(FALSE));
        }
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

void CRXKMPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    // The drag starts once the cursor leaves the strip with the button held. The capture taken in
    // OnLButtonDown is what still brings the moves from outside the window here.
    if (m_bTearOffTracking && !m_rectTearOffCaption.PtInRect(point)) {
        m_bTearOffTracking = FALSE;
        ::ReleaseCapture();
        TearOff(point);
        return;
    }
    if (!m_bScrollable) {
        return;
    }
    int mode = 0;
    if (GetScrollRect(TRUE).PtInRect(point) && CanScrollUp()) {
        mode = -1;
    } else if (GetScrollRect(FALSE).PtInRect(point) && CanScrollDown()) {
        mode = 1;
    }
    // A move within the same button must not set the timer again: that would restart its delay,
    // and a moving cursor would hold up the scrolling.
    if (mode == m_iScrollMode) {
        return;
    }
    m_iScrollMode = mode;
    if (mode != 0) {
        SetTimer(kScrollTimer, kScrollDelay, nullptr);
    } else {
        KillTimer(kScrollTimer);
    }
    InvalidateRect(GetScrollRect(TRUE));
    InvalidateRect(GetScrollRect(FALSE));
}

// Handles the keys that move between menus and leaves the rest to the bar. The opener is non-null
// only for a menu opened straight from a toolbar or menu bar, which is how Left and Right tell
// that menu from a submenu.
void CRXKMPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CRXKMToolBar* opener = GetParentToolBar();
    switch (nChar) {
    case VK_ESCAPE:
        // While a bar torn off this menu follows the cursor, Esc takes the tear-off back.
        if (::IsWindow(m_hwndTearOffFrame)) {
            ::SendMessageW(m_hwndTearOffFrame, WM_CHAR, VK_ESCAPE, 0);
            m_hwndTearOffFrame = nullptr;
            return;
        }
        CloseMenu(TRUE);
        return;
    case VK_LEFT:
        if (opener != nullptr) {
            opener->SelectPrevMenu();
        } else if (IsSubMenu() && m_pParentBtn->IsDroppedDown()) {
            CloseMenu(FALSE);
        }
        return;
    case VK_RIGHT: {
        CRXKMToolbarMenuButton* selected = GetSelItem();
        BOOL opened = FALSE;
        // Opens only an enabled item that leads to a menu: one with the id -1, or one that has
        // commands of its own.
        if (selected != nullptr && (selected->m_nStyle & TBBS_DISABLED) == 0 &&
            (selected->m_nID == static_cast<UINT>(-1) || !selected->GetCommands().IsEmpty())) {
            // A menu opened from the keyboard appears at once. The setting is shared by all menus,
            // so it is put back right after the call.
            const int animation = CRXKMToolBar::m_AnimationType;
            CRXKMToolBar::m_AnimationType = NO_ANIMATION;
            opened = selected->OpenPopupMenu();
            CRXKMToolBar::m_AnimationType = animation;
        }
        if (opened) {
            if (CRXKMPopupMenu* sub = selected->GetPopupMenu()) {
                sub->GetMenuBar()->ProcessKey(VK_HOME);
            }
        } else if (CRXKMPopupMenu* parent = GetParentPopupMenu()) {
            // With nothing to open, the key goes up to the parent, which treats it the same way.
            // The outermost menu moves on to the next one of its toolbar.
            parent->SendMessage(WM_KEYDOWN, VK_RIGHT);
        } else if (opener != nullptr) {
            opener->SelectNextMenu();
        }
        return;
    }
    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && !GetMenuBar()->AreAllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        break;
    default:
        break;
    }
    if (!GetMenuBar()->ProcessKey(nChar)) {
        CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CRXKMPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive && CanCloseForOtherWindow()) {
        // Posted, so the menu goes after the change of activation has been dealt with;
        // OnCancelMode needs it gone at once and sends the message instead.
        PostMessage(WM_CLOSE);
    }
}

void CRXKMPopupMenu::OnCancelMode() {
    CMiniFrameWnd::OnCancelMode();
    // The program's modes end (the session ends): the menu is gone before whatever ends them
    // goes on, as when a click elsewhere closes it.
    if (CanCloseForOtherWindow()) {
        SendMessage(WM_CLOSE);
    }
}

// More than a question: in track mode a TRUE answer also marks the menu as closing. Call it only
// when the close follows.
BOOL CRXKMPopupMenu::CanCloseForOtherWindow() {
    if (CRXKMToolBar::IsCustomizeMode() || GetChainFlag()) {
        return FALSE;
    }
    if (m_bTrackMode) {
        m_bDestroying = TRUE;
    }
    return TRUE;
}

// Rebuilds a shortened menu in the same window with all its commands. It applies only to a menu
// opened from a button, since only those are shortened with a show-all item.
void CRXKMPopupMenu::ShowAllCommands() {
    if (m_pParentBtn == nullptr) {
        return;
    }
    GetMenuBar()->RemoveAllButtons();
    CRXKMPopupMenuBar::m_bShowAllCommands = TRUE;
    CRXKMMenuSound::Request(CRXKMMenuSound::MenuPopup);
    // Hidden so that the screen copied for the shadow further down does not contain the old menu.
    ShowWindow(SW_HIDE);
    ResetShadowBitmaps();
    m_ptLocation = m_ptLocationInitial;
    // A refusal by the frame may have closed and deleted this menu, so nothing of it may be used
    // after FALSE.
    if (!FillAndActivate()) {
        return;
    }
    CheckShadow();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CRXKMToolBar* bar = GetParentBar()) {
        bar->InvalidateButton(bar->FindButtonIndex(m_pParentBtn));
    }
}

// Writes the edited items back into the buttons that opened the menus, so they are still there the
// next time those open. Outside customising it does nothing.
void CRXKMPopupMenu::SaveMenuToParentButtons() {
    if (!CRXKMToolBar::IsCustomizeMode()) {
        return;
    }
    // Innermost first: each parent menu then exports its button with the new items.
    for (CRXKMPopupMenu* popup = this; popup != nullptr; popup = popup->GetParentPopupMenu()) {
        CRXKMToolbarMenuButton* owner = popup->m_pParentBtn;
        // Only the outermost menu can lack a button, and it then has no parent either, so the loop
        // ends after this.
        if (owner == nullptr) {
            continue;
        }
        HMENU items = popup->GetMenuBar()->ExportToMenu();
        if (items == nullptr) {
            continue;
        }
        // The exported menu is just a carrier: the button is rebuilt from it, and the handle is
        // destroyed here.
        owner->CreateFromMenu(items);
        ::DestroyMenu(items);
    }
}

// Closes this one level and makes the parent current, or no menu at all for the outermost. The
// focus flag counts only for a menu opened from the menu bar.
void CRXKMPopupMenu::CloseMenu(BOOL bSetFocus) {
    // Set first, so that the activation below does not try to close this menu again.
    m_bDestroying = TRUE;
    CFrameWnd* frame = RXKMGetTopLevelFrame(this);
    if (CRXKMPopupMenu* parent = GetParentPopupMenu()) {
        // Cleared so that OnDestroy leaves the parent open; by default closing a submenu takes its
        // parents along.
        m_bAutoDestroyParent = FALSE;
        ActivatePopupMenu(frame, parent);
    } else {
        ActivatePopupMenu(frame, nullptr);
        CRXKMToolBar* opener = GetParentToolBar();
        // Only the menu bar had the keyboard; another toolbar never takes it.
        if (bSetFocus && opener != nullptr && opener->GetSafeHwnd() != nullptr &&
            opener->IsMenuBar()) {
            opener->SetFocus();
        }
    }
    // The last statement on purpose: the message is handled at once and the object is gone when it
    // returns.
    SendMessage(WM_CLOSE);
}

void CRXKMPopupMenu::OnClose() {
    DestroyWindow();
}

void CRXKMPopupMenu::OnDestroy() {
    m_bDestroying = TRUE;
    CRXKMDlgImpl::OnMenuDestroyed(this);
    if (m_pMenuCustomizationPage != nullptr) {
        m_pMenuCustomizationPage->CloseContextMenu(this);
    }
    KillTimer(kAnimationTimer);
    KillTimer(kScrollTimer);
    // Both are found through the button link, so they must be read before it is cleared below.
    CRXKMPopupMenu* parent = GetParentPopupMenu();
    CRXKMToolBar* opener = GetParentToolBar();
    if (m_pParentBtn != nullptr) {
        CRXKMToolbarMenuButton* button = m_pParentBtn;
        // Cleared before the button is told, so neither its callback nor the destructor finds the
        // link and reports the closing again.
        m_pParentBtn = nullptr;
        if (button->GetPopupMenu() == this) {
            button->OnPopupMenuClosed();
        }
        if (CRXKMToolBar* bar = dynamic_cast<CRXKMToolBar*>(button->GetParentWnd());
            bar != nullptr && bar->GetSafeHwnd() != nullptr) {
            bar->InvalidateButton(bar->FindButtonIndex(button));
        }
    }
    // The outermost menu of a chain ends a show-all, whether a button opened it or not: menus
    // of the menu bar always have one, and would otherwise keep every later menu whole.
    if (parent == nullptr) {
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
    }
    if (auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(RXKMGetTopLevelFrame(this))) {
        frame->PopupMenuClosed(this);
    } else if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(RXKMGetTopLevelFrame(this))) {
        sdi->PopupMenuClosed(this);
    }
    // Never left pointing at a window that is gone, whoever made it current.
    if (m_pActivePopupMenu == this) {
        // The parent becomes current only if it is going to stay; when the whole chain closes
        // there is no current menu.
        m_pActivePopupMenu = parent != nullptr && !m_bAutoDestroyParent ? parent : nullptr;
    }
    // The handle is destroyed only when m_bAutoDestroy hands it to this menu; otherwise it remains
    // the caller's to free.
    if (m_bAutoDestroy && m_hMenu != nullptr && ::IsMenu(m_hMenu)) {
        ::DestroyMenu(m_hMenu);
    }
    m_hMenu = nullptr;
    CMiniFrameWnd::OnDestroy();
    if (parent != nullptr && m_bAutoDestroyParent && !CRXKMToolBar::IsCustomizeMode() &&
        parent->GetSafeHwnd() != nullptr && !parent->m_bDestroying) {
        // A command chosen deep in a chain closes all of it.
        parent->DestroyWindow();
    } else if (parent == nullptr && m_pActivePopupMenu == nullptr && opener != nullptr &&
               opener->GetSafeHwnd() != nullptr && ::GetFocus() != opener->GetSafeHwnd()) {
        // The bar is released only when no other menu has become current and it does not hold the
        // focus. Moving along the menu bar, or returning to it with Esc, therefore leaves it
        // active.
        opener->Deactivate();
    }
}

// Takes a point in screen coordinates. Whatever is not the shadow, strip or logo counts as MENU,
// the bevel and scroll buttons included.
CRXKMPopupMenu::MENUAREA_TYPE CRXKMPopupMenu::HitTest(CPoint pt) const {
    CRect window;
    GetWindowRect(window);
    if (!window.PtInRect(pt)) {
        return OUTSIDE;
    }
    const CRect body = GetBodyRect();
    if (!body.PtInRect(pt)) {
        // The corner where the strips meet counts as the right one: with a body of 200 by 300 at
        // the origin and a shadow of 4, (202, 302) is right and (100, 302) is bottom.
        return pt.x >= body.right ? SHADOW_RIGHT : SHADOW_BOTTOM;
    }
    if (!m_rectTearOffCaption.IsRectEmpty()) {
        CPoint client = pt;
        // The strip is kept in client coordinates, unlike the other rectangles here.
        ScreenToClient(&client);
        if (m_rectTearOffCaption.PtInRect(client)) {
            return TEAROFF_CAPTION;
        }
    }
    if (m_iLogoWidth > 0) {
        CRect logo = body;
        logo.DeflateRect(kBorder, kBorder);
        switch (m_nLogoLocation) {
        case 0:
            logo.right = logo.left + m_iLogoWidth;
            break;
        case 1:
            logo.left = logo.right - m_iLogoWidth;
            break;
        case 2:
            logo.bottom = logo.top + m_iLogoWidth;
            break;
        default:
            logo.top = logo.bottom - m_iLogoWidth;
            break;
        }
        if (logo.PtInRect(pt)) {
            return LOGO;
        }
    }
    return MENU;
}

// ---------------------------------------------------------------------------------------------
// Tearing the menu off

void CRXKMPopupMenu::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(point) &&
        !CRXKMToolBar::IsCustomizeMode()) {
        // Pressing the strip only arms the tear-off. Letting go inside it calls it off in
        // OnLButtonUp, and moving out of it starts it in OnMouseMove.
        m_bTearOffTracking = TRUE;
        SetCapture();
        InvalidateRect(m_rectTearOffCaption);
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CRXKMPopupMenu::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTearOffTracking) {
        m_bTearOffTracking = FALSE;
        ::ReleaseCapture();
        InvalidateRect(m_rectTearOffCaption);
        return;
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

// Turns the menu into a floating toolbar at the cursor, given in client coordinates. It needs a
// button with a tear-off id and a toolkit MDI frame. The id is also the control id of the bar,
// which is how a bar torn off earlier is found again.
BOOL CRXKMPopupMenu::TearOff(CPoint point) {
    const UINT id = m_pParentBtn != nullptr ? m_pParentBtn->GetTearOffId() : 0;
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(RXKMGetTopLevelFrame(this));
    if (id == 0 || frame == nullptr) {
        return FALSE;
    }
    CRXKMFrameImpl& impl = frame->GetFrameImpl();
    ClientToScreen(&point);
    CRXKMToolBar* bar = nullptr;
    for (CRXKMToolBar* torn : impl.GetTearOffBars()) {
        if (static_cast<UINT>(torn->GetDlgCtrlID()) == id) {
            bar = torn;
            break;
        }
    }
    if (bar != nullptr) {
        // Already torn off once: it shows again where the menu was left.
        CRect window;
        bar->GetWindowRect(window);
        bar->ShowControlBar(TRUE, FALSE, TRUE);
        bar->FloatControlBar(CRect(point, window.Size()), RXKM_DOCK_METHOD_PROGRAM);
        return TRUE;
    }
    CString name = m_pParentBtn->m_strText;
    // The mark of the access key does not belong in a bar's title: "&File" becomes "File".
    name.Remove(L'&');
    bar = CreateTearOffBar(frame, id, name);
    if (bar == nullptr) {
        return FALSE;
    }
    impl.AddTearOffBar(bar);
    // The bar is already listed with the frame when the question is put, so a refusal has to undo
    // that before the bar is destroyed and deleted.
    if (!frame->AllowTearOff(this, bar)) {
        impl.RemoveTearOffBar(bar);
        bar->DestroyWindow();
        delete bar;
        return FALSE;
    }
    bar->AdjustLayout();
    const CSize size = bar->CalcFixedLayout(FALSE, TRUE);
    bar->FloatControlBar(CRect(point, size), RXKM_DOCK_METHOD_PROGRAM);
    frame->RecalcLayout();
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    if (mini == nullptr || !mini->StartTearOff(this)) {
        return FALSE;
    }
    // Remembered so that Esc, which still arrives at this menu, can be passed on to the floating
    // frame during the drag.
    m_hwndTearOffFrame = mini->GetSafeHwnd();
    return TRUE;
}

// Builds the bar from the menu handle rather than from the buttons on show, so a shortened menu is
// torn off with all its commands. It returns null if the window cannot be created; a null menu
// gives an empty bar.
CRXKMToolBar* CRXKMPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) {
    auto* bar = new CRXKMToolBar;
    if (!bar->Create(pWndMain, kTearOffBarWindowStyle, uiID)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(lpszName);
    const HMENU menu = m_hMenu;
    const int count = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), buffer, 256, MF_BYPOSITION);
        CString text(buffer);
        // The shortcut after a tab belongs to the menu, not to the button.
        if (const int tab = text.Find(L'\t'); tab >= 0) {
            // For example "Save\tCtrl+S" is cut to "Save".
            text = text.Left(tab);
        }
        const UINT command = ::GetMenuItemID(menu, i);
        // Tested before the id, because an item with a submenu has no command id of its own and
        // GetMenuItemID returns -1 for it.
        if (const HMENU sub = ::GetSubMenu(menu, i)) {
            UINT tearOffId = 0;
            if (g_pTearOffMenuManager != nullptr) {
                tearOffId = RXKMExtractTearOffId(text);
            }
            auto* button = new CRXKMToolbarMenuButton(static_cast<UINT>(-1), sub, -1, text);
            button->m_bText = TRUE;
            if (tearOffId != 0) {
                button->SetTearOffId(tearOffId);
            }
            bar->InsertButton(button);
        } else if (command == 0) {
            // An id of 0 is a separator. One at the very end divides nothing and is left out: of 5
            // items, the one at index 4.
            if (i < count - 1) {
                bar->InsertSeparator();
            }
        } else if (!RXKMIsSystemCommand(command)) {
            auto* button = new CRXKMToolbarButton(command, -1, text);
            // A command with an image shows the image alone; the text stands in where there is
            // none.
            button->m_bText = button->GetImage() < 0;
            bar->InsertButton(button);
        }
    }
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    return bar;
}
