/*
 * Keeps an ordered row of tab records, each tying a window to a label, icon, colours and
 * visibility, and turns mouse and keyboard input into activating, reordering, renaming or floating
 * them. m_arTabs and m_iTabsNum are changed together, and m_iActiveTab is a position in that array
 * or -1, so code that moves records must also correct it. Changes generally run in one order: edit
 * the records, call RecalcLayout, call SetActiveTab, then tell the parent through a registered
 * message. Saved state takes two steps: Serialize reads it into a separate list, and
 * ApplyRestoredTabInfo later matches that list to the tabs that exist by then.
 */
#include "toolkit/docking/RXKMBaseTabWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Edit.h"
#include "platform/base/Archive.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingCBWrapper.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMTabInfo.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMBaseTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CRXKMBaseTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// Windows returns the same number for the same string throughout a session, so sender and receiver
// agree by name alone. The number is known only at run time and cannot serve as a case label.
UINT Registered(LPCWSTR name) {
    return ::RegisterWindowMessageW(name);
}

} // namespace

// Sent after the active tab has changed, with the new index in wParam. The local static registers
// the name on the first call and reuses the number afterwards.
UINT CRXKMBaseTabWnd::ChangeActiveTabMessage() {
    static const UINT message = Registered(L"RXKM_ONCHANGE_ACTIVE_TAB");
    return message;
}

UINT CRXKMBaseTabWnd::ChangingActiveTabMessage() {
    static const UINT message = Registered(L"RXKM_ON_CHANGING_ACTIVE_TAB");
    return message;
}

// Sent when a drag ends with the active tab at another index: wParam is the index at the press,
// lParam the index at the release.
UINT CRXKMBaseTabWnd::MoveTabMessage() {
    static const UINT message = Registered(L"RXKM_ON_MOVE_TAB");
    return message;
}

// Sent before a new label is stored, with the index in wParam and the text in lParam. A nonzero
// answer from the parent refuses the name.
UINT CRXKMBaseTabWnd::RenameTabMessage() {
    static const UINT message = Registered(L"RXKM_ON_RENAME_TAB");
    return message;
}

UINT CRXKMBaseTabWnd::HScrollMessage() {
    static const UINT message = Registered(L"RXKM_ON_HSCROLL");
    return message;
}

// Frees the records but does not destroy the tab windows. OnDestroy has normally emptied the array
// through CleanUp by now, so the loop matters for an object whose window never received
// WM_DESTROY.
CRXKMBaseTabWnd::~CRXKMBaseTabWnd() {
    for (CRXKMTabInfo* tab : m_arTabs) {
        delete tab;
    }
    m_arTabs.clear();
    delete m_pInPlaceEdit;
}

// The range check that the other methods lean on: -1, the value for "no tab", gives null, so
// m_iActiveTab can be passed in unchecked.
CRXKMTabInfo* CRXKMBaseTabWnd::Tab(int iTab) const {
    return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[static_cast<size_t>(iTab)] : nullptr;
}

// ---- Images and sizes

BOOL CRXKMBaseTabWnd::SetImageList(HIMAGELIST hImageList) {
    if (hImageList == nullptr) {
        return FALSE;
    }
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(hImageList, &cx, &cy);
    // The size of one image feeds SetTabsHeight, so it must be set before that call.
    m_sizeImage = CSize(cx, cy);
    // The handle is stored, not copied, so the caller's list must stay alive as long as the tabs
    // use it.
    m_hImageList = hImageList;
    SetTabsHeight();
    return TRUE;
}

BOOL CRXKMBaseTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp) {
    // LR_CREATEDIBSECTION keeps the bitmap's own colour depth instead of converting it to the
    // screen's, so the bmBitsPixel read below describes the resource itself.
    auto* bitmap = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiID),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return FALSE;
    }
    UINT depth = RXKMImageListColorFlag(info.bmBitsPixel);
    // A colour of -1 means that nothing is transparent, and the list is then made without a mask.
    if (clrTransp != static_cast<COLORREF>(-1)) {
        depth |= ILC_MASK;
    }
    m_Images.DeleteImageList();
    // The bitmap is a horizontal strip: cx is the width of one image and the bitmap's height is
    // the height of all. A 64 by 16 bitmap with cx 16 gives four images.
    m_Images.Create(cx, info.bmHeight, depth, 0, 0);
    CBitmap strip;
    // From here the CBitmap owns the handle and deletes it at the end of the scope. That is fine
    // because adding to an image list copies the pixels.
    strip.Attach(bitmap);
    m_Images.Add(&strip, clrTransp);
    m_sizeImage = CSize(cx, info.bmHeight);
    SetTabsHeight();
    return TRUE;
}

// The taller of text and image, each with its own margin above and below, sets the strip height.
// If both margins were 2, a text height of 13 and an image height of 16 would give max(17, 20) =
// 20.
void CRXKMBaseTabWnd::SetTabsHeight() {
    const int text = RXKMGetGlobalData().textHeight;
    m_nTabsHeight = std::max(text + 2 * TAB_TEXT_MARGIN,
                             static_cast<int>(m_sizeImage.cy) + 2 * TAB_IMAGE_MARGIN);
}

// A list loaded from a resource takes precedence over a handle passed in. For a handle, FromHandle
// may return a temporary object, so the pointer should be used at once and not kept.
CImageList* CRXKMBaseTabWnd::GetImageList() const {
    if (m_Images.GetSafeHandle() != nullptr) {
        return const_cast<CImageList*>(&m_Images);
    }
    return m_hImageList != nullptr ? CImageList::FromHandle(m_hImageList) : nullptr;
}

// The window check lets the border be set before the window is created; the value is then simply
// stored for the first layout.
void CRXKMBaseTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint) {
    m_nTabBorderSize = nTabBorderSize;
    if (bRepaint && GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow();
    }
}

