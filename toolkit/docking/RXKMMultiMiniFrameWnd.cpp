/*
 * Runs a floating frame window that holds a group of docking panes arranged as a tree in
 * m_barContainerManager. Changes to the group go to the tree and to the base frame's single
 * embedded bar, which has to keep naming a pane that is still here; captions, layout and the
 * non-client area are then brought up to date. When panes may have left, a registered message
 * leads to CheckEmpty, which destroys or hides the frame, so code that sends it must not touch the
 * frame afterwards without testing its window handle. A drop runs from FinishDrag through
 * DockTestOnDrop to either another floating frame's AddMiniFrameContents or DockFrame. Loading
 * takes two steps: Serialize reads the tree with layout suspended, and RestoreAfterLoad then
 * brings the real bars in and lets layout run.
 */
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMSlider.h"

#include <algorithm>
#include <vector>

namespace {

// One value serves the search for a pane and the search for its edge, so the pane found and the
// side chosen rest on the same zone width.
constexpr int kDockingSensitivity = 15;

// The function-local static registers the name once. Windows gives the same number for the same
// string for the whole session, so it cannot clash with private WM_USER messages.
UINT CheckEmptyMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"RXKMMSG_CHECKEMPTYMINIFRAME");
    return message;
}

// The pane under the point in a floating group and where a drop there goes: a tab (over a
// caption or tab strip) or the side of the pane whose inner edge zone holds the point.
CRXKMDockingControlBar* FindDropTarget(CRXKMBarContainerManager& manager, CPoint point,
                                       DWORD& dwAlignment, BOOL& bTab) {
    BOOL tabArea = FALSE;
    BOOL caption = FALSE;
    dwAlignment = 0;
    CRXKMDockingControlBar* target =
        manager.FindBarAtPoint(point, kDockingSensitivity, TRUE, tabArea, caption);
    bTab = tabArea || caption;
    // For a tab drop dwAlignment stays 0. Callers must therefore look at bTab before they read a
    // zero alignment as "no side".
    if (target == nullptr || bTab) {
        return target;
    }
    // A point over a pane but outside its edge zones gives nullptr, so the middle of a pane is not
    // a place to drop.
    if (!CRXKMGlobalUtils::Instance().FindEdgeAlignmentAtPoint(
            point, target, kDockingSensitivity, FALSE, dwAlignment, CBRS_ALIGN_ANY, CRect())) {
        return nullptr;
    }
    return target;
}

} // namespace

// VERSIONABLE_SCHEMA leaves a differing schema number in an archive to the reading code, where the
// archive would otherwise refuse the object.
IMPLEMENT_SERIAL(CRXKMMultiMiniFrameWnd, CRXKMMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CRXKMMultiMiniFrameWnd, CRXKMMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CRXKMMultiMiniFrameWnd::CRXKMMultiMiniFrameWnd() = default;

CRXKMMultiMiniFrameWnd::~CRXKMMultiMiniFrameWnd() = default;

LRESULT CRXKMMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CheckEmptyMessage()) {
        // CheckEmpty can destroy the window and the object with it, so nothing here may use a
        // member after it returns.
        CheckEmpty();
        return 0;
    }
    return CRXKMMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// The tree is attached only once the base window exists. Returning -1 makes Windows abandon the
// creation.
int CRXKMMultiMiniFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMMiniFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_barContainerManager.Create(this, nullptr);
    return 0;
}

// Calls CWnd::OnSize directly, passing over the base mini frame's handler. The panes and caption
// buttons are placed before the non-client area is painted, so that the paint shows their new
// positions.
void CRXKMMultiMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CRXKMMultiMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CSize minimum;
    // The tree supplies the smallest size its panes can take, and that is what the frame's own
    // limits are computed from.
    m_barContainerManager.GetMinSize(minimum);
    CalcMinSize(minimum, lpMMI);
    CWnd::OnGetMinMaxInfo(lpMMI);
}

// ---- The panes

BOOL CRXKMMultiMiniFrameWnd::CanDockTo(CRXKMBaseControlBar* pBar) const {
    if (pBar == nullptr) {
        return FALSE;
    }
    // One willing pane is enough, and an empty frame gives FALSE. The question is put to pBar
    // about each pane, not the other way round.
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        if (pBar->CanAcceptBar(pane)) {
            return TRUE;
        }
    }
    return FALSE;
}

// Takes only the first pane of an empty frame; with a pane already in the tree the call does
// nothing. Further panes come in through DockBarBeside, DockRecentBar or AddMiniFrameContents,
// which know where in the tree they belong.
void CRXKMMultiMiniFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar) {
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pBar);
    if (pane == nullptr || !m_barContainerManager.GetBars().empty()) {
        return;
    }
    m_barContainerManager.AddControlBar(pane);
    CRXKMMiniFrameWnd::AddControlBar(pBar);
    // Must follow the insertion, because the roll-up check reads the styles of the panes in the
    // tree.
    StartRollUpIfNeeded();
}

