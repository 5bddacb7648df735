/*
 * Keeps other bars as tabs of one docking pane: a child tab window fills the client area, and the
 * bar turns pane operations (add, remove, show, float, auto-hide) into calls on it. A window joins
 * by losing its dock place and caption and becoming a child of the tab window; it leaves by the
 * reverse path, with its recent tab place stored beforehand when it is floated or auto-hidden.
 * Once its last tab has gone the bar normally undocks and destroys its window, so callers must
 * check results before using it again. The tab window pointer is null before creation and after
 * WM_NCDESTROY, and most entry points test for that.
 */
#include "toolkit/docking/RXKMBaseTabbedBar.h"

#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

#include <utility>

IMPLEMENT_DYNAMIC(CRXKMBaseTabbedBar, CRXKMDockingControlBar)

BEGIN_MESSAGE_MAP(CRXKMBaseTabbedBar, CRXKMDockingControlBar)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CRXKMBaseTabbedBar::CRXKMBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy) {
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

// Matters when the bar goes without its window having been destroyed; otherwise OnNcDestroy has
// already deleted the tab window and left null here, which delete accepts.
CRXKMBaseTabbedBar::~CRXKMBaseTabbedBar() {
    delete m_pTabWnd;
}

// Answers 0 without a tab window, so the loops below that run up to this count can use m_pTabWnd
// without a test of their own.
int CRXKMBaseTabbedBar::GetTabsNum() const {
    return m_pTabWnd != nullptr ? m_pTabWnd->GetTabsNum() : 0;
}

int CRXKMBaseTabbedBar::GetVisibleTabsNum() const {
    return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CRXKMBaseTabbedBar::IsHideSingleTab() const {
    return m_pTabWnd != nullptr && m_pTabWnd->IsHideSingleTab();
}

BOOL CRXKMBaseTabbedBar::CanFloat() const {
    // Names the more distant base on purpose of the call: any CanFloat in CRXKMDockingControlBar
    // is passed over.
    return CRXKMBaseControlBar::CanFloat();
}

BOOL CRXKMBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
    // A bar cannot become a tab of itself, as its window would then have to be a child of its own
    // child.
    if (m_pTabWnd == nullptr || pNewBar == nullptr || pNewBar == this) {
        return FALSE;
    }
    if (auto* source = dynamic_cast<CRXKMBaseTabbedBar*>(pNewBar)) {
        CRXKMBaseTabWnd* tabs = source->GetTabWnd();
        // The moved panes remember the place of the bar they came from, docked or floating.
        const BOOL receiverDocked = IsDocked();
        // The list is copied before RemoveAllTabs, because the windows and their visible and
        // detachable flags can no longer be asked by index once the tabs are gone.
        std::vector<std::pair<CWnd*, std::pair<BOOL, BOOL>>> moved;
        for (int i = 0; tabs != nullptr && i < tabs->GetTabsNum(); ++i) {
            moved.push_back(
                {tabs->GetTabWnd(i), {tabs->IsTabVisible(i), tabs->IsTabDetachable(i)}});
        }
        if (tabs != nullptr) {
            tabs->RemoveAllTabs();
        }
        for (auto& [wnd, flags] : moved) {
            if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(wnd)) {
                pane->ShowCaption(FALSE);
                // The first argument says whether the receiver floats, so the pane stores the
                // source's place under the receiver's current state.
                pane->GetRecentDockInfo().SetInfo(!receiverDocked, source->GetRecentDockInfo());
            }
            // The visible flag doubles as the activate flag, so the last visible tab moved ends up
            // active: with A and B visible and C hidden, B is. This call also reparents the
            // window, which must happen before the source window is destroyed, since Windows
            // destroys child windows with their parent.
            AddTab(wnd, flags.first, flags.first, flags.second);
        }
        // An auto-destroying source frees itself with its window; any other stays its owner's.
        source->UndockControlBar(TRUE);
        source->DestroyWindow();
        return FALSE;
    }
    // Read before the bar leaves its dock bar and gets its new parent; OnAfterReparent needs the
    // parent it had before.
    CWnd* oldParent = pNewBar->GetParent();
    auto* bar = dynamic_cast<CRXKMControlBar*>(pNewBar);
    if (bar != nullptr) {
        bar->RemoveFromDockBar(m_pTabWnd, TRUE);
    }
    pNewBar->SetParent(m_pTabWnd);
    if (bar != nullptr) {
        bar->OnAfterReparent(oldParent);
        bar->ShowCaption(FALSE);
    }
    CString label;
    pNewBar->GetWindowText(label);
    m_pTabWnd->AddTab(pNewBar, label, static_cast<UINT>(-1), bDetachable);
    // The new tab was appended, so its index is the count less one: the third tab gets index 2. A
    // tab added hidden is not activated, whatever bSetActive says.
    const int tab = m_pTabWnd->GetTabsNum() - 1;
    if (!bVisible) {
        m_pTabWnd->ShowTab(tab, FALSE, TRUE, FALSE);
    } else if (bSetActive) {
        m_pTabWnd->SetActiveTab(tab);
    }
    return TRUE;
}