// A strip without height reports no border either, whatever value was set.
int CRXKMBaseTabWnd::GetTabBorderSize() const {
    return GetTabsHeight() < 1 ? 0 : m_nTabBorderSize;
}

void CRXKMBaseTabWnd::SetActiveTabColor(COLORREF clr) {
    m_clrActiveTabBk = clr;
    m_brActiveTab.DeleteObject();
    // The brush is built from GetActiveTabColor, not from clr, so that -1 becomes the system
    // window colour. It holds the colour as it was at this moment.
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
}

COLORREF CRXKMBaseTabWnd::GetActiveTabColor() const {
    return m_clrActiveTabBk == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_WINDOW)
                                                         : m_clrActiveTabBk;
}

COLORREF CRXKMBaseTabWnd::GetActiveTabTextColor() const {
    return m_clrActiveTabFg == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_WINDOWTEXT)
                                                         : m_clrActiveTabFg;
}

void CRXKMBaseTabWnd::HideSingleTab(BOOL bHide) {
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
    }
}

void CRXKMBaseTabWnd::SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw) {
    m_bLabelNoPrefix = bNoPrefix;
    if (bRedraw && GetSafeHwnd() != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// ---- Adding and removing tabs

void CRXKMBaseTabWnd::AddTab(CWnd* pTabWnd, LPCWSTR lpszTabLabel, UINT uiImageId,
                             BOOL bDetachable) {
    // The control ID is what Serialize saves and ApplyRestoredTabInfo matches on, so a window
    // without one is not taken as a tab.
    if (pTabWnd == nullptr || pTabWnd->GetDlgCtrlID() == -1) {
        return;
    }
    InsertTab(pTabWnd, lpszTabLabel, -1, uiImageId, bDetachable);
}

// Returns the window that the tab will hold. A docking bar is used as it is; another window is
// placed inside a new docking wrapper, so that it can be treated as a bar. When wrapping is off or
// the wrapper cannot be created, the original window comes back and the tab is still added.
CWnd* CRXKMBaseTabWnd::CreateWrapper(CWnd* pWndToWrap, LPCWSTR lpszTabLabel, BOOL /*bDetachable*/) {
    if (!m_bEnableWrapping || dynamic_cast<CRXKMDockingControlBar*>(pWndToWrap) != nullptr) {
        return pWndToWrap;
    }
    CRXKMDockingCBWrapper* wrapper = nullptr;
    if (m_pDockingBarWrapperRTC != nullptr) {
        // The cast gives null when the registered class is not a docking wrapper, and the default
        // wrapper below is then used.
        wrapper = dynamic_cast<CRXKMDockingCBWrapper*>(m_pDockingBarWrapperRTC->CreateObject());
    }
    if (wrapper == nullptr) {
        wrapper = new CRXKMDockingCBWrapper;
    }
    const CRect initial = wrapper->GetInitialRect();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pWndToWrap)) {
        style |= bar->GetBarStyle();
    }
    // The wrapper takes over the control ID of the window it wraps, so a saved tab is still found
    // by the same ID.
    if (!wrapper->Create(lpszTabLabel, this, initial, TRUE,
                         static_cast<UINT>(pWndToWrap->GetDlgCtrlID()), style, 0,
                         RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE)) {
        delete wrapper;
        return pWndToWrap;
    }
    wrapper->SetWrappedWnd(pWndToWrap);
    wrapper->SetAutoDestroy(TRUE);
    // A tab shows no caption of its own; the tabbed bar's caption names it.
    wrapper->ShowCaption(FALSE);
    return wrapper;
}

// A position outside the row means "append": with three tabs, both -1 and 5 become 3. The method
// sends the parent no message about a change of active tab.
void CRXKMBaseTabWnd::InsertTab(CWnd* pNewWnd, LPCWSTR lpszTabLabel, int nInsertAt, UINT uiImageId,
                                BOOL bDetachable) {
    CWnd* wnd = CreateWrapper(pNewWnd, lpszTabLabel, bDetachable);
    if (wnd == nullptr) {
        return;
    }
    if (GetSafeHwnd() != nullptr && !IsWindowVisible()) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (nInsertAt < 0 || nInsertAt > m_iTabsNum) {
        nInsertAt = m_iTabsNum;
    }
    // Read before the insertion, because GetActiveWnd goes by index and the insertion may shift
    // the records.
    CWnd* activeBefore = GetActiveWnd();
    auto* tab = new CRXKMTabInfo(lpszTabLabel, uiImageId, wnd, m_nNextTooltipId, bDetachable);
    wchar_t className[256] = {};
    if (wnd->GetSafeHwnd() != nullptr) {
        ::GetClassNameW(wnd->GetSafeHwnd(), className, 255);
        tab->m_bIsListView = std::wstring(className) == L"SysListView32";
    }
    m_arTabs.insert(m_arTabs.begin() + nInsertAt, tab);
    ++m_iTabsNum;
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.AddTool(this, lpszTabLabel, CRect(0, 0, 0, 0), m_nNextTooltipId);
    }
    // The number advances even without a tooltip control, so records get different IDs until
    // RemoveAllTabs starts again at 1.
    ++m_nNextTooltipId;
    RecalcLayout();
    if (m_iTabsNum == 1) {
        SetActiveTab(0);
    } else if (nInsertAt == m_iActiveTab) {
        // The new tab took the active tab's place in the array.
        if (activeBefore != nullptr && m_bHideInactiveWnd) {
            activeBefore->ShowWindow(SW_HIDE);
        }
        // m_iActiveTab keeps its value here, so the new tab is now the active one and its window
        // must be the one on show.
        wnd->ShowWindow(SW_SHOWNORMAL);
    } else if (m_bHideInactiveWnd) {
        wnd->ShowWindow(SW_HIDE);
    }
    // When inactive windows stay visible, stacking order decides which one is seen, so the window
    // that was active is raised again.
    if (!m_bHideInactiveWnd && activeBefore != nullptr) {
        activeBefore->BringWindowToTop();
    }
}

