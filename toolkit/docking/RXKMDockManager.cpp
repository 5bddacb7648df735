/*
 * Keeps the lists of a frame's control bars, auto-hide sliders and floating mini frames, and lays
 * the listed bars out around the client area. AdjustDockingLayout walks m_lstControlBars in order,
 * and a bar it places takes a strip off the remaining area, so list order is nesting order from
 * the outside in. The two rectangles it leaves feed the docking hit tests and the drop outline.
 * While a mini frame moves, hover times decide when it docks or merges. LoadState reads a saved
 * layout into separate lists, and nothing in them takes effect until ApplyLoadedDockState runs.
 */
#include "toolkit/docking/RXKMDockManager.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/ProcessClock.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseToolBar.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

#include <algorithm>
#include <map>
#include <memory>

// Static, so it is shared by the managers of all frames. ApplyLoadedDockState holds it at TRUE
// from its first change to the bars until the loaded lists are cleared.
BOOL CRXKMDockManager::m_bRestoringDockState = FALSE;

namespace {

// Tolerance handed to the edge searches, to the zone test of a pane and to DockTest. The drop
// outline and the real docking use the same number, so that they agree on what counts as near.
constexpr int kDockingSensitivity = 15;

// A null pointer gives FALSE, because dynamic_cast of null is null. OnMiniFrameMoving relies on
// this when DockTest has found no target.
BOOL IsDockBar(const CRXKMBaseControlBar* pBar) {
    return dynamic_cast<const CRXKMDockBar*>(pBar) != nullptr;
}

// An id that is none of the four standard ones gives 0. DockControlBar masks the result with the
// bar's enabled alignments, so an unknown id fails that test for any bar.
DWORD AlignmentOfDockBarId(UINT nDockBarID) {
    switch (nDockBarID) {
    case RXKM_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case RXKM_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case RXKM_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    case RXKM_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

// A pane docked in a group is placed by its group's default slider.
BOOL IsPlacedBySlider(CRXKMBaseControlBar* pBar) {
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pBar);
    return pane != nullptr && pane->GetSlider() != nullptr;
}

} // namespace

// The other methods take the frame from m_pParentWnd: dock bars are created in it, added bars get
// it as owning frame, and AdjustDockingLayout does nothing while it is null. It therefore has to
// be set before docking is enabled or bars are added.
BOOL CRXKMDockManager::SetFrameWnd(CFrameWnd* pFrame) {
    m_pParentWnd = pFrame;
    return TRUE;
}

// Creates one dock bar for each requested side that has none yet; sides already in
// m_dwEnabledDockBars are skipped, so the call may be repeated with more sides. When a creation
// fails, the sides made earlier in the loop stay listed and flagged, and a later call tries just
// the ones still missing.
BOOL CRXKMDockManager::EnableDocking(DWORD dwDockStyle) {
    // The order matters because the layout follows the list. With top and bottom first, they span
    // the whole width and left and right get the height between: in an 800 by 600 client area with
    // a top bar of 30 and a bottom bar of 20, the left bar runs from 30 to 580.
    static constexpr DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT,
                                      CBRS_ALIGN_RIGHT};
    for (DWORD alignment : order) {
        if ((dwDockStyle & alignment) == 0 || (m_dwEnabledDockBars & alignment) != 0) {
            continue;
        }
        auto* dockBar = static_cast<CRXKMDockBar*>(RUNTIME_CLASS(CRXKMDockBar)->CreateObject());
        if (dockBar == nullptr || !dockBar->Create(alignment, CRect(), m_pParentWnd, 0)) {
            delete dockBar;
            return FALSE;
        }
        m_lstControlBars.push_back(dockBar);
        m_dwEnabledDockBars |= alignment;
    }
    AdjustDockingLayout();
    return TRUE;
}

// Lists a bar once and makes this frame its owner; a second call for the same bar returns FALSE
// and changes nothing. The auto-hide list accepts sliders only and keeps them apart from
// m_lstControlBars, so such a slider takes no room in the layout. The method does not lay out
// again: the caller has to do that.
BOOL CRXKMDockManager::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide,
                                     BOOL bInsertForOuterEdge) {
    if (bAutoHide) {
        auto* slider = dynamic_cast<CRXKMSlider*>(pBar);
        if (slider == nullptr || std::find(m_lstAutoHideBars.begin(), m_lstAutoHideBars.end(),
                                           slider) != m_lstAutoHideBars.end()) {
            return FALSE;
        }
        m_lstAutoHideBars.push_back(slider);
        pBar->SetOwningFrame(m_pParentWnd);
        return TRUE;
    }
    if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) !=
        m_lstControlBars.end()) {
        return FALSE;
    }
    if (bTail) {
        m_lstControlBars.push_back(pBar);
    } else if (bInsertForOuterEdge) {
        // The new bar goes before the first movable one, which puts it further out than the
        // movable bars but inside the fixed ones at the head. With a fixed bar A and a movable bar
        // B the list becomes A, new, B; without a movable bar find_if gives end() and the new bar
        // goes to the tail.
        auto at = std::find_if(m_lstControlBars.begin(), m_lstControlBars.end(),
                               [](CRXKMBaseControlBar* bar) { return bar->IsMovable(); });
        m_lstControlBars.insert(at, pBar);
    } else {
        m_lstControlBars.insert(m_lstControlBars.begin(), pBar);
    }
    pBar->SetOwningFrame(m_pParentWnd);
    return TRUE;
}

// Places a bar directly before or after one already listed, and so directly outside or inside it
// when both lie on the same side. It fails without a change when pBar is listed already or pTarget
// is not.
BOOL CRXKMDockManager::InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                                        BOOL bAfter) {
    if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) !=
        m_lstControlBars.end()) {
        return FALSE;
    }
    auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTarget);
    if (at == m_lstControlBars.end()) {
        return FALSE;
    }
    m_lstControlBars.insert(bAfter ? at + 1 : at, pBar);
    pBar->SetOwningFrame(m_pParentWnd);
    return TRUE;
}

// A bar that is not in the chosen list is left alone entirely: it is neither destroyed nor is the
// layout redone. The entry is erased before DestroyWindow, so that a layout run during destruction
// no longer meets the bar.
void CRXKMDockManager::RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy,
                                        BOOL bAdjustLayout, BOOL bAutoHide) {
    if (bAutoHide) {
        const auto slider = std::find(m_lstAutoHideBars.begin(), m_lstAutoHideBars.end(), pBar);
        if (slider == m_lstAutoHideBars.end()) {
            return;
        }
        m_lstAutoHideBars.erase(slider);
    } else {
        auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
        if (at == m_lstControlBars.end()) {
            return;
        }
        m_lstControlBars.erase(at);
    }
    if (bDestroy) {
        pBar->DestroyWindow();
    }
    if (bAdjustLayout) {
        AdjustDockingLayout();
    }
}

// Sizeable bars dock to a frame edge, others go into the first dock bar that takes them. The bar
// first leaves the place it has, so one call can move it from one dock bar to another. With an
// empty bar list nothing happens, not even the undocking.
void CRXKMDockManager::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (m_lstControlBars.empty()) {
        return;
    }
    pBar->UndockControlBar(TRUE);
    // A bar that can neither dock nor float has no dock bar to go to. It is merely listed, and the
    // layout places it by its own alignment.
    if (!pBar->IsDockable() && !pBar->CanFloat()) {
        AddControlBar(pBar);
        return;
    }
    if (pBar->IsSizeable()) {
        // Without a dock bar id the bar keeps its present side, or goes left when it has none.
        // With an id, the side comes from the id and must be among those the bar allows.
        DWORD alignment = pBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        if (nDockBarID != 0) {
            alignment = AlignmentOfDockBarId(nDockBarID);
            if ((alignment & pBar->GetEnabledAlignment()) == 0) {
                return;
            }
        }
        pBar->DockToFrameEdge(alignment != 0 ? alignment : CBRS_ALIGN_LEFT, lpRect,
                              RXKM_DOCK_METHOD_RECT);
        return;
    }
    // The loop runs over a copy, since docking a bar may change m_lstControlBars and would
    // invalidate the iterators. An id of 0 accepts any dock bar, tried in list order; a refusal by
    // DockControlBar moves on to the next candidate.
    for (CRXKMBaseControlBar* candidate : std::vector<CRXKMBaseControlBar*>(m_lstControlBars)) {
        auto* dockBar = dynamic_cast<CRXKMDockBar*>(candidate);
        if (dockBar == nullptr || (nDockBarID != 0 && dockBar->GetDockBarID() != nDockBarID) ||
            !pBar->CanDockTo(dockBar) || !dockBar->CanAcceptBar(pBar)) {
            continue;
        }
        if (pBar->DockControlBar(dockBar, lpRect, RXKM_DOCK_METHOD_RECT)) {
            pBar->Invalidate();
            return;
        }
    }
}

// The argument is compared with the listed pointers and not dereferenced, so a remembered dock bar
// can be checked here before it is used: null means the frame no longer lists it.
CRXKMDockBar* CRXKMDockManager::FindDockBar(const CRXKMDockBar* pDockBar) const {
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (bar == pDockBar) {
            return static_cast<CRXKMDockBar*>(bar);
        }
    }
    return nullptr;
}