BOOL CRXKMBaseTabbedBar::RemoveTabBar(CWnd* pBar) {
    const int tab = m_pTabWnd != nullptr ? m_pTabWnd->FindTabByWindow(pBar) : -1;
    if (tab < 0) {
        return FALSE;
    }
    m_pTabWnd->RemoveTab(tab, TRUE);
    // TRUE tells the caller that the bar still exists. FALSE means either that the window was no
    // tab here or that the bar's window has been destroyed.
    if (m_pTabWnd->GetTabsNum() > 0) {
        return TRUE;
    }
    if (!CanBeDestroyedWhenEmpty()) {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    CRXKMMiniFrameWnd* mini = GetParentMiniFrame();
    // As the single bar of a floating frame it is taken out through the frame; docked, or sharing
    // the frame with others, it undocks itself.
    if (mini != nullptr && mini->GetControlBarCount() == 1) {
        mini->RemoveControlBar(this, FALSE, FALSE);
    } else {
        UndockControlBar(FALSE);
    }
    // With auto-destroy on, this call also deletes the object, so nothing after it may touch a
    // member.
    DestroyWindow();
    return FALSE;
}

BOOL CRXKMBaseTabbedBar::ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    const int tab = m_pTabWnd != nullptr ? m_pTabWnd->FindTabByWindow(pBar) : -1;
    if (tab < 0) {
        return FALSE;
    }
    const BOOL result = m_pTabWnd->ShowTab(tab, bShow, !bDelay, bActivate);
    const BOOL anyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
    // The bar follows its tabs: it appears with the first visible one and hides when the last
    // visible one is hidden.
    if (anyVisible != IsWindowVisible()) {
        ShowControlBar(anyVisible, bDelay, FALSE);
    }
    return result;
}

CWnd* CRXKMBaseTabbedBar::FindTabBarById(UINT uiID) const {
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* wnd = m_pTabWnd->GetTabWnd(i);
        // With duplicate control ids the tab with the lowest index wins.
        if (wnd != nullptr && static_cast<UINT>(wnd->GetDlgCtrlID()) == uiID) {
            return wnd;
        }
    }
    return nullptr;
}

CWnd* CRXKMBaseTabbedBar::GetTabBar(int nTabNum) const {
    return nTabNum >= 0 && nTabNum < GetTabsNum() ? m_pTabWnd->GetTabWnd(nTabNum) : nullptr;
}

BOOL CRXKMBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide) {
    CString text;
    pBar->GetWindowText(text);
    // A window without a title takes over its tab's label, which has to be fetched while the index
    // still names that tab.
    if (text.IsEmpty()) {
        m_pTabWnd->GetTabLabel(nTabID, text);
        pBar->SetWindowText(text);
    }
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pBar);
    if (pane != nullptr) {
        // Must come before RemoveTab, while the pane still has a tab position to remember.
        pane->StoreRecentTabInfo();
    }
    m_pTabWnd->RemoveTab(nTabID, TRUE);
    // For a mouse drag the tab window receives its button-up here, synchronously, before the bar
    // is floated.
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        m_pTabWnd->SendMessage(WM_LBUTTONUP);
    }
    auto* bar = dynamic_cast<CRXKMControlBar*>(pBar);
    if (bar == nullptr) {
        return FALSE;
    }
    if (pane != nullptr) {
        pane->ShowCaption(TRUE);
    }
    bar->FloatControlBar(bar->GetRecentDockInfo().m_rectRecentFloatingRect, nDockMethod, !bHide);
    return TRUE;
}