// Returns FALSE only for an index outside the row. Removing the active tab picks a successor;
// removing another tab leaves the active one as it was. The tab's window is destroyed only when
// m_bAutoDestroyWindow is set, otherwise it lives on without a tab.
BOOL CRXKMBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout) {
    if (Tab(iTab) == nullptr) {
        return FALSE;
    }
    // The last tab goes through RemoveAllTabs, which recalculates the layout even if bRecalcLayout
    // is FALSE.
    if (m_iTabsNum == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(iTab)];
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.DelTool(this, tab->m_iTabID);
    }
    // The record leaves the array before its window is destroyed, since destroying a window can
    // send messages that look at the tabs again.
    m_arTabs.erase(m_arTabs.begin() + iTab);
    --m_iTabsNum;
    if (m_bAutoDestroyWindow && tab->m_pWnd != nullptr && ::IsWindow(tab->m_pWnd->GetSafeHwnd())) {
        tab->m_pWnd->DestroyWindow();
    }
    delete tab;

    // Stays -1 unless the active tab itself was removed and another visible tab exists. Only then
    // is there something to activate.
    int candidate = -1;
    if (m_iActiveTab > iTab) {
        // An earlier tab went: the same tab stays active at its new place.
        --m_iActiveTab;
    } else if (m_iActiveTab == iTab) {
        m_iActiveTab = -1;
        if (m_bActivateLastVisibleTab) {
            GetLastVisibleTab(candidate);
        } else {
            // The first visible tab after the removed one, else the nearest visible one
            // before it; never a hidden tab.
            for (int i = iTab; i < m_iTabsNum && candidate < 0; ++i) {
                if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
                    candidate = i;
                }
            }
            for (int i = iTab - 1; i >= 0 && candidate < 0; --i) {
                if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
                    candidate = i;
                }
            }
        }
    }
    // Without a layout pass only the index is recorded: no window is shown and the parent is not
    // told, so the caller has to finish the activation.
    if (!bRecalcLayout) {
        if (candidate >= 0) {
            m_iActiveTab = candidate;
        }
        return TRUE;
    }
    RecalcLayout();
    if (candidate >= 0) {
        SetActiveTab(candidate);
        NotifyActiveTab(m_iActiveTab);
    }
    return TRUE;
}

// Empties the row and hands the records to the caller, who owns them from then on and must delete
// them. Tab windows are destroyed here when m_bAutoDestroyWindow is set.
std::vector<CRXKMTabInfo*> CRXKMBaseTabWnd::TakeAllTabs() {
    // The records leave first: a window destroyed below may move the focus, and this window
    // then asks for its tabs.
    std::vector<CRXKMTabInfo*> tabs;
    tabs.swap(m_arTabs);
    m_iTabsNum = 0;
    m_iActiveTab = -1;
    for (CRXKMTabInfo* tab : tabs) {
        if (m_ToolTip.GetSafeHwnd() != nullptr) {
            m_ToolTip.DelTool(this, tab->m_iTabID);
        }
        if (m_bAutoDestroyWindow && tab->m_pWnd != nullptr &&
            ::IsWindow(tab->m_pWnd->GetSafeHwnd())) {
            tab->m_pWnd->DestroyWindow();
        }
    }
    return tabs;
}

// Unlike CleanUp, this is for a window that stays in use: tooltip IDs start again and the empty
// strip is laid out.
void CRXKMBaseTabWnd::RemoveAllTabs() {
    for (CRXKMTabInfo* tab : TakeAllTabs()) {
        delete tab;
    }
    m_nNextTooltipId = 1;
    RecalcLayout();
}

// Used by OnDestroy, where laying out a window that is going away would serve nothing.
void CRXKMBaseTabWnd::CleanUp() {
    for (CRXKMTabInfo* tab : TakeAllTabs()) {
        delete tab;
    }
}