// Returns the number of panes left. The base class is given FALSE in place of bDestroy, since the
// end of the frame is decided here through the emptiness message.
int CRXKMMultiMiniFrameWnd::RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy, BOOL bHide) {
    if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pBar)) {
        m_barContainerManager.RemoveControlBar(pane);
    }
    CRXKMDockingControlBar* first = m_barContainerManager.GetFirstBar();
    if (first == nullptr) {
        CRXKMMiniFrameWnd::RemoveControlBar(pBar, FALSE, bHide);
        m_hEmbeddedBar = nullptr;
    } else {
        // The base version is named explicitly: it moves the embedded bar on to a remaining pane,
        // while this class's override would also try to replace a pane in the tree.
        CRXKMMiniFrameWnd::ReplaceControlBar(pBar, first);
    }
    if (bDestroy && first == nullptr) {
        // Posted, not sent, so the frame outlives the current call and callers further up can
        // still use it.
        PostMessage(CheckEmptyMessage());
        StopRollUpIfNeeded();
        return 0;
    }
    AdjustBarCaptions();
    RecalcLayout();
    SendMessage(WM_NCPAINT);
    StopRollUpIfNeeded();
    return GetControlBarCount();
}

// Swaps the pane in the tree and in the base frame together. If either bar is not a docking pane,
// neither record changes.
void CRXKMMultiMiniFrameWnd::ReplaceControlBar(CRXKMBaseControlBar* pBarOrg,
                                               CRXKMBaseControlBar* pBarReplaceWith) {
    auto* oldPane = dynamic_cast<CRXKMDockingControlBar*>(pBarOrg);
    auto* newPane = dynamic_cast<CRXKMDockingControlBar*>(pBarReplaceWith);
    if (oldPane == nullptr || newPane == nullptr) {
        return;
    }
    m_barContainerManager.ReplaceControlBar(oldPane, newPane);
    CRXKMMiniFrameWnd::ReplaceControlBar(pBarOrg, pBarReplaceWith);
}

void CRXKMMultiMiniFrameWnd::AdjustBarCaptions() {
    // Does nothing while the frame is hidden, so code that shows the frame has to call this after
    // ShowWindow, as ShowBar and RestoreAfterLoad do.
    if (!IsWindowVisible()) {
        return;
    }
    if (m_barContainerManager.GetVisibleBarCount() == 1) {
        // The frame's caption shows the title of its only visible pane.
        m_barContainerManager.GetFirstVisibleBar()->ShowCaption(FALSE);
    } else {
        m_barContainerManager.SetCaptions(TRUE);
    }
}

int CRXKMMultiMiniFrameWnd::GetControlBarCount() const {
    return static_cast<int>(m_barContainerManager.GetBars().size());
}

int CRXKMMultiMiniFrameWnd::GetVisibleBarCount() const {
    return m_barContainerManager.GetVisibleBarCount();
}

// The embedded bar comes first. The first visible pane stands in when the base frame has none, so
// the result can still be null if no pane is visible.
CRXKMBaseControlBar* CRXKMMultiMiniFrameWnd::GetControlBar() const {
    CRXKMBaseControlBar* hosted = CRXKMMiniFrameWnd::GetControlBar();
    return hosted != nullptr ? hosted : GetFirstVisibleBar();
}

CRXKMBaseControlBar* CRXKMMultiMiniFrameWnd::GetFirstVisibleBar() const {
    return m_barContainerManager.GetFirstVisibleBar();
}

// Gives text only when exactly one pane is visible, the same condition under which
// AdjustBarCaptions hides that pane's own caption. With none or several visible the text is empty.
CString CRXKMMultiMiniFrameWnd::GetCaptionText() const {
    CString text;
    if (m_barContainerManager.GetVisibleBarCount() == 1) {
        m_barContainerManager.GetFirstVisibleBar()->GetWindowText(text);
    }
    return text;
}

CRXKMBaseControlBar* CRXKMMultiMiniFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                                 BOOL bCheckVisibility) const {
    if (bCheckVisibility && !IsWindowVisible()) {
        return nullptr;
    }
    // The search has to report these two flags, but this caller needs only the pane and drops
    // them.
    BOOL tabArea = FALSE;
    BOOL caption = FALSE;
    return const_cast<CRXKMBarContainerManager&>(m_barContainerManager)
        .FindBarAtPoint(point, nSensitivity, TRUE, tabArea, caption);
}