// One side may have several dock bars. From the head the search finds the outermost of them, from
// the tail the innermost, because the layout works through the list from the outside in.
CRXKMDockBar* CRXKMDockManager::FindDockBarByAlignment(DWORD dwAlignment, BOOL bFromHead) const {
    dwAlignment &= CBRS_ALIGN_ANY;
    auto matches = [dwAlignment](CRXKMBaseControlBar* bar) {
        return IsDockBar(bar) && (bar->GetCurrentAlignment() & CBRS_ALIGN_ANY) == dwAlignment;
    };
    if (bFromHead) {
        auto at = std::find_if(m_lstControlBars.begin(), m_lstControlBars.end(), matches);
        return at == m_lstControlBars.end() ? nullptr : static_cast<CRXKMDockBar*>(*at);
    }
    auto at = std::find_if(m_lstControlBars.rbegin(), m_lstControlBars.rend(), matches);
    return at == m_lstControlBars.rend() ? nullptr : static_cast<CRXKMDockBar*>(*at);
}

// Matches by control id and not by pointer, so a docked bar with the same id as pBar is enough to
// make its dock bar the answer.
CRXKMDockBar* CRXKMDockManager::FindDockBarOfBar(const CRXKMBaseControlBar* pBar) const {
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (auto* dockBar = dynamic_cast<CRXKMDockBar*>(bar)) {
            if (dockBar->FindBarById(static_cast<UINT>(pBar->GetDlgCtrlID())) != nullptr) {
                return dockBar;
            }
        }
    }
    return nullptr;
}

// The first match wins, in this order: the first pane of each auto-hide slider, the listed bars
// with what their dock bars and tabs hold, the mini frames of this manager, and at last the
// floating bars known to CRXKMMiniFrameWnd. A container is compared before its contents. Loading
// relies on this search to turn stored ids back into bars, wherever those bars are at that time.
CRXKMBaseControlBar* CRXKMDockManager::FindBarById(UINT uiBarId) const {
    for (CRXKMSlider* slider : m_lstAutoHideBars) {
        CRXKMDockingControlBar* pane = slider->GetFirstBar();
        if (pane != nullptr && static_cast<UINT>(pane->GetDlgCtrlID()) == uiBarId) {
            return pane;
        }
    }
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == uiBarId) {
            return bar;
        }
        if (auto* dockBar = dynamic_cast<CRXKMDockBar*>(bar)) {
            if (CRXKMControlBar* docked = dockBar->FindBarById(uiBarId)) {
                return docked;
            }
        }
        if (auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar)) {
            if (auto* tab = dynamic_cast<CRXKMBaseControlBar*>(tabbed->FindTabBarById(uiBarId))) {
                return tab;
            }
        }
    }
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        if (auto* multi = dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini)) {
            for (CRXKMDockingControlBar* pane : multi->GetContainerManager().GetBars()) {
                if (static_cast<UINT>(pane->GetDlgCtrlID()) == uiBarId) {
                    return pane;
                }
            }
        } else if (CRXKMBaseControlBar* hosted = mini->GetControlBar()) {
            if (static_cast<UINT>(hosted->GetDlgCtrlID()) == uiBarId) {
                return hosted;
            }
        }
    }
    return CRXKMMiniFrameWnd::FindFloatingBarById(uiBarId);
}

CRXKMBaseControlBar*
CRXKMDockManager::FindControlBarAtPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                        const CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                                        const CRXKMBaseControlBar* pBarToIgnore) const {
    // A floating group under the point answers for its panes, the dragged bar's own excepted.
    const CRXKMMiniFrameWnd* own =
        pBarToIgnore != nullptr ? pBarToIgnore->GetParentMiniFrame() : nullptr;
    // Floating groups are asked before the frame's own bars because they lie above them. When the
    // group has no suitable bar at the point, the search goes on to the listed bars underneath.
    if (CRXKMMiniFrameWnd* mini = FindMiniFrameAtPoint(pt, own, TRUE)) {
        CRXKMBaseControlBar* bar = mini->ControlBarFromPoint(pt, nSensitivity, bVisibleOnly);
        if (bar != nullptr && bar != pBarToIgnore &&
            (pRTCBarType == nullptr || bar->IsKindOf(pRTCBarType))) {
            return bar;
        }
    }
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (bar == pBarToIgnore || (pRTCBarType != nullptr && !bar->IsKindOf(pRTCBarType)) ||
            (bVisibleOnly && !bar->IsWindowVisible())) {
            continue;
        }
        CRect rect;
        bar->GetWindowRect(rect);
        // Without bExactBar the bar also answers for points slightly outside it. With a
        // sensitivity of 15, a bar from x = 100 to 200 is widened to 85 to 215, and as PtInRect
        // leaves out the right edge, x from 85 to 214 hits.
        if (!bExactBar) {
            rect.InflateRect(nSensitivity, nSensitivity);
        }
        if (rect.PtInRect(pt)) {
            return bar;
        }
    }
    return nullptr;
}

// Returns a docking method for the point, 0 for none. Over a pane, pTarget is that pane and the
// method is what its zone test says; near a frame edge that the bar allows, the method is 2 with a
// null pTarget. A caller must thus read a null target with method 2 as docking to the frame.
int CRXKMDockManager::DetermineDockTarget(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                                          CRXKMBaseControlBar*& pTarget,
                                          CRXKMBaseControlBar* pDragged) const {
    pTarget = FindControlBarAtPoint(point, 0, TRUE, RUNTIME_CLASS(CRXKMDockingControlBar), TRUE,
                                    pDragged);
    if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pTarget)) {
        // Two floating panes meet only in floating groups, which both must allow.
        const BOOL floatingTarget = !pane->IsDocked();
        if (floatingTarget && ((pane->GetBarStyle() & 0x40) == 0 || pDragged == nullptr ||
                               (pDragged->GetBarStyle() & 0x40) == 0)) {
            pTarget = nullptr;
            return 0;
        }
        return pane->HitTestDockZone(point, nSensitivity);
    }
    pTarget = nullptr;
    DWORD alignment = 0;
    BOOL outer = FALSE;
    if (IsPointNearDockSite(point, alignment, outer) && (alignment & dwEnabledAlignment) != 0) {
        return 2;
    }
    return 0;
}

// The point is in screen coordinates, so both stored client rectangles are converted before the
// comparison. m_rectInPlace is tried first and sets bOuterEdge to TRUE; the area left after all
// bars is tried second. Where both edges are near, the first answer stands, and
// CalcDockOutlineRect picks its rectangle by the same flag.
BOOL CRXKMDockManager::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment,
                                           BOOL& bOuterEdge) const {
    if (m_pParentWnd == nullptr) {
        return FALSE;
    }
    CRXKMGlobalUtils& utils = CRXKMGlobalUtils::Instance();
    CRect inner = m_rectInPlace;
    m_pParentWnd->ClientToScreen(inner);
    if (utils.FindEdgeAlignmentAtPoint(point, nullptr, kDockingSensitivity, TRUE, dwBarAlignment,
                                       m_dwEnabledDockBars, inner)) {
        bOuterEdge = TRUE;
        return TRUE;
    }
    CRect client = m_rectClientAreaBounds;
    m_pParentWnd->ClientToScreen(client);
    if (utils.FindEdgeAlignmentAtPoint(point, nullptr, kDockingSensitivity, FALSE, dwBarAlignment,
                                       m_dwEnabledDockBars, client)) {
        bOuterEdge = FALSE;
        return TRUE;
    }
    return FALSE;
}

// Keeps the thickness of rect and gives it the full length of the area at the chosen side. In an
// area of 0, 0, 800, 600 a rect 30 high aligned to the bottom becomes 0, 570, 800, 600. With
// bClamp the thickness stops at the area's own: a height of 700 is cut to 600, so the opposite
// edge is not passed. Any other alignment leaves rect as it is.
void CRXKMDockManager::AlignRectToArea(const CRect& rectArea, CRect& rect, DWORD dwAlignment,
                                       BOOL /*bHorizontal*/, BOOL bClamp) {
    const int w = rect.Width();
    const int h = rect.Height();
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rect.SetRect(rectArea.left, rectArea.top, rectArea.right, rectArea.top + h);
        if (bClamp && h > rectArea.Height()) {
            rect.bottom = rect.top + rectArea.Height();
        }
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.SetRect(rectArea.left, rectArea.bottom - h, rectArea.right, rectArea.bottom);
        if (bClamp && h > rectArea.Height()) {
            rect.top = rect.bottom - rectArea.Height();
        }
        break;
    case CBRS_ALIGN_LEFT:
        rect.SetRect(rectArea.left, rectArea.top, rectArea.left + w, rectArea.bottom);
        if (bClamp && w > rectArea.Width()) {
            rect.right = rect.left + rectArea.Width();
        }
        break;
    case CBRS_ALIGN_RIGHT:
        rect.SetRect(rectArea.right - w, rectArea.top, rectArea.right, rectArea.bottom);
        if (bClamp && w > rectArea.Width()) {
            rect.left = rect.right - rectArea.Width();
        }
        break;
    default:
        break;
    }
}