// Floats one tab's bar out of the tabbed bar that is this window's parent. Method 1 is a mouse
// drag, 2 a double-click, and 0 is passed on as RXKM_DOCK_METHOD_RECENT. The tab must be
// detachable and hold a control bar that can float and has a floating rectangle. After TRUE this
// window may no longer exist, so callers have to compare a saved handle with ::IsWindow first.
BOOL CRXKMBaseTabWnd::DetachTab(int nMethod, int nTabNum, BOOL bHide) {
    const int index = GetTabIndex(nTabNum);
    CRXKMTabInfo* tab = Tab(index);
    if (tab == nullptr || !tab->m_bIsDetachable) {
        return FALSE;
    }
    auto* bar = dynamic_cast<CRXKMControlBar*>(tab->m_pWnd);
    CRect floating;
    if (bar == nullptr || !bar->CanFloat() || !bar->GetFloatingRect(nMethod, floating)) {
        return FALSE;
    }
    if (nMethod == 1) {
        static const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
        static const int cyDrag = ::GetSystemMetrics(SM_CYDRAG);
        const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
        // m_ptHot was stored in client coordinates by OnLButtonDown, so it is converted before
        // being compared with the cursor's screen position.
        CPoint start = m_ptHot;
        ClientToScreen(&start);
        // A drag is refused while both distances are below the system threshold. With a threshold
        // of 4, a move of (3, 3) is refused and (4, 0) goes through.
        if (std::abs(cursor.x - start.x) < cxDrag && std::abs(cursor.y - start.y) < cyDrag) {
            return FALSE;
        }
    }
    auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(GetParent());
    if (tabbed == nullptr) {
        return FALSE;
    }
    // A tab dragged out in outline mode floats hidden; its new frame follows the mouse with
    // the outline and shows where it is dropped.
    const int dragMode = bar->GetDragMode();
    const bool dragged = nMethod == 1;
    if (dragged && dragMode == 2) {
        bHide = TRUE;
    }
    // Noted before the float so that the frame found afterwards can be recognised as new or old.
    const CRXKMMiniFrameWnd* oldFrame = tabbed->GetParentMiniFrame();
    if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar)) {
        pane->PrepareToFloat();
    }
    if (index != m_iActiveTab) {
        bar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (!tabbed->FloatTab(bar, index, nMethod == 0 ? RXKM_DOCK_METHOD_RECENT : nMethod, bHide)) {
        return FALSE;
    }
    CRXKMMiniFrameWnd* newFrame = bar->GetParentMiniFrame();
    // The bar is still in the frame it came from, so there is no new frame for the mouse to
    // follow.
    if (newFrame == oldFrame) {
        newFrame = nullptr;
    }
    HWND source = nullptr;
    // FloatTab has changed the row, so the count is read afresh. With no tabs left, the tabbed bar
    // leaves its mini frame, is destroyed, or is merely hidden, in that order of preference.
    if (m_iTabsNum == 0) {
        if (CRXKMMiniFrameWnd* mini = tabbed->GetParentMiniFrame()) {
            mini->RemoveControlBar(tabbed, FALSE, FALSE);
        } else if (tabbed->IsAutoDestroy()) {
            tabbed->UndockControlBar(FALSE);
            // Destroying the tabbed bar takes this window with it, so no member may be used
            // afterwards. FollowDrag is still possible because it works on its arguments alone,
            // and the method returns straight after it.
            tabbed->DestroyWindow();
            FollowDrag(newFrame, dragged, dragMode, nullptr);
            return TRUE;
        } else {
            tabbed->ShowControlBar(FALSE, FALSE, FALSE);
        }
    } else if (GetVisibleTabsNum() == 0) {
        // Tabs remain but all are hidden, so the bar is hidden too and keeps them for later.
        tabbed->ShowControlBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();
    m_bTabDragging = FALSE;
    // A tab dragged out of a pair leaves its partner alone in the bar's place; the hidden bar
    // goes once the drag it started ends.
    if (dragged && newFrame != nullptr && m_iTabsNum == 1 && IsHideSingleTab() &&
        tabbed->GiveWayToLastTab()) {
        // The handle of the hidden bar travels through FollowDrag to EnterDragMode, so the frame
        // being dragged knows which bar it came from.
        source = tabbed->GetSafeHwnd();
        if (CRXKMDockManager* manager = bar->GetFrameDockManager()) {
            manager->AdjustDockingLayout();
        }
    }
    FollowDrag(newFrame, dragged, dragMode, source);
    return TRUE;
}

// Hands a mouse drag over to the frame that now holds the bar. Without a new frame, or when the
// tab was not dragged, it does nothing. It must not use members, because DetachTab also calls it
// after this window has been destroyed.
void CRXKMBaseTabWnd::FollowDrag(CRXKMMiniFrameWnd* pNewFrame, bool bDragged, int nDragMode,
                                 HWND hSource) {
    if (pNewFrame == nullptr || !bDragged) {
        return;
    }
    if (nDragMode == 2) {
        // The mouse goes on dragging the new frame's outline from where the tab left.
        ::ReleaseCapture();
        pNewFrame->SetFocus();
        if (CWnd* frame = pNewFrame->GetParentFrame()) {
            frame->SendMessage(WM_IDLEUPDATECMDUI);
        }
        pNewFrame->EnterDragMode(hSource);
        return;
    }
    // In immediate mode the bar's float put the frame into its drag already.
    pNewFrame->SetFocus();
}

// ---- Queries

int CRXKMBaseTabWnd::GetVisibleTabsNum() const {
    return static_cast<int>(std::count_if(m_arTabs.begin(), m_arTabs.end(),
                                          [](const CRXKMTabInfo* tab) { return tab->m_bVisible; }));
}

CWnd* CRXKMBaseTabWnd::GetTabWnd(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr ? tab->m_pWnd : nullptr;
}

CWnd* CRXKMBaseTabWnd::GetActiveWnd() const {
    return GetTabWnd(m_iActiveTab);
}

// A hidden tab counts as having no rectangle: the result is empty and FALSE, the same as for a bad
// index.
BOOL CRXKMBaseTabWnd::GetTabRect(int iTab, CRect& rect) const {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr || !tab->m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = tab->m_rect;
    return TRUE;
}

BOOL CRXKMBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    strLabel = tab->m_strText;
    return TRUE;
}

// The label lives in three places, the record, the tooltip and the window's caption, and all three
// are updated here. An empty label is refused. The layout is recalculated since the text decides
// how much room a tab needs.
BOOL CRXKMBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr || strLabel.IsEmpty()) {
        return FALSE;
    }
    tab->m_strText = strLabel;
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.UpdateTipText(strLabel, this, tab->m_iTabID);
    }
    if (tab->m_pWnd != nullptr && tab->m_pWnd->GetSafeHwnd() != nullptr) {
        tab->m_pWnd->SetWindowText(strLabel);
    }
    RecalcLayout();
    return TRUE;
}

UINT CRXKMBaseTabWnd::GetTabIcon(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr ? tab->m_uiIcon : static_cast<UINT>(-1);
}

// A tab has either an index into the image list or an icon of its own. Setting the index destroys
// the icon that the record owned.
BOOL CRXKMBaseTabWnd::SetTabIcon(int iTab, UINT uiIcon) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    if (tab->m_hIcon != nullptr) {
        ::DestroyIcon(tab->m_hIcon);
        tab->m_hIcon = nullptr;
    }
    tab->m_uiIcon = uiIcon;
    return TRUE;
}