// Computes the outline shown during a drag. An empty rectangle with a null pTarget means that a
// drop here would not dock; a tab drop covers the whole target, a side drop only the part
// HalfAtSide returns.
CRect CRXKMMultiMiniFrameWnd::GetExpectedDockedRect(CWnd* pDraggedWnd, CPoint point,
                                                    CRXKMBaseControlBar*& pTarget, BOOL& bTab) {
    pTarget = nullptr;
    bTab = FALSE;
    CWnd* dragged = pDraggedWnd;
    if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(pDraggedWnd)) {
        // A dragged floating frame is judged by the bar it hosts.
        dragged = mini->GetControlBar();
    }
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(dragged);
    // Refuses while this frame is rolled up, when the frame or one of its own panes is what is
    // being dragged, and for a pane without the CBRS_FLOAT_MULTI style.
    if (IsRolledUp() || pane == nullptr || pDraggedWnd == this ||
        pane->GetParentMiniFrame() == this || (pane->GetBarStyle() & CBRS_FLOAT_MULTI) == 0) {
        return {};
    }
    DWORD alignment = 0;
    BOOL tab = FALSE;
    CRXKMDockingControlBar* target = FindDropTarget(m_barContainerManager, point, alignment, tab);
    if (target == nullptr || (!tab && alignment == 0) || !target->CanAcceptBar(pane)) {
        return {};
    }
    CRect rect;
    target->GetWindowRect(rect);
    // The outputs are set only after every test has passed, so a refusal leaves them at null and
    // FALSE.
    pTarget = target;
    bTab = tab;
    return tab ? rect : CRXKMGlobalUtils::HalfAtSide(rect, alignment);
}

void CRXKMMultiMiniFrameWnd::RecalcLayout() {
    // Between Serialize and RestoreAfterLoad the tree describes panes that have not yet been
    // brought into this window, so layout waits.
    if (GetSafeHwnd() == nullptr || m_bAwaitingRestore) {
        return;
    }
    CRect client;
    GetClientRect(client);
    // The 20 is only an initial capacity; Windows enlarges the structure if more windows are
    // moved.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.ResizeTree(client, hdwp);
    ::EndDeferWindowPos(hdwp);
}

// Closing hides the frame and its panes but leaves them in the tree, so they can be shown again in
// the same arrangement.
void CRXKMMultiMiniFrameWnd::CloseMiniFrame() {
    if (CanBeClosed()) {
        ShowWindow(SW_HIDE);
        m_barContainerManager.HideAll();
    }
}

// A single pane with the roll-up style starts the timer. StopRollUpIfNeeded is the counterpart and
// stops it only when no pane with that style is left, so both must run after the tree has changed.
void CRXKMMultiMiniFrameWnd::StartRollUpIfNeeded() {
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        if ((pane->GetControlBarStyle() & RXKM_CBRS_ROLLUP) != 0) {
            StartRollUpTimer();
            return;
        }
    }
}

void CRXKMMultiMiniFrameWnd::StopRollUpIfNeeded() {
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        if ((pane->GetControlBarStyle() & RXKM_CBRS_ROLLUP) != 0) {
            return;
        }
    }
    StopRollUpTimer();
}

// Copies the frame's screen rectangle to each pane as well, so the position stays known to panes
// that later leave the group.
void CRXKMMultiMiniFrameWnd::StoreRecentFloatingRect() {
    GetWindowRect(m_rectRecentFloatingRect);
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        pane->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    }
}

void CRXKMMultiMiniFrameWnd::StoreRecentDockInfo(CRXKMDockingControlBar* pBar) {
    // FindContainerOfBar also reports the side of the container, which is not needed here because
    // the container alone is recorded.
    BOOL left = TRUE;
    CRXKMBarContainer* node = m_barContainerManager.FindContainerOfBar(pBar, left);
    pBar->GetRecentDockInfo().StoreDockInfo(node);
}

// Records for pBar the place of another bar, pPaneOfFrame. This suits a pane that sits as a tab
// inside a tabbed bar and is not itself in the tree; if pPaneOfFrame is not a tabbed bar, the
// second argument is null.
void CRXKMMultiMiniFrameWnd::StoreRecentDockInfoOf(CRXKMDockingControlBar* pBar,
                                                   CRXKMDockingControlBar* pPaneOfFrame) {
    BOOL left = TRUE;
    CRXKMBarContainer* node = m_barContainerManager.FindContainerOfBar(pPaneOfFrame, left);
    pBar->GetRecentDockInfo().StoreDockInfo(node, dynamic_cast<CRXKMBaseTabbedBar*>(pPaneOfFrame));
}

// Adjusts the frame after a pane's visibility has changed; the pane itself is not shown or hidden
// here. The frame appears with any shown pane and disappears only when no pane is visible.
void CRXKMMultiMiniFrameWnd::ShowBar(CRXKMDockingControlBar* /*pBar*/, BOOL bShow) {
    const BOOL anyVisible = m_barContainerManager.UpdateSliderVisibility();
    if (bShow) {
        ShowWindow(SW_SHOWNOACTIVATE);
    } else if (!anyVisible) {
        ShowWindow(SW_HIDE);
    }
    AdjustBarCaptions();
    RecalcLayout();
    // Nothing moves or changes size; SWP_FRAMECHANGED makes Windows recalculate the non-client
    // area.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CRXKMMultiMiniFrameWnd::RegisterFloatingBar(CRXKMBaseControlBar* pBar) {
    AddRemoveBarFromGlobalMap(pBar, TRUE);
    return TRUE;
}

BOOL CRXKMMultiMiniFrameWnd::RedockBar(CRXKMDockingControlBar* pBar) {
    // The bar leaves the map of floating bars before it docks, undoing what RegisterFloatingBar
    // did.
    AddRemoveBarFromGlobalMap(pBar, FALSE);
    return pBar->DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT);
}