// Two results come out of a pass: m_rectInPlace is the area inside the last dock bar,
// m_rectClientAreaBounds the area inside every placed bar. With 800 by 600, a top dock bar of 30,
// a left one of 50 and then a right slider of 200, the first is 50, 30, 800, 600 and the second
// 50, 30, 600, 600. A batch handle passed in is not ended here; that stays with the caller.
void CRXKMDockManager::AdjustDockingLayout(HDWP hdwp) {
    if (m_bAdjustingBarLayout || m_pParentWnd == nullptr) {
        return;
    }
    // The bounds are refreshed even when layout is switched off or no bar is listed, so the
    // docking hit tests still have the current client area to work with.
    m_pParentWnd->GetClientRect(m_rectClientAreaBounds);
    if (!m_bEnableAdjustLayout || m_lstControlBars.empty()) {
        return;
    }
    // Moving and resizing bars can lead back into this method. The flag turns such nested calls
    // away until the end of the pass, auto-hide offsets included; without it the pass would start
    // again with half the bars moved.
    m_bAdjustingBarLayout = TRUE;
    const CRect innerBefore = m_rectInPlace;
    const BOOL ownDefer = hdwp == nullptr && !m_bIsPrintPreviewMode;
    if (ownDefer) {
        hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstControlBars.size()));
    }
    CRect area = m_rectClientAreaBounds;
    CRXKMBaseControlBar* lastDockBar = nullptr;
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (IsDockBar(bar)) {
            lastDockBar = bar;
        }
    }
    // With no dock bar in the list, the last listed bar marks where m_rectInPlace is taken. If
    // that is a pane skipped below, innerSet stays FALSE and the final area is used instead.
    if (lastDockBar == nullptr && !m_lstControlBars.empty()) {
        lastDockBar = m_lstControlBars.back();
    }
    BOOL innerSet = FALSE;
    // A copy is walked because resizing and moving bars runs their own code, which may add or
    // remove list entries.
    for (CRXKMBaseControlBar* bar : std::vector<CRXKMBaseControlBar*>(m_lstControlBars)) {
        const BOOL dockBar = IsDockBar(bar);
        // The group's slider is in the list too and takes the room for the whole group. Counting
        // its panes as well would take the same strip off the area twice.
        if (IsPlacedBySlider(bar)) {
            continue;
        }
        if (!bar->IsWindowVisible()) {
            // Hidden dock bars keep their place, unless every bar is put away.
            const BOOL keep =
                dockBar && !m_bIsPrintPreviewMode && !m_bHideDockingBarsInContainerMode;
            if (!keep) {
                // A hidden bar takes no room, but if it is the last dock bar, the inner area still
                // has to be recorded at this point, before bars further in shrink it.
                if (bar == lastDockBar) {
                    m_rectInPlace = area;
                    innerSet = TRUE;
                }
                continue;
            }
        }
        CRect rect;
        bar->GetWindowRect(rect);
        m_pParentWnd->ScreenToClient(rect);
        const BOOL horz = bar->IsHorizontal();
        const CSize size = bar->CalcFixedLayout(FALSE, horz);
        const DWORD alignment = bar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        // Only the thickness set here counts for the four sides; AlignRectToArea then supplies the
        // position and the length from the remaining area.
        switch (alignment) {
        case CBRS_ALIGN_TOP:
            rect.bottom = rect.top + size.cy;
            break;
        case CBRS_ALIGN_BOTTOM:
            rect.top = rect.bottom - size.cy;
            break;
        case CBRS_ALIGN_LEFT:
            rect.right = rect.left + size.cx;
            break;
        default:
            rect.left = rect.right - size.cx;
            break;
        }
        // Sizeable bars are clamped to the remaining area, so a large pane group in a small frame
        // cannot reach past the opposite side. Fixed bars keep their thickness.
        AlignRectToArea(area, rect, alignment, horz, bar->IsSizeable());
        if (dockBar) {
            const int length = horz ? rect.Width() : rect.Height();
            // A dock bar needs its length before its rows can be arranged, hence OnResize first
            // and a second measurement after it. If a narrower frame makes a row thicker, the new
            // thickness is what gets placed and subtracted below. A zero length, as in a minimized
            // frame, is not passed to the rows, which would otherwise be squeezed to nothing.
            if (length > 0) {
                static_cast<CRXKMDockBar*>(bar)->OnResize(CRect(0, 0, rect.Width(), rect.Height()));
                // The rows may have changed the dock bar's thickness.
                const CSize fitted = bar->CalcFixedLayout(FALSE, horz);
                if (alignment == CBRS_ALIGN_TOP) {
                    rect.bottom = rect.top + fitted.cy;
                } else if (alignment == CBRS_ALIGN_BOTTOM) {
                    rect.top = rect.bottom - fitted.cy;
                } else if (alignment == CBRS_ALIGN_LEFT) {
                    rect.right = rect.left + fitted.cx;
                } else {
                    rect.left = rect.right - fitted.cx;
                }
            }
        }
        // DeferWindowPos may return a different handle with every call, so the result has to
        // replace the old one each time and be passed on to the next bar.
        if (auto* slider = dynamic_cast<CRXKMSlider*>(bar)) {
            hdwp = slider->SetLayoutRect(rect, hdwp);
        } else {
            hdwp = bar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
        }
        // What the bar really occupies comes off the area, and the next bar in the list is fitted
        // into the rest. Changing the list order therefore changes which bar reaches into a
        // corner.
        switch (alignment) {
        case CBRS_ALIGN_TOP:
            area.top += rect.Height();
            break;
        case CBRS_ALIGN_BOTTOM:
            area.bottom -= rect.Height();
            break;
        case CBRS_ALIGN_LEFT:
            area.left += rect.Width();
            break;
        default:
            area.right -= rect.Width();
            break;
        }
        if (bar == lastDockBar) {
            m_rectInPlace = area;
            innerSet = TRUE;
        }
    }
    m_rectClientAreaBounds = area;
    // The whole remaining area serves as the inner one when the marking bar was skipped, when the
    // recorded area is empty, or while every bar is put away.
    if (!innerSet || m_rectInPlace.IsRectEmpty() || m_bHideDockingBarsInContainerMode) {
        m_rectInPlace = area;
    }
    // A null handle at this point means that the batch could not be built, and a null handle must
    // not be passed to EndDeferWindowPos.
    if (ownDefer && hdwp != nullptr) {
        ::EndDeferWindowPos(hdwp);
    }
    // Slid-out auto-hide bars lie along the inner area, so they are put away once that area has
    // moved or changed its size.
    if (m_rectInPlace != innerBefore) {
        HideAutoHideBars(nullptr, TRUE);
    }
    // Every offset first: a corner sets its neighbour's offset as well as its own.
    std::vector<CRXKMAutoHideDockBar*> autoHideDockBars;
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (auto* dockBar = dynamic_cast<CRXKMAutoHideDockBar*>(bar)) {
            autoHideDockBars.push_back(dockBar);
        }
    }
    // The former offsets are kept before being reset to 0, because the corner calculation sets
    // them anew. The loop after it compares old with new and resizes only the dock bars whose
    // offset really changed, so an unchanged layout costs no extra resizing.
    std::vector<int> offsets;
    for (CRXKMAutoHideDockBar* dockBar : autoHideDockBars) {
        offsets.push_back(dockBar->GetOffsetLeft());
        dockBar->SetOffsetLeft(0);
    }
    for (CRXKMAutoHideDockBar* dockBar : autoHideDockBars) {
        CalcAutoHideCornerOffsets(dockBar);
    }
    for (size_t i = 0; i < autoHideDockBars.size(); ++i) {
        if (autoHideDockBars[i]->GetOffsetLeft() != offsets[i]) {
            CRect client;
            autoHideDockBars[i]->GetClientRect(client);
            autoHideDockBars[i]->OnResize(client);
        }
    }
    m_bAdjustingBarLayout = FALSE;
}

// Lets each bar arrange its own contents first and then positions the bars, since their thickness
// can depend on that arrangement. A nested call or a disabled recalculation returns TRUE without
// work; FALSE means that layout adjustment is switched off. While all bars are put away, hidden
// ones are left out.
BOOL CRXKMDockManager::RecalcLayout() {
    if (m_bRecalcLayout || m_bDisableRecalcLayout) {
        return TRUE;
    }
    if (!m_bEnableAdjustLayout) {
        return FALSE;
    }
    m_bRecalcLayout = TRUE;
    for (CRXKMBaseControlBar* bar : std::vector<CRXKMBaseControlBar*>(m_lstControlBars)) {
        if (!m_bHideDockingBarsInContainerMode || bar->IsWindowVisible()) {
            bar->AdjustLayout();
        }
    }
    AdjustDockingLayout();
    m_bRecalcLayout = FALSE;
    return TRUE;
}

// The dock bars record where their rows are before the layout moves anything, so that the record
// shows the state the caller sees now.
BOOL CRXKMDockManager::StoreRowRectsAndLayout() {
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (auto* dockBar = dynamic_cast<CRXKMDockBar*>(bar)) {
            dockBar->StoreRowRects();
        }
    }
    AdjustDockingLayout();
    return TRUE;
}