BOOL CRXKMBaseTabWnd::SetTabHicon(int iTab, HICON hIcon) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    if (tab->m_hIcon != nullptr) {
        ::DestroyIcon(tab->m_hIcon);
    }
    // The record keeps its own copy, so the caller still owns hIcon and must free it. The index is
    // set to -1 because the icon replaces it.
    tab->m_hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
    tab->m_uiIcon = static_cast<UINT>(-1);
    // The image size only grows here: 16 with a small icon of 20 becomes 20, while 24 stays 24, so
    // larger images already in use still fit.
    m_sizeImage.cx = std::max(static_cast<int>(m_sizeImage.cx), RXKMGetGlobalData().cxSmallIcon);
    m_sizeImage.cy = std::max(static_cast<int>(m_sizeImage.cy), RXKMGetGlobalData().cySmallIcon);
    return TRUE;
}

// Returns the record's own handle. The caller must not destroy it, and it becomes invalid at the
// next SetTabIcon or SetTabHicon for this tab.
HICON CRXKMBaseTabWnd::GetTabHicon(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr ? tab->m_hIcon : nullptr;
}

COLORREF CRXKMBaseTabWnd::GetTabBkColor(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr ? tab->m_clrBack : static_cast<COLORREF>(-1);
}

BOOL CRXKMBaseTabWnd::SetTabBkColor(int iTab, COLORREF color) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    tab->m_clrBack = color;
    return TRUE;
}

COLORREF CRXKMBaseTabWnd::GetTabTextColor(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr ? tab->m_clrText : static_cast<COLORREF>(-1);
}

BOOL CRXKMBaseTabWnd::SetTabTextColor(int iTab, COLORREF color) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    tab->m_clrText = color;
    return TRUE;
}

BOOL CRXKMBaseTabWnd::IsTabDetachable(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr && tab->m_bIsDetachable;
}

BOOL CRXKMBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    // Only docking panes may leave; none of them are tabs here yet.
    tab->m_bIsDetachable = FALSE;
    (void)bEnable;
    return TRUE;
}

BOOL CRXKMBaseTabWnd::IsTabVisible(int iTab) const {
    CRXKMTabInfo* tab = Tab(iTab);
    return tab != nullptr && tab->m_bVisible;
}

// Takes client coordinates. Hidden tabs are passed over whatever rectangle they still hold, and a
// point on no tab gives -1.
int CRXKMBaseTabWnd::GetTabFromPoint(CPoint pt) const {
    for (int i = 0; i < m_iTabsNum; ++i) {
        const CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(i)];
        if (tab->m_bVisible && tab->m_rect.PtInRect(pt)) {
            return i;
        }
    }
    return -1;
}

// Compares with the windows the tabs hold directly. For a wrapped window that is the wrapper, so
// the handle of the window inside it gives -1.
int CRXKMBaseTabWnd::GetTabFromHwnd(HWND hwnd) const {
    for (int i = 0; i < m_iTabsNum; ++i) {
        const CWnd* wnd = m_arTabs[static_cast<size_t>(i)]->m_pWnd;
        if (wnd != nullptr && wnd->GetSafeHwnd() == hwnd) {
            return i;
        }
    }
    return -1;
}

int CRXKMBaseTabWnd::FindTabByWindow(const CWnd* pWnd) const {
    return pWnd != nullptr ? GetTabFromHwnd(pWnd->GetSafeHwnd()) : -1;
}

// The result can also be null for a visible tab that has no window, so a caller who needs to know
// whether a tab was found should test iTabNum for -1.
CWnd* CRXKMBaseTabWnd::GetFirstVisibleTab(int& iTabNum) const {
    for (int i = 0; i < m_iTabsNum; ++i) {
        if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[static_cast<size_t>(i)]->m_pWnd;
        }
    }
    iTabNum = -1;
    return nullptr;
}

CWnd* CRXKMBaseTabWnd::GetLastVisibleTab(int& iTabNum) const {
    for (int i = m_iTabsNum - 1; i >= 0; --i) {
        if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[static_cast<size_t>(i)]->m_pWnd;
        }
    }
    iTabNum = -1;
    return nullptr;
}

// Takes the largest width and the largest height separately, hidden tabs included. Windows of 100
// by 300 and 200 by 50 give 200 by 300, a size that no single window need have.
CSize CRXKMBaseTabWnd::GetMaxWindowSize() const {
    CSize size(0, 0);
    for (const CRXKMTabInfo* tab : m_arTabs) {
        if (tab->m_pWnd == nullptr) {
            continue;
        }
        CSize one;
        if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(tab->m_pWnd)) {
            one = bar->CalcFixedLayout(FALSE, TRUE);
        } else {
            CRect rect;
            tab->m_pWnd->GetWindowRect(rect);
            one = rect.Size();
        }
        size.cx = std::max(size.cx, one.cx);
        size.cy = std::max(size.cy, one.cy);
    }
    return size;
}

// ---- Showing, hiding, activating

void CRXKMBaseTabWnd::NotifyActiveTab(int iTab, LPARAM lParam) {
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(ChangeActiveTabMessage(), static_cast<WPARAM>(iTab), lParam);
    }
}