void CRXKMMultiMiniFrameWnd::CheckEmpty() {
    CRXKMBarContainer* root = m_barContainerManager.GetRoot();
    if (root != nullptr) {
        // Pruning comes first so that the emptiness test below sees the tree without leftover
        // nodes.
        root->Prune();
    }
    // Nodes that panes which left still name do not keep a frame that holds no pane.
    if (root == nullptr || root->IsEmpty()) {
        OnCancelMode();
        DestroyWindow();
        // DestroyWindow may take the object with it, so the function ends here without reading
        // another member.
        return;
    }
    // A frame whose panes are all hidden is kept, only out of sight, because the panes may be
    // shown again.
    if (!m_barContainerManager.IsAnyBarVisible()) {
        ShowWindow(SW_HIDE);
        OnCancelMode();
    }
}

void CRXKMMultiMiniFrameWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {
    // A copy, because redocking takes panes out of the list while the loops run.
    const std::vector<CRXKMDockingControlBar*> panes = m_barContainerManager.GetBars();
    // Every pane records its place here before any of them leaves, so that the group can be
    // floated back as it stood.
    StoreRecentFloatingRect();
    for (CRXKMDockingControlBar* pane : panes) {
        pane->StoreRecentDockInfo();
    }
    for (CRXKMDockingControlBar* pane : panes) {
        RedockBar(pane);
    }
    // Sent last: the frame may no longer exist when this returns.
    SendMessage(CheckEmptyMessage());
}

// ---- Docking the whole frame

void CRXKMMultiMiniFrameWnd::ContinueDrag(CWnd* pBar, CPoint cursor) {
    // A control bar can enter drag mode directly. Any other window is sent a left button press at
    // the cursor, with the screen point converted to its client coordinates.
    if (auto* controlBar = dynamic_cast<CRXKMControlBar*>(pBar)) {
        controlBar->EnterDragMode(FALSE);
        return;
    }
    CPoint client = cursor;
    pBar->ScreenToClient(&client);
    // MAKELPARAM keeps the low 16 bits of each coordinate. A client x of -5 travels as 0xFFFB and
    // reads as -5 again when the receiver takes it as a signed short.
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
}

// Returns 0 when the group was docked as a tree and 1 otherwise. The 1 also covers the tab case,
// in which the panes have moved, so a caller cannot read it as "nothing happened" without checking
// whether the window still exists.
int CRXKMMultiMiniFrameWnd::DockFrame(int nKind, CRXKMBaseControlBar* pTarget, int nMode) {
    CRXKMDockManager* dockManager = GetDockManager();
    CRXKMDockingControlBar* firstPane = m_barContainerManager.GetFirstBar();
    if (nKind == 0 || dockManager == nullptr || firstPane == nullptr) {
        return 1;
    }
    // Taken before the panes leave the tree, since the tree can no longer name the pane that
    // should get the drag or the focus at the end.
    CRXKMDockingControlBar* firstVisible = m_barContainerManager.GetFirstVisibleBar();
    const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    // Each pane notes its place in this frame while it still has one, so it can be floated back
    // later.
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        pane->StoreRecentDockInfo();
    }
    auto* target = dynamic_cast<CRXKMDockingControlBar*>(pTarget);
    if (pTarget != nullptr) {
        // Both sides must agree: the target has to accept the group's first pane, and that pane
        // has to accept the target.
        if (target == nullptr || !pTarget->CanAcceptBar(firstPane) ||
            !firstPane->CanAcceptBar(pTarget)) {
            return 1;
        }
        if (nKind == 2) {
            // Iterates over a copy, because attaching a pane elsewhere changes the group being
            // walked.
            const std::vector<CRXKMDockingControlBar*> panes = m_barContainerManager.GetBars();
            for (CRXKMDockingControlBar* pane : panes) {
                AddRemoveBarFromGlobalMap(pane, FALSE);
                CRXKMDockingControlBar* tabbed = nullptr;
                pane->AttachToTabbedBar(target, nMode, TRUE, tabbed);
            }
            ShowWindow(SW_HIDE);
            // A frame that survives waits, hidden, at its last recorded floating place. The
            // emptiness message comes last, since it may destroy the frame.
            const CRect recent = m_rectRecentFloatingRect;
            MoveWindow(recent);
            EndMoving();
            SendMessage(CheckEmptyMessage());
            return 1;
        }
        DWORD side = 0;
        // The side is found again from the cursor, and the short circuit means the tree is handed
        // over only if there is one.
        if (!CRXKMGlobalUtils::Instance().FindEdgeAlignmentAtPoint(
                cursor, target, kDockingSensitivity, FALSE, side, CBRS_ALIGN_ANY, CRect()) ||
            !target->DockContainer(m_barContainerManager, side)) {
            return 1;
        }
    } else {
        // Without a target the group docks at an edge of the main frame, under a slider created
        // for it.
        DWORD alignment = 0;
        BOOL outer = FALSE;
        if (!dockManager->IsPointNearDockSite(cursor, alignment, outer)) {
            return 1;
        }
        CRXKMSlider* slider =
            CRXKMDockingControlBar::CreateDefaultSlider(alignment, dockManager->GetFrameWnd());
        if (slider == nullptr) {
            return 1;
        }
        CRect rect;
        m_barContainerManager.GetRootRect(rect);
        // The group's size is limited before its tree moves, so that a large floating group does
        // not take over the main frame.
        dockManager->LimitDockedSizeToMaxPercent(rect, alignment);
        ScreenToClient(rect);
        HDWP hdwp = nullptr;
        m_barContainerManager.ResizeTree(rect, hdwp);
        CRXKMBarContainerManager* groupTree = slider->GetContainerManager();
        if (outer) {
            dockManager->AddControlBar(slider, FALSE, FALSE, TRUE);
            groupTree->AddContainerManagerAsRoot(&m_barContainerManager, TRUE);
        } else {
            groupTree->AddContainerManagerAsRoot(&m_barContainerManager, FALSE);
            dockManager->AddControlBar(slider);
        }
        slider->CheckVisibility();
    }
    // The handle is kept in a local because the emptiness message may destroy this frame. Members
    // are read again only if the window is still there; what follows that test works from locals
    // and parameters.
    const HWND self = GetSafeHwnd();
    EndMoving();
    SendMessage(CheckEmptyMessage());
    if (::IsWindow(self)) {
        const CRect recent = m_rectRecentFloatingRect;
        MoveWindow(recent);
        StartRollUpIfNeeded();
    }
    dockManager->AdjustDockingLayout();
    if (firstVisible != nullptr) {
        if (nMode == 1) {
            ContinueDrag(firstVisible, cursor);
        }
        // While a saved layout is being restored, the focus is left where it is.
        if (!CRXKMDockManager::m_bRestoringDockState) {
            firstVisible->SetFocus();
        }
    }
    return 0;
}