// Cuts a docked rect to a share of the free area and tells whether the limit was reached. With 600
// free pixels and a percentage of 50 the limit is 300: a height of 299 returns FALSE and stays,
// 300 returns TRUE at the same size, and 400 becomes 300. The edge on the docked side stays in
// place and the inner edge moves. The division rounds down.
BOOL CRXKMDockManager::LimitDockedSizeToMaxPercent(CRect& rect, DWORD dwAlignment) const {
    const int percent = RXKMGetGlobalData().dockAreaPercent;
    const int maxHeight = m_rectClientAreaBounds.Height() * percent / 100;
    const int maxWidth = m_rectClientAreaBounds.Width() * percent / 100;
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_BOTTOM:
        if (rect.Height() < maxHeight) {
            return FALSE;
        }
        if (dwAlignment & CBRS_ALIGN_TOP) {
            rect.bottom = rect.top + maxHeight;
        } else {
            rect.top = rect.bottom - maxHeight;
        }
        return TRUE;
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT:
        if (rect.Width() < maxWidth) {
            return FALSE;
        }
        if (dwAlignment & CBRS_ALIGN_LEFT) {
            rect.right = rect.left + maxWidth;
        } else {
            rect.left = rect.right - maxWidth;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// Remembers exactly the windows it hides, so that ShowRemembered does not bring up bars that were
// hidden before. Status bars stay visible. Handles are stored instead of pointers, because a
// window may be destroyed in the meantime and a handle can be tested for that. Each call starts a
// new record.
void CRXKMDockManager::HideForPreviewOrAll(BOOL bMiniFramesToo) {
    m_lstHiddenWindows.clear();
    for (CRXKMBaseControlBar* bar : std::vector<CRXKMBaseControlBar*>(m_lstControlBars)) {
        if (!bar->IsWindowVisible() || dynamic_cast<CRXKMStatusBar*>(bar) != nullptr) {
            continue;
        }
        bar->ShowControlBar(FALSE, TRUE, FALSE);
        m_lstHiddenWindows.push_back(bar->GetSafeHwnd());
    }
    if (!bMiniFramesToo) {
        return;
    }
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        if (mini->IsWindowVisible()) {
            mini->ShowWindow(SW_HIDE);
            m_lstHiddenWindows.push_back(mini->GetSafeHwnd());
        }
    }
}

BOOL CRXKMDockManager::AddMiniFrame(CRXKMMiniFrameWnd* pWnd) {
    if (std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), pWnd) != m_lstMiniFrames.end()) {
        return FALSE;
    }
    m_lstMiniFrames.push_back(pWnd);
    return TRUE;
}

// Takes the frame out of the list without destroying it. FALSE means it was not listed.
BOOL CRXKMDockManager::RemoveMiniFrame(CRXKMMiniFrameWnd* pWnd) {
    const auto found = std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), pWnd);
    if (found == m_lstMiniFrames.end()) {
        return FALSE;
    }
    m_lstMiniFrames.erase(found);
    return TRUE;
}

// Gives the first match in list order, not the topmost window on the screen. The pointer in
// pExclude lets a dragged frame look for what is under it without finding itself.
CRXKMMiniFrameWnd* CRXKMDockManager::FindMiniFrameAtPoint(CPoint pt,
                                                          const CRXKMMiniFrameWnd* pExclude,
                                                          BOOL bMultiOnly) const {
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        if (mini == pExclude || !mini->IsWindowVisible() ||
            (bMultiOnly && dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini) == nullptr)) {
            continue;
        }
        CRect window;
        mini->GetWindowRect(window);
        if (window.PtInRect(pt)) {
            return mini;
        }
    }
    return nullptr;
}

// Hides floating frames when the owner loses activation and shows the same ones again later.
// Frames that were hidden already are not recorded, and so stay hidden on the way back.
void CRXKMDockManager::ShowMiniFramesOnActivate(BOOL bShow) {
    if (!bShow) {
        // A document window's floating bars all go with it; the main frame's only toolbars.
        const bool all = dynamic_cast<CMDIChildWnd*>(m_pParentWnd) != nullptr;
        for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
            const HWND hwnd = mini->GetSafeHwnd();
            if (!mini->IsWindowVisible() || (!all && !mini->HoldsToolBar()) ||
                std::find(m_lstMiniFramesHiddenOnDeactivate.begin(),
                          m_lstMiniFramesHiddenOnDeactivate.end(),
                          hwnd) != m_lstMiniFramesHiddenOnDeactivate.end()) {
                continue;
            }
            mini->ShowWindow(SW_HIDE);
            m_lstMiniFramesHiddenOnDeactivate.push_back(hwnd);
        }
        return;
    }
    for (HWND hwnd : m_lstMiniFramesHiddenOnDeactivate) {
        // Only a frame still listed is still the object it was: a handle alone may be reused.
        auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(CWnd::FromHandlePermanent(hwnd));
        // A frame whose last bar was taken away while it was hidden stays hidden.
        // SW_SHOWNOACTIVATE keeps the frame from taking the activation that is just being handled.
        if (mini != nullptr && ::IsWindow(hwnd) && mini->GetControlBarCount() > 0) {
            mini->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    m_lstMiniFramesHiddenOnDeactivate.clear();
}

// Called again and again while a mini frame moves, by timer as well, since a pointer at rest sends
// no moves. It returns 0 once the frame has been docked by drag; otherwise the value comes from
// the merge or from DockFrame, or is TRUE while waiting. The pointer has to rest on the same
// target for a set time, so passing over a dock bar or pane does not dock the frame.
BOOL CRXKMDockManager::OnMiniFrameMoving(CRXKMMiniFrameWnd* pFrame) {
    const DWORD now = ::GetTickCount();
    // Holding Ctrl lets the frame be moved anywhere without docking. The waits are cancelled, not
    // paused, so after the key is released the full delay starts again.
    if (::GetKeyState(VK_CONTROL) < 0) {
        EndMiniFrameHover();
        pFrame->KillDockTimer();
        return TRUE;
    }
    CRXKMBaseControlBar* hosted = pFrame->GetControlBar();
    // A group of panes that may float together joins another group of this frame it rests on.
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(hosted);
    CRXKMMiniFrameWnd* group = nullptr;
    if (hosted == nullptr || (pane != nullptr && (pane->GetBarStyle() & CBRS_FLOAT_MULTI) != 0)) {
        group = FindMiniFrameAtPoint(CRXKMBaseControlBar::GetMessageCursor(), pFrame, TRUE);
    }
    auto* multi = dynamic_cast<CRXKMMultiMiniFrameWnd*>(group);
    if (multi == nullptr) {
        m_pHoverMiniFrame = nullptr;
    } else if (multi != m_pHoverMiniFrame) {
        m_pHoverMiniFrame = multi;
        m_dwMiniFrameHoverStart = now;
    } else if (now - m_dwMiniFrameHoverStart > kPaneHoverDelay) {
        EndMiniFrameHover();
        pFrame->KillDockTimer();
        return multi->AddMiniFrameContents(pFrame, 1);
    }

    auto* bar = dynamic_cast<CRXKMControlBar*>(hosted);
    // Such a frame cannot dock anywhere, but it may still be resting over a group, so the timer is
    // armed for the merge alone.
    if (bar == nullptr || (bar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0) {
        m_pHoverTarget = nullptr;
        m_nHoverMethod = 0;
        ArmHoverTimer(pFrame, now);
        return TRUE;
    }
    CRXKMBaseControlBar* target = nullptr;
    int method = bar->DockTest(kDockingSensitivity, target);
    // The moving bar may find itself as the target; it is treated as having none.
    if (target == bar) {
        method = 0;
        target = nullptr;
    }
    // Dock bars and panes have separate delays, and docking to a frame edge without a target bar
    // uses the one for panes. In the other cases the delay stays 0, and the code goes straight on
    // to the DockFrame calls below.
    DWORD delay = 0;
    if (IsDockBar(target)) {
        delay = kDockBarHoverDelay;
    } else if (dynamic_cast<CRXKMDockingControlBar*>(target) != nullptr ||
               (target == nullptr && method == 2)) {
        delay = kPaneHoverDelay;
    }
    if (delay != 0) {
        if (target != m_pHoverTarget || method != m_nHoverMethod) {
            // A new target restarts the delay.
            m_pHoverTarget = target;
            m_nHoverMethod = method;
            m_dwHoverStart = now;
            m_dwHoverDelay = delay;
            ArmHoverTimer(pFrame, now);
            return TRUE;
        }
        if (now - m_dwHoverStart < delay) {
            ArmHoverTimer(pFrame, now);
            return TRUE;
        }
    }
    m_pHoverTarget = nullptr;
    m_nHoverMethod = 0;
    pFrame->KillDockTimer();
    // The handle is taken now because docking may destroy the frame. After the calls below pFrame
    // must not be touched until IsWindow has confirmed that the window still exists.
    const HWND frame = pFrame->GetSafeHwnd();
    int result = 1;
    // For a dock bar the DockFrame call without a target comes first, then the bar tries to dock
    // by drag. On success the method returns at once and leaves pFrame alone; on failure the same
    // dock bar is tried once more through DockFrame.
    if (method == RXKM_DOCK_METHOD_MOUSE && IsDockBar(target)) {
        pFrame->DockFrame(0, nullptr, 1);
        if (bar->DockControlBarByDrag(static_cast<CRXKMDockBar*>(target))) {
            return FALSE;
        }
        result = pFrame->DockFrame(0, target, 1);
    } else if (method == 2) {
        result = pFrame->DockFrame(1, target, 1);
    } else if (method == 3) {
        result = pFrame->DockFrame(2, target, 1);
        AdjustDockingLayout();
    } else {
        result = pFrame->DockFrame(0, target, 1);
    }
    if (result != 0 && ::IsWindow(frame)) {
        // Still over another group: resting there goes on counting.
        ArmHoverTimer(pFrame, now);
    }
    return result;
}

// Forgets the targets but not the start times. Whatever the pointer meets next differs from the
// cleared values, so it counts as new and sets its own start.
void CRXKMDockManager::EndMiniFrameHover() {
    m_pHoverTarget = nullptr;
    m_nHoverMethod = 0;
    m_pHoverMiniFrame = nullptr;
}

// Sets the timer of the frame to the earlier of two deadlines, the docking hover and the group
// merge, or stops it when neither is running.
void CRXKMDockManager::ArmHoverTimer(CRXKMMiniFrameWnd* pFrame, DWORD dwNow) const {
    // Time still to wait, at least 1: with a delay of 500 and 200 elapsed it is 300, and with 600
    // elapsed it is 1. Zero is kept out because a due time of 0 means below that no wait is
    // running.
    const auto remaining = [dwNow](DWORD dwStart, DWORD dwDelay) {
        const DWORD elapsed = dwNow - dwStart;
        return elapsed < dwDelay ? dwDelay - elapsed : DWORD(1);
    };
    DWORD due = 0;
    if (m_pHoverTarget != nullptr || m_nHoverMethod != 0) {
        due = remaining(m_dwHoverStart, m_dwHoverDelay);
    }
    if (m_pHoverMiniFrame != nullptr) {
        // The group merges once more than the delay has passed.
        const DWORD merge = remaining(m_dwMiniFrameHoverStart, kPaneHoverDelay + 1);
        due = due == 0 ? merge : std::min(due, merge);
    }
    if (due == 0) {
        pFrame->KillDockTimer();
    } else {
        pFrame->SetDockTimer(due);
    }
}

// Windows locks the drawing of one window at a time, and a null handle ends the lock. Each locking
// call therefore needs its unlocking counterpart, or the frame stays frozen.
void CRXKMDockManager::LockUpdate(BOOL bLock) {
    m_bLockUpdate = bLock;
    if (m_pParentWnd != nullptr) {
        ::LockWindowUpdate(bLock ? m_pParentWnd->GetSafeHwnd() : nullptr);
    }
}

// Tells where a drop at this point would put the dragged window, in screen coordinates. An empty
// rect means that no outline is to be drawn. The order of the tests is another floating group, a
// docked pane, then a frame edge, and pTarget and pbTab are reset first so that an early return
// leaves no old value in them.
CRect CRXKMDockManager::CalcDockOutlineRect(CWnd* pDraggedWnd, CPoint point,
                                            CRXKMBaseControlBar*& pTarget, BOOL* pbTab) {
    pTarget = nullptr;
    if (pbTab != nullptr) {
        *pbTab = FALSE;
    }
    if (::GetKeyState(VK_CONTROL) < 0 || m_pParentWnd == nullptr) {
        return {};
    }
    CWnd* draggedBar = pDraggedWnd;
    const CRXKMMiniFrameWnd* own = dynamic_cast<CRXKMMiniFrameWnd*>(pDraggedWnd);
    if (own != nullptr) {
        draggedBar = own->GetControlBar();
    } else if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pDraggedWnd)) {
        own = bar->GetParentMiniFrame();
    }
    // Over another floating group, the group tells where the drop would put the window.
    if (CRXKMMiniFrameWnd* group = FindMiniFrameAtPoint(point, own, TRUE)) {
        BOOL tab = FALSE;
        const CRect rect = group->GetExpectedDockedRect(pDraggedWnd, point, pTarget, tab);
        if (pbTab != nullptr) {
            *pbTab = tab;
        }
        return rect;
    }
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(
        FindControlBarAtPoint(point, 0, TRUE, RUNTIME_CLASS(CRXKMDockingControlBar), TRUE,
                              dynamic_cast<CRXKMBaseControlBar*>(draggedBar)));
    if (pane != nullptr && pane->GetSlider() != nullptr &&
        dynamic_cast<CRXKMDockingControlBar*>(draggedBar) != nullptr) {
        CRect rect;
        pane->GetWindowRect(rect);
        // Zone 3 joins the pane as a tab and outlines all of it. Zone 2 docks beside it and
        // outlines the half nearest the point. Over the pane but in no zone the result is empty:
        // the frame's edges are not tried then, since the pane covers them.
        const int zone = pane->HitTestDockZone(point, kDockingSensitivity);
        DWORD side = 0;
        if (zone == 3) {
            pTarget = pane;
            if (pbTab != nullptr) {
                *pbTab = TRUE;
            }
            return rect;
        }
        if (zone == 2 &&
            CRXKMGlobalUtils::Instance().FindEdgeAlignmentAtPoint(
                point, pane, kDockingSensitivity, FALSE, side, CBRS_ALIGN_ANY, CRect())) {
            pTarget = pane;
            return CRXKMGlobalUtils::HalfAtSide(rect, side);
        }
        return {};
    }
    DWORD alignment = 0;
    BOOL outer = FALSE;
    if (!IsPointNearDockSite(point, alignment, outer)) {
        return {};
    }
    // A mini frame is checked for the side found, so no outline appears where its bar could not
    // dock. One without a single bar of its own gets no outline at a frame edge.
    if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(pDraggedWnd)) {
        CRXKMBaseControlBar* bar = mini->GetControlBar();
        if (bar == nullptr || (bar->GetEnabledAlignment() & alignment) == 0) {
            return {};
        }
    }
    CRect window;
    pDraggedWnd->GetWindowRect(window);
    // The outline keeps the width or height of the dragged window across the edge and runs the
    // full length along it. With an area of 50, 30, 800, 600 and a window 250 wide at the left
    // side it is 50, 30, 300, 600, before the percentage limit may cut it further.
    CRect rect = outer ? m_rectInPlace : m_rectClientAreaBounds;
    switch (alignment) {
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + window.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right - window.Width();
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + window.Height();
        break;
    default:
        rect.top = rect.bottom - window.Height();
        break;
    }
    LimitDockedSizeToMaxPercent(rect, alignment);
    m_pParentWnd->ClientToScreen(rect);
    return rect;
}