// Asking for the state a tab already has succeeds and does nothing else. Hiding the active tab
// moves the activation to the next visible tab, or failing that to the nearest one before it.
BOOL CRXKMBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    // A BOOL may hold any nonzero value for true, so both sides are reduced to true or false
    // before they are compared.
    if ((tab->m_bVisible != FALSE) == (bShow != FALSE)) {
        return TRUE;
    }
    const int visibleBefore = GetVisibleTabsNum();
    tab->m_bVisible = bShow;
    int candidate = -1;
    if (bShow) {
        candidate = visibleBefore == 0 ? iTab : m_iActiveTab;
    } else {
        if (m_bHideInactiveWnd && tab->m_pWnd != nullptr) {
            tab->m_pWnd->ShowWindow(SW_HIDE);
        }
        if (iTab == m_iActiveTab) {
            // The hidden tab keeps its place in the array, so the search starts one further on,
            // unlike in RemoveTab. Hiding active tab 1 of three visible ones activates tab 2.
            for (int i = iTab + 1; i < m_iTabsNum && candidate < 0; ++i) {
                if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
                    candidate = i;
                }
            }
            for (int i = iTab - 1; i >= 0 && candidate < 0; --i) {
                if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
                    candidate = i;
                }
            }
            m_iActiveTab = -1;
        }
    }
    if (bRecalcLayout) {
        RecalcLayout();
    }
    // When the last visible tab was hidden, candidate is -1: no tab is active and the parent gets
    // no message.
    if (candidate >= 0 && (bActivate || visibleBefore == 0 || (!bShow && m_iActiveTab == -1))) {
        SetActiveTab(candidate);
        NotifyActiveTab(m_iActiveTab);
    }
    return TRUE;
}

// Pressing the tab that is already active does nothing, so the parent is not told of a change that
// did not happen.
void CRXKMBaseTabWnd::ActivateByMouse(int iTab, CPoint point) {
    if (iTab != m_iActiveTab && IsPtInTabArea(point)) {
        SetActiveTab(iTab);
        NotifyActiveTab(m_iActiveTab);
    }
}

// Exchanges the records alone. Callers must pass valid indexes and move m_iActiveTab themselves,
// as OnMouseMove and ApplyRestoredTabInfo do.
void CRXKMBaseTabWnd::SwapTabs(int iFirst, int iSecond) {
    std::swap(m_arTabs[static_cast<size_t>(iFirst)], m_arTabs[static_cast<size_t>(iSecond)]);
}

// ---- Renaming

BOOL CRXKMBaseTabWnd::StartRenameTab(int iTab) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (!m_bIsInPlaceEdit || tab == nullptr) {
        return FALSE;
    }
    CRect rect = tab->m_rect;
    CalcRenameEditRect(rect);
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = new CEdit;
    if (!m_pInPlaceEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this,
                                1)) {
        delete m_pInPlaceEdit;
        // Elsewhere a non-null pointer means that a rename is under way, so it must be cleared
        // when the edit box could not be created.
        m_pInPlaceEdit = nullptr;
        return FALSE;
    }
    m_iEditedTab = iTab;
    m_pInPlaceEdit->SetWindowText(tab->m_strText);
    m_pInPlaceEdit->SetFont(&RXKMGetGlobalData().fontRegular);
    m_pInPlaceEdit->SetSel(0, -1);
    m_pInPlaceEdit->SetFocus();
    // With the capture held, clicks outside the edit box also arrive here, where
    // PreTranslateMessage uses them to end the rename.
    SetCapture();
    return TRUE;
}

// The new text must pass three tests before it is stored: it is not empty, OnRenameTab accepts it,
// and the parent answers the rename message with zero. FALSE leaves the edit box open, so the user
// can correct the text.
BOOL CRXKMBaseTabWnd::RenameTab() {
    if (m_pInPlaceEdit == nullptr) {
        return FALSE;
    }
    CString text;
    m_pInPlaceEdit->GetWindowText(text);
    if (text.IsEmpty() || !OnRenameTab(m_iEditedTab, text)) {
        return FALSE;
    }
    if (CWnd* parent = GetParent()) {
        if (parent->SendMessage(RenameTabMessage(), static_cast<WPARAM>(m_iEditedTab),
                                reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text))) != 0) {
            return FALSE;
        }
    }
    return SetTabLabel(m_iEditedTab, text);
}

// Ends a rename without storing the text. It can be called at any time, since it returns at once
// when no rename is under way, and a finished rename also uses it to remove the edit box.
void CRXKMBaseTabWnd::DiscardRename() {
    if (m_pInPlaceEdit == nullptr) {
        return;
    }
    m_pInPlaceEdit->DestroyWindow();
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = nullptr;
    m_iEditedTab = -1;
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
    }
}

// While a rename is open, Enter tries to store the text and beeps if it is refused, Escape drops
// it, and mouse messages are handled here. Other keys go on to the edit box in the normal way.
BOOL CRXKMBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_pInPlaceEdit != nullptr && m_pInPlaceEdit->GetSafeHwnd() != nullptr) {
        if (pMsg->message == WM_KEYDOWN) {
            if (pMsg->wParam == VK_RETURN) {
                if (RenameTab()) {
                    DiscardRename();
                } else {
                    ::MessageBeep(static_cast<UINT>(-1));
                }
                return TRUE;
            }
            if (pMsg->wParam == VK_ESCAPE) {
                DiscardRename();
                return TRUE;
            }
        } else if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) {
            CPoint point = CRXKMBaseControlBar::GetMessageCursor();
            CRect edit;
            m_pInPlaceEdit->GetWindowRect(edit);
            if (edit.PtInRect(point)) {
                m_pInPlaceEdit->ScreenToClient(&point);
                // This window holds the capture, so the edit box would not get mouse input by
                // itself. The message is sent on with the position converted to the edit box's own
                // client coordinates.
                m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam,
                                            MAKELPARAM(point.x, point.y));
                return TRUE;
            }
            // Outside the edit box a click or a wheel turn drops the rename, while a mere move
            // does not. In both cases the message is swallowed, so the click does not also press a
            // tab.
            if (pMsg->message != WM_MOUSEMOVE) {
                DiscardRename();
            }
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Saved tabs