// Handles drag mode 2 and leaves other modes to the base class. Returns a pane of the group if it
// docked, otherwise null with bDocked FALSE.
CRXKMBaseControlBar* CRXKMMultiMiniFrameWnd::FinishDrag(BOOL& bDocked) {
    if (GetDragMode() != 2) {
        return CRXKMMiniFrameWnd::FinishDrag(bDocked);
    }
    // Copied before the drag drawing ends, so the drop position does not depend on what ending it
    // leaves behind.
    const CRect outline = m_dragFrameImpl.m_rectDrag;
    m_dragFrameImpl.EndDrawDragFrame(TRUE);
    // A pane that outlives the frame: the caller must not touch a frame that went.
    CRXKMDockingControlBar* first = m_barContainerManager.GetFirstBar();
    const HWND self = GetSafeHwnd();
    bDocked = DockTestOnDrop();
    // A frame that vanished during the drop must have handed over its panes, so this counts as
    // docked.
    if (!::IsWindow(self)) {
        bDocked = TRUE;
        return first;
    }
    if (bDocked) {
        return first;
    }
    // Without docking, only the corner moves: an outline from (300, 200) to (700, 500) puts the
    // frame at (300, 200) with its size unchanged. An empty outline leaves it in place.
    if (!outline.IsRectEmpty()) {
        SetWindowPos(nullptr, outline.left, outline.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return nullptr;
}

BOOL CRXKMMultiMiniFrameWnd::DockTestOnDrop() {
    CRXKMDockManager* dockManager = GetDockManager();
    CRXKMDockingControlBar* first = m_barContainerManager.GetFirstBar();
    // A negative key state means that the key is down, so holding Ctrl while dropping keeps the
    // group floating.
    if (::GetKeyState(VK_CONTROL) < 0 || dockManager == nullptr || first == nullptr) {
        return FALSE;
    }
    const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    // Another floating frame under the cursor goes before the dock sites, and a refusal there is
    // final. AddMiniFrameContents returns 0 for success despite its BOOL type, hence the
    // comparison.
    if (auto* other = dynamic_cast<CRXKMMultiMiniFrameWnd*>(
            dockManager->FindMiniFrameAtPoint(cursor, this, TRUE))) {
        return other->AddMiniFrameContents(this, 5) == 0;
    }
    CRXKMBaseControlBar* target = nullptr;
    const int code = dockManager->DetermineDockTarget(cursor, kDockingSensitivity,
                                                      first->GetEnabledAlignment(), target, first);
    if (code != 2 && code != 3) {
        return FALSE;
    }
    const HWND self = GetSafeHwnd();
    // Code 3 becomes kind 2, docking as tabs, and code 2 becomes kind 1, docking at a side.
    const int result = DockFrame(code == 3 ? 2 : 1, target, 5);
    // After a tab drop DockFrame returns 1, but if the emptied frame was destroyed the handle is
    // dead and the result is still TRUE.
    return result == 0 || !::IsWindow(self);
}

// Moves the whole tree of another floating frame into this one at the cursor. Returns 0 on success
// and 1 when nothing was merged.
BOOL CRXKMMultiMiniFrameWnd::AddMiniFrameContents(CRXKMMiniFrameWnd* pWnd, int nMode) {
    auto* other = dynamic_cast<CRXKMMultiMiniFrameWnd*>(pWnd);
    if (other == nullptr || other == this) {
        return 1;
    }
    const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    DWORD alignment = 0;
    BOOL tab = FALSE;
    CRXKMDockingControlBar* target = FindDropTarget(m_barContainerManager, cursor, alignment, tab);
    if (target == nullptr) {
        return 1;
    }
    CRXKMBarContainerManager& otherTree = other->GetContainerManager();
    CWnd* kept = nullptr;
    BOOL done = FALSE;
    if (tab) {
        // Chosen before the merge, while the other tree still holds its panes. For a tabbed bar
        // with tabs, its first tab is taken instead, so that a continued drag has a pane to
        // follow.
        kept = otherTree.GetFirstVisibleBar();
        if (auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(kept)) {
            kept = tabbed->GetTabsNum() > 0 ? tabbed->GetTabBar(0) : kept;
        }
        done = m_barContainerManager.AddContainerManagerAsTabs(target, &otherTree);
    } else {
        done = m_barContainerManager.AddContainerManager(target, alignment, &otherTree);
    }
    if (!done) {
        return 1;
    }
    // Read beforehand because the message may destroy the other frame. If it survives, it goes
    // back to its recorded floating rectangle.
    const HWND otherWindow = other->GetSafeHwnd();
    other->SendMessage(CheckEmptyMessage());
    if (::IsWindow(otherWindow)) {
        const CRect recent = other->GetRecentFloatingRect();
        other->MoveWindow(recent);
    }
    AdjustBarCaptions();
    RecalcLayout();
    SendMessage(WM_NCPAINT);
    if (nMode == 1 && kept != nullptr) {
        ContinueDrag(kept, cursor);
    }
    StartRollUpIfNeeded();
    return 0;
}

BOOL CRXKMMultiMiniFrameWnd::DockBarAtCursor(CRXKMDockingControlBar* pBar) {
    DWORD alignment = 0;
    BOOL tab = FALSE;
    CRXKMDockingControlBar* target = FindDropTarget(
        m_barContainerManager, CRXKMBaseControlBar::GetMessageCursor(), alignment, tab);
    // A tab drop leaves the alignment at 0 and is turned down here too, so this method docks only
    // at a side of a pane.
    if (target == nullptr || alignment == 0) {
        return 1;
    }
    return DockBarBeside(pBar, target, alignment);
}

// Returns 0 on success. The target must be a pane of this frame's own tree, and a bar cannot be
// docked beside itself.
BOOL CRXKMMultiMiniFrameWnd::DockBarBeside(CRXKMDockingControlBar* pBar,
                                           CRXKMDockingControlBar* pTarget, DWORD dwAlignment) {
    const std::vector<CRXKMDockingControlBar*>& panes = m_barContainerManager.GetBars();
    if (pBar == nullptr || pTarget == pBar ||
        std::find(panes.begin(), panes.end(), pTarget) == panes.end()) {
        return 1;
    }
    pBar->UndockControlBar(TRUE);
    if (CRXKMDockManager* dockManager = GetDockManager()) {
        dockManager->RemoveControlBar(pBar);
    }
    // The former parent is read before SetParent replaces it, because OnAfterReparent needs it
    // once the pane has its place in the tree.
    CWnd* old = pBar->GetParent();
    pBar->SetParent(this);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_FLOATING);
    const BOOL inserted = m_barContainerManager.InsertControlBar(pBar, pTarget, dwAlignment);
    pBar->OnAfterReparent(old);
    if (inserted) {
        RegisterFloatingBar(pBar);
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        AdjustBarCaptions();
        RecalcLayout();
        SendMessage(WM_NCPAINT);
    }
    StartRollUpIfNeeded();
    return inserted ? 0 : 1;
}

// Puts a pane back where it last stood in this frame. Returns 1 if this frame took it and 0 if
// neither remembered container belongs to this tree, in which case the pane is untouched.
BOOL CRXKMMultiMiniFrameWnd::DockRecentBar(CRXKMDockingControlBar* pBar) {
    CRXKMRecentDockInfo& info = pBar->GetRecentDockInfo();
    CRXKMBarContainer* node = info.GetRecentContainer(FALSE);
    CRXKMBarContainer* tabNode = info.GetRecentTabContainer(FALSE);
    // The remembered container may belong to some other tree, so it is used only if this tree
    // holds it.
    if (!m_barContainerManager.HoldsContainer(node)) {
        node = nullptr;
    }
    if (node == nullptr && !m_barContainerManager.HoldsContainer(tabNode)) {
        return 0;
    }
    CWnd* old = pBar->GetParent();
    pBar->SetParent(this);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_FLOATING);
    pBar->OnAfterReparent(old);
    RegisterFloatingBar(pBar);
    if (node == nullptr) {
        // Back as a tab of the bar that stands where its tabbed bar stood.
        const BOOL left = info.IsRecentLeftBar(FALSE);
        CRXKMDockingControlBar* holder = left ? tabNode->GetLeftBar() : tabNode->GetRightBar();
        if (holder != nullptr) {
            CRXKMDockingControlBar* tabbed = nullptr;
            pBar->AttachToTabbedBar(holder, RXKM_DOCK_METHOD_RECENT, TRUE, tabbed);
            holder->ShowControlBar(TRUE, FALSE, TRUE);
            RecalcLayout();
            StartRollUpIfNeeded();
            return 1;
        }
        // No bar stands on that side any more, so the pane takes a place of its own at the
        // remembered container.
        node = tabNode;
    }
    CRXKMDockingControlBar* placed = m_barContainerManager.AddRecentBar(pBar, node);
    // The base frame may have lost its embedded bar while the group was empty; the bar just placed
    // fills that role.
    if (GetControlBarCount() > 0 && CRXKMMiniFrameWnd::GetControlBar() == nullptr &&
        placed != nullptr) {
        m_hEmbeddedBar = placed->GetSafeHwnd();
    }
    // As the only visible pane it determines the frame's position, so the frame returns to its
    // recorded rectangle.
    if (m_barContainerManager.GetVisibleBarCount() == 1 &&
        m_barContainerManager.GetFirstVisibleBar() == pBar) {
        const CRect recent = m_rectRecentFloatingRect;
        MoveWindow(recent);
    }
    // AddRecentBar can answer with a bar other than pBar; only a pane placed as itself is shown
    // here.
    if (placed == pBar) {
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        ShowBar(pBar, TRUE);
    }
    StartRollUpIfNeeded();
    return 1;
}