BOOL CRXKMDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam) {
    for (CRXKMMiniFrameWnd* mini : std::vector<CRXKMMiniFrameWnd*>(m_lstMiniFrames)) {
        mini->SendMessage(uMessage, wParam, lParam);
    }
    return TRUE;
}

// Bars are shown through ShowControlBar, other windows, such as mini frames, directly with
// nShowCommand. A handle whose window is gone matches neither branch and is dropped. The record is
// cleared afterwards, so a second call does nothing.
void CRXKMDockManager::ShowRemembered(int nShowCommand) {
    for (HWND hwnd : m_lstHiddenWindows) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(wnd)) {
            bar->ShowControlBar(TRUE, TRUE, FALSE);
        } else if (::IsWindow(hwnd)) {
            ::ShowWindow(hwnd, nShowCommand);
        }
    }
    m_lstHiddenWindows.clear();
}

// Acts on a change of mode only; entering preview twice would otherwise replace the record of
// hidden windows with an empty one. While all bars are already put away, the record belongs to
// ShowAllControlBars and is not touched.
void CRXKMDockManager::SetPrintPreviewMode(BOOL bPreview) {
    if (bPreview && !m_bIsPrintPreviewMode && !m_bHideDockingBarsInContainerMode) {
        HideForPreviewOrAll(TRUE);
    } else if (!bPreview && m_bIsPrintPreviewMode && !m_bHideDockingBarsInContainerMode) {
        ShowRemembered(SW_SHOWNOACTIVATE);
    }
    m_bIsPrintPreviewMode = bPreview;
}

// Returns FALSE when the bars are already in the requested state. Floating frames are not hidden
// here, unlike for print preview. The flag changes before the layout runs, because
// AdjustDockingLayout gives hidden dock bars no room while it is set.
BOOL CRXKMDockManager::ShowAllControlBars(BOOL bShow) {
    if (bShow) {
        if (!m_bHideDockingBarsInContainerMode) {
            return FALSE;
        }
        m_bHideDockingBarsInContainerMode = FALSE;
        ShowRemembered(SW_SHOW);
    } else {
        if (m_bHideDockingBarsInContainerMode) {
            return FALSE;
        }
        m_bHideDockingBarsInContainerMode = TRUE;
        HideForPreviewOrAll(FALSE);
    }
    AdjustDockingLayout();
    return TRUE;
}

namespace {

constexpr int kArchiveBuffer = 4096;
const wchar_t* const kLayoutValue = L"DockingCBAndSliders";

CString LayoutKey(LPCWSTR lpszProfileName, UINT uiID) {
    // The id is formatted as a signed number, so 5 gives RXKMDockManager-5 and UINT(-1) gives
    // RXKMDockManager--1. Saving and loading both build the key here and must pass the same
    // profile name and id.
    CString name;
    name.Format(L"RXKMDockManager-%d", static_cast<int>(uiID));
    return RXKMGetRegistryKey(L"RXKMDockManagers", lpszProfileName, name);
}

// Raised for a stream that names what this frame cannot have: the whole load is refused.
void Damaged() {
    // The call throws and does not return, which is why the checks in the load methods need no
    // else branch and may use the tested pointer right after.
    AfxThrowArchiveException(CArchiveException::badIndex);
}

} // namespace

// The bars whose own values SaveState writes and LoadState reads besides the common layout.
// LoadState also uses this set to clear the restored marks after a failed load, so all three steps
// have to cover the same bars. Toolbars are left out.
std::vector<CRXKMControlBar*> CRXKMDockManager::BarsWithOwnState() const {
    std::vector<CRXKMControlBar*> bars;
    for (CRXKMSlider* slider : m_lstAutoHideBars) {
        if (CRXKMDockingControlBar* pane = slider->GetFirstBar()) {
            bars.push_back(pane);
        }
    }
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        auto* controlBar = dynamic_cast<CRXKMControlBar*>(bar);
        if (controlBar != nullptr && !controlBar->IsKindOf(RUNTIME_CLASS(CRXKMBaseToolBar))) {
            bars.push_back(controlBar);
        }
    }
    return bars;
}