BOOL CRXKMBaseTabbedBar::GiveWayToLastTab() {
    auto* pane = GetTabsNum() == 1 ? dynamic_cast<CRXKMDockingControlBar*>(GetTabBar(0)) : nullptr;
    CWnd* holder = GetParent();
    if (pane == nullptr || holder == nullptr) {
        return FALSE;
    }
    CRect rect;
    GetWindowRect(rect);
    // The place is taken in the holder's client coordinates, because SetWindowPos on a child
    // window expects those of its parent. Place and slider are both read before ReplacePane hands
    // the node over.
    holder->ScreenToClient(rect);
    const HWND slider = GetSlider() != nullptr ? GetSlider()->GetSafeHwnd() : nullptr;
    // The first step that changes anything; up to here a failure leaves the bar as it was.
    if (!ReplacePane(pane, TRUE)) {
        return FALSE;
    }
    pane->SetSlider(slider);
    pane->SetAlignment(GetCurrentAlignment());
    m_pTabWnd->RemoveTab(0, FALSE);
    CWnd* old = pane->GetParent();
    pane->SetParent(holder);
    // Copies just the floating bit from the bar and keeps the pane's other style bits.
    pane->SetBarStyle(GetBarStyle() & CBRS_FLOATING ? pane->GetBarStyle() | CBRS_FLOATING
                                                    : pane->GetBarStyle() & ~CBRS_FLOATING);
    pane->OnAfterReparent(old);
    pane->ShowCaption(TRUE);
    pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    ShowWindow(SW_HIDE);
    // The node is the pane's now: the hidden bar leaves no trace in it when it goes.
    m_hDefaultSlider = nullptr;
    return TRUE;
}

BOOL CRXKMBaseTabbedBar::DetachTabBar(CWnd* pBar, BOOL bHide) {
    const int tab = m_pTabWnd != nullptr ? m_pTabWnd->FindTabByWindow(pBar) : -1;
    if (tab < 0) {
        return FALSE;
    }
    return m_pTabWnd->DetachTab(0, tab, bHide);
}

void CRXKMBaseTabbedBar::SaveTabIds(CArchive& ar) const {
    if (!ar.IsStoring() || GetTabsNum() == 0) {
        return;
    }
    // The record is the count followed by one id per tab in tab order, with -1 for a window that
    // is no control bar: bars 101 and 103 around a plain window give 3, 101, -1, 103. A bar
    // without tabs writes nothing, not even a count of 0.
    ar << static_cast<int>(GetTabsNum());
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* wnd = m_pTabWnd->GetTabWnd(i);
        auto* bar = dynamic_cast<CRXKMBaseControlBar*>(wnd);
        ar << static_cast<int>(bar != nullptr ? bar->GetDlgCtrlID() : -1);
    }
}

void CRXKMBaseTabbedBar::ReadTabIds(CArchive& ar, std::vector<int>& ids) {
    if (!ar.IsLoading()) {
        return;
    }
    int count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        // Ids are appended; whatever the vector already held stays in front of them.
        ids.push_back(id);
    }
}

void CRXKMBaseTabbedBar::RecalcLayout() {
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        m_pTabWnd->RecalcLayout();
    }
}

void CRXKMBaseTabbedBar::StoreRecentDockInfo() {
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(m_pTabWnd->GetTabWnd(i))) {
            pane->StoreRecentTabInfo();
        }
    }
    // The panes store their tab places first, then the bar stores its own place as an ordinary
    // pane.
    CRXKMDockingControlBar::StoreRecentDockInfo();
}

void CRXKMBaseTabbedBar::Serialize(CArchive& ar) {
    CRXKMDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        // Stored as an int after the base class data; loading must keep the same order and width.
        ar << static_cast<int>(m_bAutoDestroy);
    } else {
        int autoDestroy = 0;
        ar >> autoDestroy;
        m_bAutoDestroy = autoDestroy;
    }
}

LRESULT CRXKMBaseTabbedBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message number is registered at run time, so it is compared here and cannot be a message
    // map constant. wParam carries the index of the new active tab.
    if (message == CRXKMBaseTabWnd::ChangeActiveTabMessage()) {
        CString label;
        if (m_bCaptionFollowsTab && m_pTabWnd != nullptr &&
            m_pTabWnd->GetTabLabel(static_cast<int>(wParam), label)) {
            SetWindowText(label);
        }
        OnActivateTab(static_cast<int>(wParam));
        return 0;
    }
    return CRXKMDockingControlBar::WindowProc(message, wParam, lParam);
}

void CRXKMBaseTabbedBar::OnSize(UINT nType, int cx, int cy) {
    CRXKMDockingControlBar::OnSize(nType, cx, cy);
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, cx, cy,
                                SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    }
}

void CRXKMBaseTabbedBar::OnSetFocus(CWnd* pOldWnd) {
    CRXKMDockingControlBar::OnSetFocus(pOldWnd);
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        m_pTabWnd->SetFocus();
    }
}

BOOL CRXKMBaseTabbedBar::OnEraseBkgnd(CDC* /*pDC*/) {
    // Reports the background as erased without painting, since the tab window is sized to cover
    // the whole client area; filling it here would only flicker.
    return TRUE;
}