// ---- Layout persistence

void CRXKMMultiMiniFrameWnd::Serialize(CArchive& ar) {
    // The base frame's record precedes the tree in both directions; changing the order would break
    // saved layouts.
    CRXKMMiniFrameWnd::Serialize(ar);
    if (ar.IsStoring()) {
        m_barContainerManager.Serialize(ar);
        return;
    }
    // Set before the tree is read, so that size messages arriving meanwhile do not lay it out.
    // RestoreAfterLoad clears it.
    m_bAwaitingRestore = true;
    try {
        m_barContainerManager.Serialize(ar);
    } catch (const CException&) {
        // The window came with the frame's own record: it goes (and the object with it)
        // before the archive frees what it made, so that no list keeps a frame half read.
        DestroyWindow();
        throw;
    }
}

void CRXKMMultiMiniFrameWnd::BeforeSave() {
    // A pane that a saved layout could not name again is left out of the tree it saves.
    const std::vector<CRXKMDockingControlBar*> panes = m_barContainerManager.GetBars();
    for (CRXKMDockingControlBar* pane : panes) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pane);
        // A tabbed bar is named through its tabs and so needs at least one. Any other pane needs a
        // window and a control ID other than -1.
        const BOOL named = tabbed != nullptr
                               ? tabbed->GetTabsNum() > 0
                               : pane->GetSafeHwnd() != nullptr && pane->GetDlgCtrlID() != -1;
        if (!named) {
            m_barContainerManager.RemoveControlBar(pane);
        }
    }
    // Removing panes can leave the base frame without an embedded bar, so the first remaining pane
    // is entered before saving.
    if (CRXKMMiniFrameWnd::GetControlBar() == nullptr) {
        CRXKMDockingControlBar* first = m_barContainerManager.GetFirstBar();
        m_hEmbeddedBar = first != nullptr ? first->GetSafeHwnd() : nullptr;
    }
}