BOOL CRXKMDockManager::IsSavedGroup(const CRXKMSlider* pSlider) {
    // A group of panes that all cannot float never moves: the frame makes it the same each run.
    return pSlider != nullptr && pSlider->IsDefault() && pSlider->GetContainerManager() != nullptr &&
           pSlider->GetContainerManager()->CanFloat();
}

// A floating pane also has a slider in its mini frame, but it is stored with that frame, so panes
// in a mini frame do not count here.
BOOL CRXKMDockManager::IsInSavedGroup(const CRXKMDockingControlBar* pBar) {
    return pBar->GetParentMiniFrame() == nullptr && IsSavedGroup(pBar->GetSlider());
}

void CRXKMDockManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreLayout(ar);
        return;
    }
    // Windows of an earlier load that was never applied would stay hidden for good.
    DiscardLoadedLayout();
    // The parts follow one another without marks between them, so the order of reading has to
    // match StoreLayout exactly. A part added on one side only would shift everything after it.
    LoadTabbedBars(ar);
    LoadPanesAndSliders(ar);
    LoadMiniFrames(ar);
    SerializeAutoHideBars(ar);
    // Bytes after the last part are not a layout this program wrote.
    if (ar.GetBytesLeft() != 0) {
        Damaged();
    }
}

void CRXKMDockManager::StoreLayout(CArchive& ar) {
    // A tabbed bar without a tab is no part of a layout.
    for (CRXKMBaseControlBar* bar : std::vector<CRXKMBaseControlBar*>(m_lstControlBars)) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar);
        if (tabbed != nullptr && tabbed->GetTabsNum() == 0 && tabbed->CanFloat()) {
            tabbed->UndockControlBar(TRUE);
        }
    }
    std::vector<CRXKMMiniFrameWnd*> frames;
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        // BeforeSave runs before the count is asked, and frames without bars are then left out, so
        // that loading does not bring back empty floating windows.
        mini->BeforeSave();
        if (mini->GetControlBarCount() > 0) {
            frames.push_back(mini);
        }
    }
    std::vector<CRXKMBaseTabbedBar*> fixedTabbedBars;
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar);
        if (tabbed != nullptr && !tabbed->CanFloat()) {
            fixedTabbedBars.push_back(tabbed);
        }
    }
    ar << static_cast<int>(fixedTabbedBars.size());
    for (CRXKMBaseTabbedBar* tabbed : fixedTabbedBars) {
        ar << tabbed->GetDlgCtrlID();
        tabbed->GetTabWnd()->Serialize(ar);
    }
    // From the tail, so that reading with insertion at the head gives the bar-list order and
    // each group's slider comes before its panes.
    std::vector<CRXKMBaseControlBar*> entries;
    // A list of pane 1, slider A, pane 2, slider B is written as B, 2, A, 1. Reading puts each
    // entry at the head and ends with 1, A, 2, B again, and on the way each pane finds its slider
    // already read.
    for (auto at = m_lstControlBars.rbegin(); at != m_lstControlBars.rend(); ++at) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(*at)) {
            auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pane);
            // A pane that cannot float still belongs to the group it is docked in, when that
            // group is saved: left out, it would stay behind in a group of its own.
            if ((pane->CanFloat() && (tabbed == nullptr || tabbed->GetTabsNum() > 0)) ||
                (!pane->CanFloat() && IsInSavedGroup(pane))) {
                entries.push_back(pane);
            }
        } else if (auto* slider = dynamic_cast<CRXKMSlider*>(*at)) {
            if (IsSavedGroup(slider)) {
                entries.push_back(slider);
            }
        }
    }
    ar << static_cast<int>(entries.size());
    for (CRXKMBaseControlBar* entry : entries) {
        // The kind comes first in each entry, 0 for a slider and 1 for a pane; LoadPanesAndSliders
        // refuses any other.
        if (auto* slider = dynamic_cast<CRXKMSlider*>(entry)) {
            ar << 0;
            slider->Serialize(ar);
            continue;
        }
        ar << 1;
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(entry);
        // A tabbed bar that can float is made anew by the loading run, so it is named by the id of
        // its first tab after a -1. The tab exists, because tabbed bars of this sort without tabs
        // were kept out of the entries above.
        if (tabbed != nullptr && tabbed->CanFloat()) {
            ar << -1 << tabbed->GetTabBar(0)->GetDlgCtrlID();
        } else {
            ar << entry->GetDlgCtrlID();
        }
    }
    ar << static_cast<int>(frames.size());
    for (CRXKMMiniFrameWnd* mini : frames) {
        ar.WriteObject(mini);
    }
    SerializeAutoHideBars(ar);
}

void CRXKMDockManager::LoadTabbedBars(CArchive& ar) {
    int count = 0;
    ar >> count;
    // Each record takes at least its id and the tab window's three numbers.
    constexpr ULONGLONG kRecordBytes = 4 * 4;
    // The count is checked against the bytes left before the loop starts. With 40 bytes left, at
    // most 40 / 16 = 2 records fit and a count of 3 is refused. Dividing the bytes instead of
    // multiplying the count keeps the comparison clear of overflow.
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.GetBytesLeft() / kRecordBytes) {
        Damaged();
    }
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(FindBarById(static_cast<UINT>(id)));
        // These tabbed bars are fixed ones that the frame creates itself, so one that cannot be
        // found means the data belongs to a different frame. Panes are treated more mildly in
        // LoadPanesAndSliders.
        if (tabbed == nullptr) {
            Damaged();
        }
        tabbed->GetTabWnd()->Serialize(ar);
        if (std::find(m_lstLoadedTabbedBars.begin(), m_lstLoadedTabbedBars.end(), tabbed) ==
            m_lstLoadedTabbedBars.end()) {
            m_lstLoadedTabbedBars.push_back(tabbed);
        }
    }
}

void CRXKMDockManager::LoadPanesAndSliders(CArchive& ar) {
    int count = 0;
    ar >> count;
    // Each entry takes at least its kind and one number.
    constexpr ULONGLONG kEntryBytes = 2 * 4;
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.GetBytesLeft() / kEntryBytes) {
        Damaged();
    }
    // The slider read last. Each pane entry after it belongs to that group until the next slider
    // comes.
    CRXKMSlider* group = nullptr;
    for (int i = 0; i < count; ++i) {
        int kind = 0;
        ar >> kind;
        if (kind == 0) {
            auto* slider = new CRXKMSlider(TRUE, m_pParentWnd);
            try {
                slider->Serialize(ar);
            } catch (const CException&) {
                // A slider whose window came goes with it, its tree and what the tree made.
                if (slider->GetSafeHwnd() != nullptr) {
                    slider->DestroyWindow();
                } else {
                    delete slider;
                }
                throw;
            }
            group = slider;
            // From here on DiscardLoadedLayout can find and destroy the slider, so a failure in a
            // later entry does not leave it behind. Until this line the catch block above has that
            // duty.
            m_lstLoadedBars.insert(m_lstLoadedBars.begin(), slider);
            continue;
        }
        if (kind != 1) {
            Damaged();
        }
        int id = 0;
        int tabId = 0;
        ar >> id;
        if (id == -1) {
            ar >> tabId;
        }
        // A pane belongs to the group read before it.
        if (group == nullptr) {
            Damaged();
        }
        CRXKMDockingControlBar* pane = nullptr;
        if (id == -1) {
            CRXKMBarContainerManager* tree = group->GetContainerManager();
            pane = tree != nullptr && tree->GetRoot() != nullptr
                       ? tree->GetRoot()->FindTabbedBarByTabId(tabId)
                       : nullptr;
        } else {
            pane = dynamic_cast<CRXKMDockingControlBar*>(FindBarById(static_cast<UINT>(id)));
        }
        // A pane that this run has not created, or that the data names twice, is skipped and the
        // rest of the layout stays usable. Its id has been read by then, so the next entry starts
        // at the right place.
        if (pane == nullptr || std::find(m_lstLoadedBars.begin(), m_lstLoadedBars.end(), pane) !=
                                   m_lstLoadedBars.end()) {
            continue;
        }
        // The pane keeps just the slider's window handle for now. It stays in its present group
        // until ApplyLoadedDockState moves it, so a failed load can still be dropped without
        // moving the pane.
        pane->SetRestoredSlider(group->GetSafeHwnd());
        m_lstLoadedBars.insert(m_lstLoadedBars.begin(), pane);
    }
}

void CRXKMDockManager::LoadMiniFrames(CArchive& ar) {
    int count = 0;
    ar >> count;
    // Each frame takes at least its class reference and its 36 bytes.
    constexpr ULONGLONG kFrameBytes = 2 + 36;
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.GetBytesLeft() / kFrameBytes) {
        Damaged();
    }
    // ReadObject creates the frames itself and takes no parent argument, so the parent is handed
    // over through a static value. If a read throws, the reset below is not reached;
    // DiscardLoadedLayout clears the value in that case.
    CRXKMMiniFrameWnd::SetLoadParent(m_pParentWnd);
    for (int i = 0; i < count; ++i) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CRXKMMiniFrameWnd));
        auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(object);
        if (mini == nullptr) {
            Damaged();
        }
        // Listed at once, so that an error in a later frame lets DiscardLoadedLayout destroy the
        // ones already created.
        m_lstLoadedMiniFrames.push_back(mini);
    }
    CRXKMMiniFrameWnd::SetLoadParent(nullptr);
}