void CRXKMBaseTabWnd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_iTabsNum;
        for (const CRXKMTabInfo* tab : m_arTabs) {
            ar << tab->m_strText;
            ar << static_cast<int>(tab->m_bVisible ? 1 : 0);
            // The control ID identifies the tab on loading; -1 is written for a tab without a
            // window.
            ar << (tab->m_pWnd != nullptr ? tab->m_pWnd->GetDlgCtrlID() : -1);
            ar << static_cast<int>(tab->m_bIsDetachable ? 1 : 0);
            ar << static_cast<int>(tab->m_clrText);
            ar << static_cast<int>(tab->m_clrBack);
        }
        ar << m_iActiveTab;
        ar << static_cast<int>(m_location);
        return;
    }
    m_arRestoredTabInfo.clear();
    int count = 0;
    ar >> count;
    // Each tab takes at least its label's length byte and five numbers.
    constexpr ULONGLONG kTabBytes = 1 + 5 * 4;
    // Checks the count against the data that is left before anything is read. With 100 bytes left,
    // 100 / 21 allows at most 4 tabs, so a count of 5 throws. Dividing avoids the overflow that
    // multiplying a huge count could cause.
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.GetBytesLeft() / kTabBytes) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (int i = 0; i < count; ++i) {
        CRXKMRestoredTabInfo info;
        int visible = 0;
        int detachable = 0;
        int text = 0;
        int back = 0;
        ar >> info.m_strText >> visible >> info.m_nControlBarID >> detachable >> text >> back;
        info.m_bVisible = visible != 0;
        info.m_bDetachable = detachable != 0;
        info.m_clrText = static_cast<COLORREF>(text);
        info.m_clrBack = static_cast<COLORREF>(back);
        m_arRestoredTabInfo.push_back(info);
    }
    int location = 0;
    // The value stored is the position of the active tab in the saved row, not a control ID,
    // despite the member's name.
    ar >> m_nRestoredActiveTabID >> location;
    // A value other than LOCATION_TOP counts as the bottom, so an unexpected number still gives a
    // valid location.
    m_locationRestored = location == LOCATION_TOP ? LOCATION_TOP : LOCATION_BOTTOM;
}

// Applies the loaded state to the tabs present now, matching them by control ID. Saved entries
// without a matching tab are skipped, and tabs without a saved entry keep their state. Call it
// once the tabs have been added.
void CRXKMBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes) {
    for (size_t i = 0; i < m_arRestoredTabInfo.size(); ++i) {
        const CRXKMRestoredTabInfo& info = m_arRestoredTabInfo[i];
        int index = -1;
        for (int t = 0; t < m_iTabsNum; ++t) {
            const CWnd* wnd = m_arTabs[static_cast<size_t>(t)]->m_pWnd;
            if (wnd != nullptr && wnd->GetDlgCtrlID() == info.m_nControlBarID) {
                index = t;
                break;
            }
        }
        if (index < 0) {
            continue;
        }
        CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(index)];
        tab->m_strText = info.m_strText;
        tab->m_bVisible = info.m_bVisible;
        // Saved state can take away the right to detach but cannot grant it to a tab that was
        // added without it.
        tab->m_bIsDetachable = tab->m_bIsDetachable && info.m_bDetachable;
        tab->m_clrText = info.m_clrText;
        tab->m_clrBack = info.m_clrBack;
        const int place = static_cast<int>(i);
        // Puts each match at its saved position by swapping. For saved A, B, C and present C, A,
        // B, the first step swaps 1 and 0 to give A, C, B, and the second swaps 2 and 1 to give A,
        // B, C.
        if (bUseTabIndexes && place < m_iTabsNum && index != place) {
            SwapTabs(index, place);
            // The active index follows its record through the swap, whichever of the two places it
            // was in.
            if (m_iActiveTab == index) {
                m_iActiveTab = place;
            } else if (m_iActiveTab == place) {
                m_iActiveTab = index;
            }
            CWnd* wnd = m_arTabs[static_cast<size_t>(place)]->m_pWnd;
            if (place == m_nRestoredActiveTabID && wnd != nullptr) {
                wnd->ShowWindow(SW_SHOWNOACTIVATE);
            }
        }
    }
    // The saved index may not suit the present row, for instance when fewer tabs exist now, so the
    // first tab is the fallback.
    if (!SetActiveTab(m_nRestoredActiveTabID)) {
        SetActiveTab(0);
    }
    RecalcLayout();
}

// ---- Window life and mouse

int CRXKMBaseTabWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // Without a parent frame wrapping is switched off, and CreateWrapper then returns windows
    // unchanged.
    if (RXKMGetParentFrame(this) == nullptr) {
        m_bEnableWrapping = FALSE;
    }
    return 0;
}

void CRXKMBaseTabWnd::OnDestroy() {
    // WM_DESTROY reaches a parent before its children are destroyed, so the edit box and the tab
    // windows can still be taken down in order here.
    DiscardRename();
    CleanUp();
    CWnd::OnDestroy();
}

void CRXKMBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bTabDragging && !IsPtInTabArea(point)) {
        // Dragged out of the strip: the tab's bar floats.
        const int tabs = m_iTabsNum;
        // Kept in a local because DetachTab may destroy this window, after which members must not
        // be read.
        const HWND self = GetSafeHwnd();
        if (DetachTab(1, -1, FALSE)) {
            if (!::IsWindow(self)) {
                return;
            }
            if (tabs > 2 && ::GetCapture() == self) {
                ::ReleaseCapture();
            }
            m_bTabDragging = FALSE;
            return;
        }
    }
    // Reached also when DetachTab refused, for instance because the mouse had not moved far
    // enough; the drag then simply goes on.
    if (m_bTabDragging) {
        if (m_iTabsNum >= 2 && m_bEnableTabSwap && IsPtInTabArea(point)) {
            const int under = GetTabFromPoint(point);
            if (under >= 0 && under != m_iActiveTab && m_iActiveTab >= 0) {
                // The dragged tab changes places with the one under the cursor.
                const int moved = under;
                SwapTabs(m_iActiveTab, under);
                m_iActiveTab = moved;
                RecalcLayout();
                SetActiveTab(moved);
                CRect rect = m_arTabs[static_cast<size_t>(moved)]->m_rect;
                // Tabs of different widths can leave the cursor over the other tab, and the next
                // move would swap them back. Say a tab 40 wide is dragged right over one 100 wide
                // and lands at 100 to 140 while the cursor is at 45. With a grip offset of 30 the
                // cursor is put at 130, on the dragged tab again.
                if (!rect.PtInRect(point)) {
                    CPoint keep(rect.left + m_nOffsetInActiveTab, point.y);
                    ClientToScreen(&keep);
                    ::SetCursorPos(keep.x, keep.y);
                }
            }
        }
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int under = GetTabFromPoint(point);
    int highlight = under;
    // While a tab is held down, no other tab may light up; moving off it clears the highlight, and
    // moving back restores it.
    if (m_iPressed >= 0 && under != m_iPressed) {
        highlight = -1;
    }
    if (highlight != m_iHighlighted) {
        const int old = m_iHighlighted;
        m_iHighlighted = highlight;
        // The capture is taken when the mouse first comes over a tab, so that moves outside the
        // window still arrive and the highlight can be removed.
        if (old < 0 && highlight >= 0) {
            SetCapture();
        } else if (highlight < 0 && m_iPressed < 0 && ::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
        if (m_bHighLightTabs) {
            // Either index may be -1, for which Tab gives null, so only real tabs are repainted.
            for (int i : {old, highlight}) {
                if (CRXKMTabInfo* tab = Tab(i)) {
                    InvalidateRect(tab->m_rect);
                }
            }
            UpdateWindow();
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

// Starts both a possible activation and a possible drag. Depending on m_bActivateOnBtnUp the tab
// is activated now or merely remembered in m_iPressed for OnLButtonUp.
void CRXKMBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_iHighlighted < 0) {
        m_iHighlighted = GetTabFromPoint(point);
    }
    if (m_iHighlighted >= 0) {
        // A local copy is needed, since m_iHighlighted is cleared below before the tab is
        // repainted.
        const int tab = m_iHighlighted;
        if (m_bActivateOnBtnUp) {
            m_iPressed = tab;
        } else {
            ActivateByMouse(tab, point);
            m_iHighlighted = -1;
            if (::GetCapture() == GetSafeHwnd()) {
                ::ReleaseCapture();
            }
        }
        if (CRXKMTabInfo* info = Tab(tab)) {
            InvalidateRect(info->m_rect);
        }
        m_bTabDragging = TRUE;
        // Taken again for the drag, because the capture held for the highlight may just have been
        // released.
        SetCapture();
        m_ptHot = point;
        // Read after the activation above, so when tabs activate on the press this is the index of
        // the pressed tab. OnLButtonUp compares with it to see whether the tab was moved.
        m_nTabDragStartIndex = m_iActiveTab;
        if (CRXKMTabInfo* active = Tab(m_iActiveTab)) {
            // The distance from the tab's left edge to the cursor, 12 for a press at 112 on a tab
            // starting at 100. OnMouseMove uses it to keep the cursor on the same spot of the tab.
            m_nOffsetInActiveTab = point.x - active->m_rect.left;
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CRXKMBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTabDragging) {
        // Checked before the activation on release below, so that activating another tab is not
        // reported as a move.
        if (m_iActiveTab != m_nTabDragStartIndex && m_nTabDragStartIndex >= 0) {
            if (CWnd* parent = GetParent()) {
                parent->SendMessage(MoveTabMessage(), static_cast<WPARAM>(m_nTabDragStartIndex),
                                    static_cast<LPARAM>(m_iActiveTab));
            }
        }
        m_bTabDragging = FALSE;
        if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
    }
    if (m_bActivateOnBtnUp && m_iPressed >= 0) {
        // The tab is activated only if the button is released over the one it was pressed on, so
        // sliding off cancels the click.
        if (GetTabFromPoint(point) == m_iPressed) {
            ActivateByMouse(m_iPressed, point);
        }
        const int pressed = m_iPressed;
        m_iPressed = -1;
        m_iHighlighted = -1;
        if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
        if (CRXKMTabInfo* tab = Tab(pressed)) {
            InvalidateRect(tab->m_rect);
        }
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CRXKMBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The test for a valid active tab is needed because GetTabFromPoint gives -1 for a miss, which
    // would equal an m_iActiveTab of -1.
    if (m_bIsInPlaceEdit && GetTabFromPoint(point) == m_iActiveTab && m_iActiveTab >= 0) {
        StartRenameTab(m_iActiveTab);
        return;
    }
    // The last tab gone, an auto-destroying tabbed bar takes this window along.
    const HWND self = GetSafeHwnd();
    if (FindTargetWnd(point) == nullptr && DetachTab(2, -1, FALSE) && !::IsWindow(self)) {
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

// Drops the highlight, the press, the drag and any rename when Windows cancels the mouse mode.
// Tabs already swapped during the drag stay where they are, and the parent gets no move message.
void CRXKMBaseTabWnd::OnCancelMode() {
    CWnd::OnCancelMode();
    const int old = m_iHighlighted;
    m_iHighlighted = -1;
    m_iPressed = -1;
    m_bTabDragging = FALSE;
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
    }
    if (CRXKMTabInfo* tab = Tab(old)) {
        InvalidateRect(tab->m_rect);
    }
    DiscardRename();
}