void CRXKMBaseTabbedBar::OnNcDestroy() {
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
    // The base call comes last: in MFC it ends in PostNcDestroy, where an auto-destroying bar
    // deletes itself.
    CRXKMDockingControlBar::OnNcDestroy();
}

void CRXKMBaseTabbedBar::PostNcDestroy() {
    if (m_bAutoDestroy) {
        delete this;
    }
}

CRXKMAutoHideToolBar* CRXKMBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CRXKMAutoHideToolBar* pCurrAutoHideBar,
                                                          BOOL bUseTimer) {
    // Leaving auto-hide, a pinned bar and a bar without tab window are handled as for a single
    // pane; the split into strips below is for entering the mode.
    if (!bMode || m_bPinState || m_pTabWnd == nullptr) {
        return CRXKMDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar,
                                                       bUseTimer);
    }
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    // Remembered before hiding the bar and removing tabs, both of which can change the active tab.
    const int activeTab = m_pTabWnd->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);
    std::vector<CRXKMDockingControlBar*> panes;
    CRXKMDockingControlBar* activePane = nullptr;
    int stayed = 0;
    // Runs backwards so that removing tab i leaves the lower indexes valid. Inserting at the front
    // restores tab order: if tab 1 of 0, 1, 2 must stay, panes ends as 0, 2 and stayed is 1.
    // Hidden tabs count as staying too.
    for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; --i) {
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(m_pTabWnd->GetTabWnd(i));
        if (pane == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) {
            ++stayed;
            continue;
        }
        pane->StoreRecentTabInfo();
        m_pTabWnd->RemoveTab(i, FALSE);
        pane->ShowCaption(TRUE);
        CWnd* old = pane->GetParent();
        // The frame becomes the parent, so the pane's window outlives the tab window if the bar is
        // destroyed further down.
        pane->SetParent(frame);
        pane->OnAfterReparent(old);
        pane->SetOwner(frame);
        panes.insert(panes.begin(), pane);
        if (i == activeTab) {
            activePane = pane;
        }
    }
    // The active tab was one that stays, so the last pane taken out stands in for it.
    if (activePane == nullptr && !panes.empty()) {
        activePane = panes.back();
    }
    CRXKMAutoHideToolBar* activeStrip = nullptr;
    CRXKMAutoHideToolBar* lastStrip = nullptr;
    for (CRXKMDockingControlBar* pane : panes) {
        // The timer is passed on for the active pane alone, and only when the caller asked for it.
        CRXKMAutoHideToolBar* strip =
            pane->SetAutoHideMode(TRUE, dwAlignment, nullptr, bUseTimer && pane == activePane);
        if (strip == nullptr) {
            continue;
        }
        strip->SetFirstInGroup(pane == panes.front());
        strip->SetLastInGroup(pane == panes.back());
        // The qualified call runs the base version and bypasses any override in the strip, so
        // flags are cleared without handling the row once per strip.
        strip->CRXKMControlBar::SetAutoHideFlag(FALSE);
        if (pane == activePane) {
            activeStrip = strip;
        }
        lastStrip = strip;
    }
    // Activating a strip clears the others of its row and lays the row out again.
    if (activeStrip != nullptr) {
        activeStrip->SetAutoHideFlag(TRUE);
    } else if (lastStrip != nullptr) {
        if (auto* dockBar = dynamic_cast<CRXKMAutoHideDockBar*>(lastStrip->GetParentDockBar())) {
            CRect client;
            dockBar->GetClientRect(client);
            dockBar->OnResize(client);
        }
    }
    CRXKMAutoHideToolBar* result = pCurrAutoHideBar;
    if (stayed == 0) {
        // Nothing left to hold: the bar goes, as it does when its last tab leaves.
        UndockControlBar(FALSE);
        DestroyWindow();
        return result;
    }
    if (m_pTabWnd->GetVisibleTabsNum() > 0) {
        // Removing the panes may have left no active tab; the first visible one of the rest takes
        // over.
        if (m_pTabWnd->GetActiveTab() < 0) {
            for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) {
                if (m_pTabWnd->IsTabVisible(i)) {
                    m_pTabWnd->SetActiveTab(i);
                    break;
                }
            }
        }
        m_pTabWnd->RecalcLayout();
        ShowControlBar(TRUE, TRUE, FALSE);
        // The qualified call treats the bar with its remaining tabs as one pane; an unqualified
        // one would enter this method again.
        result =
            CRXKMDockingControlBar::SetAutoHideMode(TRUE, dwAlignment, pCurrAutoHideBar, bUseTimer);
    }
    if (result != nullptr) {
        result->UpdateVisibility();
    }
    return result;
}