// Undoes a load that was not applied: loaded frames and sliders are destroyed, panes of the frame
// just forget their slider handle. With empty lists it does next to nothing, so Serialize can call
// it before every load. The handles have to be cleared before the sliders go, or panes would keep
// handles of destroyed windows.
void CRXKMDockManager::DiscardLoadedLayout() {
    CRXKMMiniFrameWnd::SetLoadParent(nullptr);
    for (CRXKMMiniFrameWnd* mini : m_lstLoadedMiniFrames) {
        mini->DestroyWindow();
    }
    m_lstLoadedMiniFrames.clear();
    for (CRXKMBaseControlBar* bar : m_lstLoadedBars) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar)) {
            pane->SetRestoredSlider(nullptr);
        }
    }
    // The sliders go last: their trees hold the tabbed bars the read made.
    for (CRXKMBaseControlBar* bar : m_lstLoadedBars) {
        if (auto* slider = dynamic_cast<CRXKMSlider*>(bar)) {
            CRXKMBarContainerManager* tree = slider->GetContainerManager();
            if (tree != nullptr && tree->GetRoot() != nullptr) {
                tree->GetRoot()->DestroyLoadedTabbedBars();
            }
            slider->DestroyWindow();
        }
    }
    m_lstLoadedBars.clear();
    m_lstLoadedTabbedBars.clear();
}

// Writes the bars' own values first, then the common layout. The result covers the layout only;
// the results of the single bars are not looked at.
BOOL CRXKMDockManager::SaveState(LPCWSTR lpszProfileName, UINT uiID) {
    for (CRXKMControlBar* bar : BarsWithOwnState()) {
        bar->SaveState(lpszProfileName, -1, UINT(-1));
    }
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        mini->SaveState(lpszProfileName, UINT(-1));
    }
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    return reg.CreateKey(LayoutKey(lpszProfileName, uiID)) &&
           reg.Write(kLayoutValue, static_cast<CObject&>(*this));
}

// Reads the stored values and the layout without moving the frame's bars; ApplyLoadedDockState
// does that later. Without a stored layout it returns FALSE, although the bars may have read their
// own values by then.
BOOL CRXKMDockManager::LoadState(LPCWSTR lpszProfileName, UINT uiID) {
    for (CRXKMControlBar* bar : BarsWithOwnState()) {
        bar->LoadState(lpszProfileName, -1, UINT(-1));
    }
    for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
        mini->LoadState(lpszProfileName, UINT(-1));
    }
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!reg.Open(LayoutKey(lpszProfileName, uiID)) || !reg.Read(kLayoutValue, data, bytes)) {
        return FALSE;
    }
    // Takes ownership of the buffer from Read at once, so it is freed on every way out, also when
    // the archive throws.
    std::unique_ptr<BYTE[]> owned(data);
    try {
        // A value of another type was not written by this program.
        if (reg.GetLastValueType() != REG_BINARY) {
            Damaged();
        }
        CMemFile file(owned.get(), bytes);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        // A layout read in part leaves none of its windows behind, and the bars' own values
        // read with it count for nothing: the frame keeps the layout it has.
        DiscardLoadedLayout();
        // Clears the restored marks of the same bars that read their values above, and of the
        // panes in floating groups. ApplyLoadedDockState looks at these marks, and
        // m_bDisableRestoreDockState keeps it from running on this data altogether.
        for (CRXKMControlBar* bar : BarsWithOwnState()) {
            bar->SetStateRestored(FALSE);
        }
        for (CRXKMMiniFrameWnd* mini : m_lstMiniFrames) {
            if (auto* multi = dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini)) {
                for (CRXKMDockingControlBar* pane : multi->GetContainerManager().GetBars()) {
                    pane->SetStateRestored(FALSE);
                }
            } else if (CRXKMBaseControlBar* bar = mini->GetControlBar()) {
                bar->SetStateRestored(FALSE);
            }
        }
        m_bDisableRestoreDockState = TRUE;
        return FALSE;
    }
    m_bDisableRestoreDockState = FALSE;
    return TRUE;
}

void CRXKMDockManager::LeaveAutoHide(CRXKMDockingControlBar* pBar) {
    // Only auto-hidden panes have anything to undo; none can be auto-hidden yet.
    (void)pBar;
}

// Puts into effect what LoadState has read, in a fixed order: note the present places, change
// groups, restore the floating frames, dock the single bars, then place the loaded panes and sort
// them into the bar list. It returns at once after a failed load or when there is nothing to
// place. At the end the loaded lists are emptied, as their windows now belong to the frame.
void CRXKMDockManager::ApplyLoadedDockState() {
    if (m_bDisableRestoreDockState || (m_lstLoadedMiniFrames.empty() && m_lstControlBars.empty() &&
                                       m_lstLoadedBars.empty() && m_lstLoadedTabbedBars.empty())) {
        return;
    }
    m_bRestoringDockState = TRUE;
    // Has to be taken first: the steps below regroup panes and change the list, and where the
    // groups stood before could no longer be seen.
    const std::map<CRXKMDockingControlBar*, LayoutPlace> groupPlaces = SavedGroupPlaces();
    UnsetAutoHideForLoad();
    // The places the panes' own values hold, before leaving their present groups records
    // others over them.
    std::map<CRXKMBaseControlBar*, CRect> places;
    for (CRXKMBaseControlBar* bar : m_lstLoadedBars) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar)) {
            places[pane] = pane->GetRecentDockInfo().m_rectRecentDocked;
        }
    }
    // Each loaded pane joins the group it was read with; its former group lets go of it.
    for (CRXKMBaseControlBar* bar : m_lstLoadedBars) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar)) {
            pane->SetSlider(pane->GetRestoredSlider());
        }
    }
    for (CRXKMMiniFrameWnd* mini : std::vector<CRXKMMiniFrameWnd*>(m_lstLoadedMiniFrames)) {
        // Neither position nor size changes here; SWP_FRAMECHANGED makes Windows calculate the
        // frame's border area again before the contents are restored.
        mini->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_FRAMECHANGED);
        mini->RestoreAfterLoad(this);
    }
    std::vector<CRXKMControlBar*> bars;
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        if (auto* dockBar = dynamic_cast<CRXKMDockBar*>(bar)) {
            bars.insert(bars.end(), dockBar->GetDockedBars().begin(),
                        dockBar->GetDockedBars().end());
            continue;
        }
        auto* controlBar = dynamic_cast<CRXKMControlBar*>(bar);
        // Docked panes stand where their groups' trees put them.
        if (controlBar == nullptr || IsPlacedBySlider(controlBar)) {
            continue;
        }
        if (controlBar->CanFloat()) {
            bars.push_back(controlBar);
        } else if (controlBar->IsStateRestored()) {
            // A fixed bar goes back where it stood, as it was shown.
            const CRect rect = controlBar->GetRecentDockInfo().m_rectRecentDocked;
            controlBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            controlBar->ShowWindow(controlBar->GetRestoredVisibility() ? SW_SHOWNOACTIVATE
                                                                       : SW_HIDE);
        }
    }
    // Two passes are needed. First every restored bar leaves its dock bar, then each takes its
    // stored place. In a single pass a bar would be docked among others still standing where the
    // old layout had them, and would push them or be pushed aside. Tabs stay with their tabbed
    // bar.
    for (CRXKMControlBar* bar : bars) {
        if (bar->IsStateRestored() && !bar->IsTabbed()) {
            bar->FloatControlBar(bar->GetRecentDockInfo().m_rectRecentFloatingRect,
                                 RXKM_DOCK_METHOD_PROGRAM, false);
        }
    }
    for (CRXKMControlBar* bar : bars) {
        if (bar->IsStateRestored()) {
            bar->RestoreLoadedPosition(this);
            bar->UpdateLayoutRect();
        }
    }
    PlaceLoadedBars(places);
    // The loaded panes may already be in the list from before. They are taken out so that
    // InsertLoadedBars lists each of them once, in the order of the stored layout.
    for (CRXKMBaseControlBar* bar : m_lstLoadedBars) {
        m_lstControlBars.erase(std::remove(m_lstControlBars.begin(), m_lstControlBars.end(), bar),
                               m_lstControlBars.end());
    }
    InsertLoadedBars(groupPlaces);
    AdjustDockingLayout();
    ApplyAutoHideBars();
    for (CRXKMBaseTabbedBar* tabbed : m_lstLoadedTabbedBars) {
        tabbed->GetTabWnd()->ApplyRestoredTabInfo(TRUE);
        tabbed->RecalcLayout();
    }
    RemoveEmptyGroups();
    RecalcLayout();
    m_lstLoadedBars.clear();
    m_lstLoadedMiniFrames.clear();
    m_lstLoadedTabbedBars.clear();
    m_bRestoringDockState = FALSE;
}

// Tells for each pane in a saved group which bar outside such groups stood last before the group.
// In a list of dock bar D, pane 1, slider A, caption C, pane 2, slider B, pane 1 follows D and
// pane 2 follows C. Groups with nothing before them get kHead.
std::map<CRXKMDockingControlBar*, CRXKMDockManager::LayoutPlace>
CRXKMDockManager::SavedGroupPlaces() const {
    std::map<CRXKMDockingControlBar*, LayoutPlace> places;
    LayoutPlace follows{LayoutPlace::kHead, nullptr, nullptr};
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        auto* slider = dynamic_cast<CRXKMSlider*>(bar);
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar);
        if (IsSavedGroup(slider)) {
            for (CRXKMDockingControlBar* member : slider->GetContainerManager()->GetBars()) {
                places.emplace(member, follows);
            }
        } else if (pane == nullptr || !IsInSavedGroup(pane)) {
            // The window handle is kept beside the pointer, since a new object may later get the
            // address of a deleted one. InsertLoadedBars accepts the place only when both agree.
            follows = {LayoutPlace::kAfter, bar, bar->GetSafeHwnd()};
        }
    }
    return places;
}