// The panes' own results are not passed on: the return value is TRUE even for an empty frame.
BOOL CRXKMMultiMiniFrameWnd::SaveState(LPCWSTR lpszProfileName, UINT uiID) {
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        pane->SaveState(lpszProfileName, -1, uiID);
    }
    return TRUE;
}

BOOL CRXKMMultiMiniFrameWnd::LoadState(LPCWSTR lpszProfileName, UINT uiID) {
    for (CRXKMDockingControlBar* pane : m_barContainerManager.GetBars()) {
        pane->LoadState(lpszProfileName, -1, uiID);
    }
    return TRUE;
}

// Second step of loading, for which the dock manager must already be able to find bars by ID. It
// fetches each bar from wherever it now lives, drops tabbed bars left without tabs, and then shows
// the frame and lays it out.
void CRXKMMultiMiniFrameWnd::RestoreAfterLoad(CRXKMDockManager* pDockManager) {
    const std::vector<CRXKMDockingControlBar*> panes = m_barContainerManager.GetBars();
    // Cleared before any pane is attached, so layout calls made from here on take effect.
    m_bAwaitingRestore = false;
    if (panes.empty()) {
        PostMessage(CheckEmptyMessage());
        return;
    }
    CFrameWnd* frame = pDockManager->GetFrameWnd();
    std::vector<CRXKMBaseTabbedBar*> emptyTabbedBars;
    for (CRXKMDockingControlBar* pane : panes) {
        if (auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pane)) {
            BOOL left = TRUE;
            CRXKMBarContainer* node = m_barContainerManager.FindContainerOfBar(tabbed, left);
            // The container keeps the saved tab IDs for each of its sides, and left, filled in by
            // the lookup above, selects the right list.
            const std::vector<int> ids =
                node != nullptr ? node->GetPendingTabIds(left) : std::vector<int>();
            for (int id : ids) {
                auto* bar = dynamic_cast<CRXKMDockingControlBar*>(
                    pDockManager->FindBarById(static_cast<UINT>(id)));
                // An ID that no longer has a bar is skipped, so the remaining tabs still come
                // back.
                if (bar == nullptr || bar == tabbed) {
                    continue;
                }
                pDockManager->LeaveAutoHide(bar);
                // Noted before the bar moves, since afterwards it no longer leads to the frame it
                // came from.
                CRXKMMiniFrameWnd* formerFrame = bar->GetParentMiniFrame();
                if (CRXKMBaseTabbedBar* holder = bar->GetParentTabbedBar()) {
                    // The bar is moved out from under its holder before the holder drops the tab.
                    bar->SetParent(this);
                    holder->RemoveTabBar(bar);
                } else if (formerFrame != nullptr) {
                    formerFrame->RemoveControlBar(bar, FALSE, FALSE);
                } else {
                    bar->UndockControlBar(TRUE);
                }
                CRXKMDockingControlBar* joined = nullptr;
                bar->AttachToTabbedBar(tabbed, RXKM_DOCK_METHOD_PROGRAM, FALSE, joined);
                // The frame it came from may now be empty. The message is posted so that no frame
                // is destroyed in the middle of this loop.
                if (formerFrame != nullptr && formerFrame != this &&
                    ::IsWindow(formerFrame->GetSafeHwnd())) {
                    formerFrame->PostMessage(CheckEmptyMessage());
                }
            }
            if (tabbed->GetTabsNum() > 0) {
                // Applied only after all the tabs have joined, because the restored information
                // describes the complete set.
                tabbed->GetTabWnd()->ApplyRestoredTabInfo();
                tabbed->RecalcLayout();
            } else {
                // Set aside until the loop ends, so the tree keeps its shape while the containers
                // are still being looked up.
                emptyTabbedBars.push_back(tabbed);
            }
            continue;
        }
        if (CRXKMBaseTabbedBar* holder = pane->GetParentTabbedBar()) {
            pane->SetParent(frame);
            holder->RemoveTabBar(pane);
            pane->ShowCaption(TRUE);
            pane->ShowWindow(SW_SHOWNOACTIVATE);
        }
        pDockManager->LeaveAutoHide(pane);
        CRXKMMiniFrameWnd* formerFrame = pane->GetParentMiniFrame();
        // A pane already in this frame takes neither branch: it has no other host to leave.
        if (formerFrame != nullptr && formerFrame != this) {
            formerFrame->RemoveControlBar(pane, FALSE, FALSE);
        } else if (formerFrame == nullptr) {
            pane->UndockControlBar(TRUE);
        }
        CWnd* old = pane->GetParent();
        pane->SetParent(this);
        pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOATING);
        pane->OnAfterReparent(old);
    }
    for (CRXKMBaseTabbedBar* tabbed : emptyTabbedBars) {
        // Taken out of the tree before its window is destroyed. With bDestroy FALSE no emptiness
        // message is posted; the check below does that work.
        RemoveControlBar(tabbed, FALSE, TRUE);
        tabbed->DestroyWindow();
    }
    // Read again because empty tabbed bars have gone. Here left means the panes that remain, not a
    // side.
    const std::vector<CRXKMDockingControlBar*> left = m_barContainerManager.GetBars();
    if (left.empty()) {
        SendMessage(CheckEmptyMessage());
        return;
    }
    for (CRXKMDockingControlBar* pane : left) {
        ShowAsRestored(pane);
        RegisterFloatingBar(pane);
    }
    // With several panes only the embedded handle is set. A single one goes through the base class
    // by name, because this class's AddControlBar returns at once when the tree already holds a
    // pane.
    if (left.size() > 1) {
        m_hEmbeddedBar = left.front()->GetSafeHwnd();
    } else {
        CRXKMMiniFrameWnd::AddControlBar(left.front());
    }
    StartRollUpIfNeeded();
    SetCaptionButtons(m_dwCaptionButtons);
    // The frame reappears only if it was visible when saved and at least one pane is visible now.
    if ((m_dwLoadedStyle & WS_VISIBLE) != 0 && m_barContainerManager.IsAnyBarVisible()) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    AdjustBarCaptions();
    if (CRXKMBarContainer* root = m_barContainerManager.GetRoot()) {
        CRect client;
        GetClientRect(client);
        // The slider positions are applied first and the panes' shares taken from them, so the
        // final RecalcLayout starts from the restored proportions.
        root->PlaceBySliders(client);
        root->StoreShares();
    }
    RecalcLayout();
}