void CRXKMDockManager::InsertLoadedBars(
    const std::map<CRXKMDockingControlBar*, LayoutPlace>& groupPlaces) {
    // The stream keeps the order of the groups only. A loaded group goes where the frame's
    // group of one of its panes stood among the other bars, so that a bar added after the
    // groups (a caption bar over the middle, say) stays among them; groups before the first
    // such group go before it, groups after the last one (docked later, so at the tail then)
    // to the tail.
    struct Unit {
        std::vector<CRXKMBaseControlBar*> bars;
        LayoutPlace place{LayoutPlace::kTail, nullptr, nullptr};
        bool known = false;
    };
    std::vector<Unit> units(1);
    for (CRXKMBaseControlBar* element : m_lstLoadedBars) {
        Unit& unit = units.back();
        unit.bars.push_back(element);
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(element);
        const auto known = pane != nullptr ? groupPlaces.find(pane) : groupPlaces.end();
        // The first pane of the group with a known place decides for the whole group; the places
        // of later ones are ignored.
        if (!unit.known && known != groupPlaces.end()) {
            unit.place = known->second;
            unit.known = true;
        }
        // Each group's panes come before its slider.
        if (dynamic_cast<CRXKMSlider*>(element) != nullptr) {
            units.emplace_back();
        }
    }
    const auto firstKnown =
        std::find_if(units.begin(), units.end(), [](const Unit& unit) { return unit.known; });
    const auto lastKnown =
        std::find_if(units.rbegin(), units.rend(), [](const Unit& unit) { return unit.known; });
    size_t next = 0;
    for (auto unit = units.begin(); unit != units.end(); ++unit) {
        LayoutPlace place = unit->place;
        // Take units U1 to U4 where U2 and U4 are known. U1 gets the place of U2 and lands before
        // it, U3 goes directly behind U2, and a unit after U4 would keep kTail. When no unit is
        // known, all of them go to the tail in their order.
        if (!unit->known && firstKnown != units.end()) {
            if (unit < firstKnown) {
                place = firstKnown->place;
            } else if (unit < lastKnown.base()) {
                place.kind = LayoutPlace::kAfterPrevious;
            }
        }
        size_t at = m_lstControlBars.size();
        if (place.kind == LayoutPlace::kHead || place.kind == LayoutPlace::kAfterPrevious) {
            at = next;
        } else if (place.kind == LayoutPlace::kAfter) {
            // The bar it followed may have gone with its group meanwhile.
            const auto found = std::find(m_lstControlBars.begin(), m_lstControlBars.end(),
                                         place.bar);
            if (found != m_lstControlBars.end() && (*found)->GetSafeHwnd() == place.hwnd) {
                at = static_cast<size_t>(found - m_lstControlBars.begin()) + 1;
            }
        }
        // Keeps the stored order when several units name the same bar. With D, C, S in the list
        // and two units to follow C, the first, of three bars, goes in at index 2 and sets next to
        // 5; the second again computes 2 and is raised to 5, so it comes behind the first.
        at = std::max(at, next);
        m_lstControlBars.insert(m_lstControlBars.begin() + static_cast<std::ptrdiff_t>(at),
                                unit->bars.begin(), unit->bars.end());
        for (CRXKMBaseControlBar* bar : unit->bars) {
            bar->SetOwningFrame(m_pParentWnd);
        }
        next = at + unit->bars.size();
    }
}

// Makes each loaded pane a visible child of the frame at its stored place, released from any
// tabbed bar or mini frame that held it. Sliders are merely given the frame as parent. The map has
// to hold every loaded pane, since at() throws for a missing one; ApplyLoadedDockState fills it
// from the same list.
void CRXKMDockManager::PlaceLoadedBars(const std::map<CRXKMBaseControlBar*, CRect>& places) {
    for (CRXKMBaseControlBar* element : m_lstLoadedBars) {
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(element);
        if (pane != nullptr) {
            if (CRXKMBaseTabbedBar* holder = pane->GetParentTabbedBar()) {
                // The pane becomes a child of the frame before the tabbed bar lets it go. It is
                // then shown, as a pane behind another tab is hidden.
                pane->SetParent(m_pParentWnd);
                holder->RemoveTabBar(pane);
                pane->ShowWindow(SW_SHOWNOACTIVATE);
            }
            LeaveAutoHide(pane);
            if (CRXKMMiniFrameWnd* mini = pane->GetParentMiniFrame()) {
                mini->RemoveControlBar(pane, FALSE, FALSE);
            }
        }
        // The former parent is kept because OnAfterReparent needs it after the change.
        CWnd* old = element->GetParent();
        if (old != m_pParentWnd) {
            element->SetParent(m_pParentWnd);
        }
        if (pane == nullptr) {
            continue;
        }
        pane->SetBarStyle(pane->GetBarStyle() & ~CBRS_FLOATING);
        pane->OnAfterReparent(old);
        pane->ShowCaption(TRUE);
        const CRect rect = places.at(pane);
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (pane->GetDlgCtrlID() == -1) {
            // A tabbed bar the read made: its record in the stream says how it was shown.
            pane->ShowWindow(pane->GetRestoredVisibility() ? SW_SHOWNOACTIVATE : SW_HIDE);
        } else {
            ShowAsRestored(pane);
        }
        // A pane takes the side of its group, which may differ from the one it had before loading.
        // The tabs follow after that, so they join a tabbed bar that already stands in its place.
        if (CRXKMSlider* slider = pane->GetSlider()) {
            pane->SetAlignment(slider->GetCurrentAlignment());
            if (auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pane)) {
                RestoreTabsOf(tabbed);
            }
        }
    }
    // Placing one pane may re-lay its group out before the others stand where they stood:
    // every pane takes its place once more, and the groups read their shares from them.
    for (CRXKMBaseControlBar* element : m_lstLoadedBars) {
        if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(element)) {
            const CRect rect = places.at(pane);
            pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Has to come last: the shares are read from the panes' places, and after the second pass all
    // of them are where the stored layout had them.
    for (CRXKMBaseControlBar* element : m_lstLoadedBars) {
        auto* slider = dynamic_cast<CRXKMSlider*>(element);
        if (slider != nullptr && slider->GetContainerManager() != nullptr &&
            slider->GetContainerManager()->GetRoot() != nullptr) {
            slider->GetContainerManager()->GetRoot()->StoreShares();
        }
    }
}

// Brings back the tabs of a tabbed bar from the ids that the node of its group has kept. A bar
// that no longer exists or is a tab there already is skipped. A bar in another tabbed bar is taken
// out of that one first, with the frame as parent in between.
void CRXKMDockManager::RestoreTabsOf(CRXKMBaseTabbedBar* pTabbedBar) {
    CRXKMSlider* slider = pTabbedBar->GetSlider();
    BOOL left = TRUE;
    CRXKMBarContainer* node =
        slider != nullptr ? slider->FindContainerOfBar(pTabbedBar, left) : nullptr;
    if (node == nullptr) {
        return;
    }
    // The ids are copied, since attaching a bar may change the node's own list during the loop.
    for (int id : std::vector<int>(node->GetPendingTabIds(left))) {
        auto* bar = dynamic_cast<CRXKMDockingControlBar*>(FindBarById(static_cast<UINT>(id)));
        if (bar == nullptr || bar == pTabbedBar || bar->GetParentTabbedBar() == pTabbedBar) {
            continue;
        }
        if (CRXKMBaseTabbedBar* holder = bar->GetParentTabbedBar()) {
            bar->SetParent(m_pParentWnd);
            holder->RemoveTabBar(bar);
        }
        LeaveAutoHide(bar);
        CRXKMDockingControlBar* joined = nullptr;
        bar->AttachToTabbedBar(pTabbedBar, RXKM_DOCK_METHOD_PROGRAM, FALSE, joined);
    }
    // Names, order and the like can be applied only when the tabs are present, so this waits until
    // the loop is done. A tabbed bar that stayed empty is left for RemoveEmptyGroups.
    if (pTabbedBar->GetTabsNum() > 0) {
        pTabbedBar->GetTabWnd()->ApplyRestoredTabInfo(FALSE);
        pTabbedBar->RecalcLayout();
    }
}

// Clears away the default sliders and tabbed bars that have lost their last pane or tab through
// the regrouping. Fixed tabbed bars stay even when empty.
void CRXKMDockManager::RemoveEmptyGroups() {
    const std::vector<CRXKMBaseControlBar*> bars = m_lstControlBars;
    for (auto at = bars.rbegin(); at != bars.rend(); ++at) {
        CRXKMBaseControlBar* bar = *at;
        // Removing one entry can take others with it, so each pointer of the copy is looked up in
        // the live list before it is used. An entry that has gone may already be deleted.
        if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), bar) ==
            m_lstControlBars.end()) {
            continue;
        }
        if (auto* slider = dynamic_cast<CRXKMSlider*>(bar)) {
            CRXKMBarContainerManager* tree = slider->GetContainerManager();
            if (slider->IsDefault() && tree != nullptr && tree->GetBars().empty()) {
                RemoveControlBar(slider);
                slider->DestroyWindow();
            }
        } else if (auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar)) {
            if (tabbed->GetTabsNum() == 0 && tabbed->CanFloat()) {
                tabbed->UndockControlBar(TRUE);
                RemoveControlBar(tabbed);
                tabbed->DestroyWindow();
            }
        }
    }
}
