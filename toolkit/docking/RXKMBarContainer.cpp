/*
 * Implements one node of the binary tree that splits a dock area among panes. Each side of a node
 * can hold a pane and a child node, with a slider between the sides. Rectangles and minimum sizes
 * are gathered from the leaves up; ResizeContainer hands space down through MoveSide and records
 * the split as shares in percent. RemoveControlBar and AddRecentBar take panes out and back, and
 * TryCollapse folds up nodes no longer needed. Reading a stream builds the nodes first; panes are
 * attached by id afterwards. A node owns its child nodes but not its panes.
 */
#include "toolkit/docking/RXKMBarContainer.h"

#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMSlider.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"

#include <algorithm>
#include <cmath>

namespace {

// Tests the window's own WS_VISIBLE style, so a pane still counts as visible while a parent window
// is hidden.
BOOL IsVisibleWindow(const CWnd* pWnd) {
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE);
}

// Measures across the slider: a horizontal slider divides the height, a vertical one the width.
int Extent(const CRect& rect, BOOL bHorz) {
    return bHorz ? rect.Height() : rect.Width();
}

// A stored share of 100 or 0 says nothing about a split.
int UsableShare(int nShare) {
    return nShare >= 100 || nShare <= 0 ? 50 : nShare;
}

} // namespace

// m_handle is a shared cell with this node's address. Whoever keeps a copy can tell whether the
// node still exists without keeping it alive.
CRXKMBarContainer::CRXKMBarContainer(CRXKMBarContainerManager* pManager,
                                     CRXKMDockingControlBar* pLeftBar,
                                     CRXKMDockingControlBar* pRightBar, CRXKMSlider* pSlider)
    : m_pBarLeftTop(pLeftBar), m_pBarRightBottom(pRightBar), m_pSlider(pSlider),
      m_pContainerManager(pManager), m_handle(std::make_shared<CRXKMBarContainer*>(this)) {}

CRXKMBarContainer::~CRXKMBarContainer() {
    // Records that still name the node read it as gone from now on.
    *m_handle = nullptr;
    // Deletes the whole subtree. Code that wants to keep a child must clear the pointer first, as
    // TryCollapse does.
    delete m_pLeftContainer;
    delete m_pRightContainer;
    // The default slider is not the node's to destroy; TryCollapse leaves that to the manager.
    if (m_pSlider != nullptr && !m_pSlider->IsDefault()) {
        CRXKMSlider* slider = m_pSlider;
        m_pSlider = nullptr;
        if (m_pContainerManager != nullptr) {
            // Only the list: the tree around this node may be going too.
            m_pContainerManager->ForgetSlider(slider);
        }
        if (slider->GetSafeHwnd() != nullptr) {
            slider->DestroyWindow();
        }
    }
}

// ---- Structure

void CRXKMBarContainer::SetBar(CRXKMDockingControlBar* pBar, BOOL bLeft) {
    (bLeft ? m_pBarLeftTop : m_pBarRightBottom) = pBar;
}

// A child that was on this side before is neither deleted nor told that it lost its parent; the
// caller has to deal with it.
void CRXKMBarContainer::SetChild(CRXKMBarContainer* pContainer, BOOL bLeft) {
    (bLeft ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer != nullptr) {
        pContainer->m_pParentContainer = this;
    }
}

// Every node stores the manager itself, so a subtree that changes hands must be updated down to
// its leaves.
void CRXKMBarContainer::SetManagerOfSubtree(CRXKMBarContainerManager* pManager) {
    m_pContainerManager = pManager;
    for (CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
        if (child != nullptr) {
            child->SetManagerOfSubtree(pManager);
        }
    }
}

// Searches the node before its children, and the left child before the right. The criterion is
// used directly as an index, so the enum's order must match the array. A null key matches the
// first node whose slot is empty.
CRXKMBarContainer* CRXKMBarContainer::Find(const void* pKey, BC_FIND_CRITERIA findCriteria) {
    // In the order of the criteria: left pane, right pane, slider, the node itself.
    const void* const own[] = {m_pBarLeftTop, m_pBarRightBottom, m_pSlider, this};
    if (own[findCriteria] == pKey) {
        return this;
    }
    for (CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
        if (child != nullptr) {
            if (CRXKMBarContainer* found = child->Find(pKey, findCriteria)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The slider does not count, nor do child nodes that hold no pane at any depth.
BOOL CRXKMBarContainer::IsEmpty() const {
    return m_pBarLeftTop == nullptr && m_pBarRightBottom == nullptr &&
           (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
           (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

BOOL CRXKMBarContainer::IsAnyBarVisible() const {
    return IsVisibleWindow(m_pBarLeftTop) || IsVisibleWindow(m_pBarRightBottom) ||
           (m_pLeftContainer != nullptr && m_pLeftContainer->IsAnyBarVisible()) ||
           (m_pRightContainer != nullptr && m_pRightContainer->IsAnyBarVisible());
}

// A child node that exists but holds no pane leaves its side empty. With bVisibleOnly, hidden
// panes count as absent too.
BOOL CRXKMBarContainer::IsSideEmpty(BOOL bLeft, BOOL bVisibleOnly) const {
    const CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    const CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer;
    const BOOL paneAbsent = bar == nullptr || (bVisibleOnly && !IsVisibleWindow(bar));
    const BOOL childAbsent =
        child == nullptr || child->IsEmpty() || (bVisibleOnly && !child->IsAnyBarVisible());
    return paneAbsent && childAbsent;
}

// Without a slider to ask, the node falls back on the direction it keeps itself.
BOOL CRXKMBarContainer::IsHorizontal() const {
    return m_pSlider != nullptr ? m_pSlider->IsHorizontal() : m_bIsHorizontal;
}

// Puts this node where one of its own panes stands in pRoot's tree. If the root holds A and B and
// this node holds B and C, then with bLeft TRUE the root's right side becomes this node, giving A
// beside (B, C). FALSE means the pane was not found, or was found first in this node, and the tree
// is unchanged.
BOOL CRXKMBarContainer::ReplaceSideWithContainer(CRXKMBarContainer* pRoot, BOOL bLeft) {
    CRXKMDockingControlBar* taken = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    CRXKMBarContainer* holder = pRoot->Find(taken, BC_FIND_BY_LEFT_BAR);
    BOOL holderLeft = TRUE;
    if (holder == nullptr) {
        holder = pRoot->Find(taken, BC_FIND_BY_RIGHT_BAR);
        holderLeft = FALSE;
    }
    if (holder == nullptr || holder == this) {
        return FALSE;
    }
    holder->SetBar(nullptr, holderLeft);
    holder->SetChild(this, holderLeft);
    return TRUE;
}

int CRXKMBarContainer::Release() {
    --m_nRefCount;
    // The count is copied because TryCollapse may delete this node. After a result of 0 or less
    // the caller must not use the node again.
    const int count = m_nRefCount;
    if (count <= 0) {
        TryCollapse();
    }
    return count;
}

// Folds the node away when nothing refers to it and at most one pane or child is left; that
// remaining part moves to the node's place in the parent.
void CRXKMBarContainer::TryCollapse() {
    const int parts = (m_pBarLeftTop != nullptr) + (m_pBarRightBottom != nullptr) +
                      (m_pLeftContainer != nullptr) + (m_pRightContainer != nullptr);
    if (parts > 1 || m_nRefCount > 0) {
        return;
    }
    CRXKMBarContainer* parent = m_pParentContainer;
    // The root, its direct children and nodes on the default slider stay, even when empty.
    if (parent == nullptr || parent->m_pParentContainer == nullptr ||
        (m_pSlider != nullptr && m_pSlider->IsDefault())) {
        if (m_pContainerManager != nullptr) {
            m_pContainerManager->DestroyDefaultSliderIfUnused();
        }
        return;
    }
    // For a parent holding A and this node, with B alone left in here, the parent ends up holding
    // A and B.
    const BOOL left = parent->m_pLeftContainer == this;
    (left ? parent->m_pLeftContainer : parent->m_pRightContainer) = nullptr;
    if (m_pBarLeftTop != nullptr || m_pBarRightBottom != nullptr) {
        parent->SetBar(m_pBarLeftTop != nullptr ? m_pBarLeftTop : m_pBarRightBottom, left);
    } else if (CRXKMBarContainer* child =
                   m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer) {
        parent->SetChild(child, left);
    }
    // The remaining part belongs to the parent now. Without clearing the pointers the destructor
    // would delete a child just handed over.
    m_pBarLeftTop = m_pBarRightBottom = nullptr;
    m_pLeftContainer = m_pRightContainer = nullptr;
    delete this;
}

// Works from the leaves up, so a child has folded its own children before this node counts its
// parts. A child may delete itself here and change this node's pointers, and TryCollapse comes
// last because it may delete this node.
void CRXKMBarContainer::Prune() {
    if (m_pLeftContainer != nullptr) {
        m_pLeftContainer->Prune();
    }
    if (m_pRightContainer != nullptr) {
        m_pRightContainer->Prune();
    }
    TryCollapse();
}

int CRXKMBarContainer::CountNodes() const {
    return 1 + (m_pLeftContainer != nullptr ? m_pLeftContainer->CountNodes() : 0) +
           (m_pRightContainer != nullptr ? m_pRightContainer->CountNodes() : 0);
}

int CRXKMBarContainer::SumRefCounts() const {
    return m_nRefCount + (m_pLeftContainer != nullptr ? m_pLeftContainer->SumRefCounts() : 0) +
           (m_pRightContainer != nullptr ? m_pRightContainer->SumRefCounts() : 0);
}

// ---- Rectangles

BOOL CRXKMBarContainer::CountsPane(const CRXKMDockingControlBar* pBar,
                                   BOOL bIgnoreVisibility) const {
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
           (bIgnoreVisibility || IsVisibleWindow(pBar));
}

// The rectangle is in screen coordinates and joins the side's pane with its child node.
CRect CRXKMBarContainer::SideRect(BOOL bLeft, BOOL bIgnoreVisibility) const {
    CRect result;
    CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    if (CountsPane(bar, bIgnoreVisibility)) {
        bar->GetWindowRect(result);
        // A pane that has no size yet is counted with its minimum size, so that it does not drop
        // out of the measurement.
        if (result.IsRectEmpty()) {
            const CSize minimum = bar->GetMinSize();
            result = CRect(result.TopLeft(), minimum);
        }
    }
    const CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer;
    if (child != nullptr && (bIgnoreVisibility || child->IsAnyBarVisible())) {
        CRect childRect;
        child->GetWindowRect(childRect, bIgnoreVisibility);
        if (result.IsRectEmpty()) {
            result = childRect;
        } else if (!childRect.IsRectEmpty()) {
            result.UnionRect(result, childRect);
        }
    }
    return result;
}

void CRXKMBarContainer::GetWindowRect(CRect& rect, BOOL bIgnoreVisibility) const {
    const CRect left = SideRect(TRUE, bIgnoreVisibility);
    const CRect right = SideRect(FALSE, bIgnoreVisibility);
    // An empty side is left out, so the result does not stretch to its position. If both are
    // empty, the result is empty.
    if (left.IsRectEmpty()) {
        rect = right;
    } else if (right.IsRectEmpty()) {
        rect = left;
    } else {
        rect.UnionRect(left, right);
    }
}

// A pane and a child node on the same side are given the same rectangle by MoveSide, so the larger
// minimum on each axis is enough for both.
CSize CRXKMBarContainer::SideMinSize(BOOL bLeft) const {
    CSize size(0, 0);
    CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    if (CountsPane(bar, FALSE)) {
        size = bar->GetMinSize();
    }
    const CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer;
    if (child != nullptr && child->IsAnyBarVisible()) {
        CSize childSize;
        child->GetMinSize(childSize);
        size.cx = std::max(size.cx, childSize.cx);
        size.cy = std::max(size.cy, childSize.cy);
    }
    return size;
}

void CRXKMBarContainer::GetLeftMinSize(CSize& size) const {
    size = SideMinSize(TRUE);
}

void CRXKMBarContainer::GetRightMinSize(CSize& size) const {
    size = SideMinSize(FALSE);
}

void CRXKMBarContainer::GetMinSize(CSize& size) const {
    CSize left;
    CSize right;
    GetLeftMinSize(left);
    GetRightMinSize(right);
    // With a horizontal slider 4 thick, sides of at least 100x50 and 80x40 need 100 x (4 + 50 +
    // 40) = 100x94. With no visible slider the sides are not added up, and the result is 100x50.
    if (IsVisibleWindow(m_pSlider)) {
        const int thickness = m_pSlider->GetWidth();
        if (IsHorizontal()) {
            size = CSize(std::max(left.cx, right.cx), thickness + left.cy + right.cy);
        } else {
            size = CSize(thickness + left.cx + right.cx, std::max(left.cy, right.cy));
        }
        return;
    }
    size = CSize(std::max(left.cx, right.cx), std::max(left.cy, right.cy));
}

// ---- Layout

int CRXKMBarContainer::SideStoredShare(BOOL bLeft) const {
    // The pane's share goes before the child node's; an empty side counts as half.
    if (CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
        return UsableShare(bar->GetStoredShare());
    }
    if (CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer) {
        return UsableShare(child->m_nShare);
    }
    return 50;
}

// Expects the rectangle in the dock site's client coordinates. A negative nShare leaves the stored
// share as it is, for moves that should not change the remembered split.
void CRXKMBarContainer::MoveSide(BOOL bLeft, const CRect& rect, HDWP& hdwp, BOOL bRedraw,
                                 int nShare) {
    if (CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
        if (nShare >= 0) {
            bar->SetStoredShare(nShare);
        }
        // Adding a window to a deferred batch can yield a new handle, so the returned one must
        // replace hdwp for later calls.
        hdwp = bar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | (bRedraw ? 0 : SWP_NOREDRAW),
                                    hdwp);
    }
    if (CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer) {
        if (nShare >= 0) {
            child->m_nShare = nShare;
        }
        child->ResizeContainer(rect, hdwp, bRedraw);
    }
}

// The total is the extent of both sides joined. Sides at 0..100 and 104..200 give 200, more than
// 100 + 96, because the slider's gap is included. Sides that overlap give a total smaller than
// their sum, which is how callers notice a pane that has come back.
CRXKMBarContainer::SideExtents CRXKMBarContainer::MeasureSides() const {
    const BOOL horz = IsHorizontal();
    CRect whole;
    GetWindowRect(whole);
    return {Extent(whole, horz), Extent(SideRect(TRUE, FALSE), horz),
            Extent(SideRect(FALSE, FALSE), horz)};
}

// Fits the node into rect, keeping the present split as far as it can be measured. Minimum sizes
// do not limit the result here; OnSliderMoved applies them.
void CRXKMBarContainer::ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw) {
    const BOOL leftEmpty = IsSideEmpty(TRUE, TRUE);
    const BOOL rightEmpty = IsSideEmpty(FALSE, TRUE);
    if (leftEmpty && rightEmpty) {
        return;
    }
    // The one visible side takes everything. Its stored share stays as it was, so the split can be
    // restored when the other side returns.
    if (leftEmpty || rightEmpty) {
        MoveSide(rightEmpty, rect, hdwp, bRedraw, -1);
        return;
    }
    const BOOL horz = IsHorizontal();
    const SideExtents now = MeasureSides();
    const int total = now.total;
    const int leftNow = now.left;
    const int rightNow = now.right;
    int leftExtent = leftNow;
    int storedShare = -1;
    // The sides overlap or one has no extent, so their sizes do not tell the split. The side that
    // fills the total was alone, and the other side's stored share decides: if the left fills 200
    // and the right has 30 stored, leftExtent is 200 - 60 = 140 and storedShare 70.
    if (total < leftNow + rightNow || leftNow == 0 || rightNow == 0) {
        if (leftNow >= total) {
            const int share = SideStoredShare(FALSE);
            leftExtent = total - total * share / 100;
            storedShare = 100 - share;
        } else if (rightNow >= total) {
            storedShare = SideStoredShare(TRUE);
            leftExtent = total * storedShare / 100;
        } else if (horz) {
            storedShare = 50;
        }
    }
    double p = 0;
    if (total > 0) {
        p = 100.0 * leftExtent / total;
    } else {
        // Nothing to measure yet: the side's own stored share says how to split.
        p = storedShare >= 0 ? storedShare : SideStoredShare(TRUE);
    }
    // A share of 0 or 100 would give one side all of any change and be stored as the split, so
    // half takes its place.
    if (p == 100.0 || p == 0.0) {
        p = 50;
    }
    const int newTotal = Extent(rect, horz);
    const int change = newTotal - total;
    int newLeft = total > 0 ? leftExtent : 0;
    // Where a size was measured, just the change is divided. With a total of 200, a left side of
    // 140 and p = 70, growing to 300 gives 140 + 70 = 210 and shrinking to 100 gives 140 - 70 =
    // 70. With no change the left side keeps its exact pixels. With nothing measured, the whole
    // new extent is split by p.
    if (total == 0) {
        newLeft = static_cast<int>(std::trunc(p * newTotal / 100));
    } else if (change > 0) {
        newLeft += static_cast<int>(std::trunc(p * change / 100));
    } else if (change < 0) {
        newLeft -= static_cast<int>(std::trunc(p * -change / 100));
    } else if (storedShare >= 0) {
        p = storedShare;
    }
    const int thickness = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
    // Leaves room for the slider. The inner max keeps the upper bound from falling below 0 when
    // the area is thinner than the slider, as std::clamp requires.
    newLeft = std::clamp(newLeft, 0, std::max(0, newTotal - thickness));
    CRect leftPart = rect;
    CRect sliderPart = rect;
    CRect rightPart = rect;
    if (horz) {
        leftPart.bottom = rect.top + newLeft;
        // The slider starts where the left part ends and the right part where the slider ends, so
        // the three neither overlap nor leave a gap.
        sliderPart.top = leftPart.bottom;
        sliderPart.bottom = sliderPart.top + thickness;
        rightPart.top = sliderPart.bottom;
    } else {
        leftPart.right = rect.left + newLeft;
        sliderPart.left = leftPart.right;
        sliderPart.right = sliderPart.left + thickness;
        rightPart.left = sliderPart.right;
    }
    // The right side gets the complement, so the two stored shares add up to 100 despite the cut:
    // 33.3 is stored as 33 and 67.
    const int share = static_cast<int>(std::trunc(p));
    MoveSide(TRUE, leftPart, hdwp, bRedraw, share);
    MoveSide(FALSE, rightPart, hdwp, bRedraw, 100 - share);
    if (IsVisibleWindow(m_pSlider)) {
        hdwp =
            m_pSlider->SetBarWindowPos(nullptr, sliderPart.left, sliderPart.top, sliderPart.Width(),
                                       sliderPart.Height(), SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    }
}

// Records the split now on screen as stored shares, down the tree, without moving a window.
void CRXKMBarContainer::StoreShares() {
    const BOOL leftEmpty = IsSideEmpty(TRUE, TRUE);
    const BOOL rightEmpty = IsSideEmpty(FALSE, TRUE);
    auto give = [this](BOOL bLeft, int nShare) {
        if (CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
            bar->SetStoredShare(nShare);
        }
        if (CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer) {
            child->m_nShare = nShare;
            child->StoreShares();
        }
    };
    if (leftEmpty && rightEmpty) {
        return;
    }
    if (leftEmpty || rightEmpty) {
        // A side standing alone is given 100, which UsableShare later reads as no known split and
        // turns into 50.
        give(!leftEmpty, 100);
        return;
    }
    const BOOL horz = IsHorizontal();
    const SideExtents now = MeasureSides();
    const int total = now.total;
    const int leftNow = now.left;
    const int rightNow = now.right;
    double share = total > 0 ? 100.0 * leftNow / total : 50;
    // For overlapping sides the sizes say nothing, so the share stored on the side that came back
    // is used. It is taken as it stands, without the replacement of 0 and 100 that ResizeContainer
    // makes.
    if (leftNow + rightNow > total) {
        auto raw = [this](BOOL bLeft) {
            if (CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
                return bar->GetStoredShare();
            }
            if (CRXKMBarContainer* child = bLeft ? m_pLeftContainer : m_pRightContainer) {
                return child->m_nShare;
            }
            return 50;
        };
        if (leftNow >= total) {
            share = 100 - raw(FALSE);
        } else if (rightNow >= total) {
            share = raw(TRUE);
        } else if (horz) {
            share = 50;
        }
    }
    const int left = static_cast<int>(std::trunc(share));
    give(TRUE, left);
    give(FALSE, 100 - left);
}

void CRXKMBarContainer::UpdateSliderVisibility() {
    if (m_pLeftContainer != nullptr) {
        m_pLeftContainer->UpdateSliderVisibility();
    }
    if (m_pRightContainer != nullptr) {
        m_pRightContainer->UpdateSliderVisibility();
    }
    // The default slider's visibility is not decided here.
    if (m_pSlider == nullptr || m_pSlider->IsDefault() || m_pSlider->GetSafeHwnd() == nullptr) {
        return;
    }
    // A slider makes sense just between two sides that both show something. SW_SHOWNOACTIVATE
    // brings it back without taking the activation from the current window.
    const BOOL show = !IsSideEmpty(TRUE, TRUE) && !IsSideEmpty(FALSE, TRUE);
    m_pSlider->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Moves the facing edges of both sides by nOffset, which is negative towards the left or top, and
// holds each side at its minimum size.
int CRXKMBarContainer::OnSliderMoved(int nOffset, HDWP& hdwp) {
    const BOOL horz = IsHorizontal();
    CRect left = SideRect(TRUE, FALSE);
    CRect right = SideRect(FALSE, FALSE);
    CSize leftMin;
    CSize rightMin;
    GetLeftMinSize(leftMin);
    GetRightMinSize(rightMin);
    if (horz) {
        // With the left side at 0..100, a minimum of 50 and an offset of -80, the edge stops at
        // max(20, 50) = 50.
        left.bottom = std::max(left.bottom + nOffset, left.top + leftMin.cy);
        right.top = std::min(right.top + nOffset, right.bottom - rightMin.cy);
    } else {
        left.right = std::max(left.right + nOffset, left.left + leftMin.cx);
        right.left = std::min(right.left + nOffset, right.right - rightMin.cx);
    }
    // The sides were measured in screen coordinates, while child windows are placed relative to
    // the dock site.
    CWnd* site = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
    if (site != nullptr) {
        site->ScreenToClient(left);
        site->ScreenToClient(right);
    }
    // The shares are left alone; StoreShares can take them from the new sizes.
    MoveSide(TRUE, left, hdwp, TRUE, -1);
    MoveSide(FALSE, right, hdwp, TRUE, -1);
    return nOffset;
}

// ---- Panes coming and going

BOOL CRXKMBarContainer::OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow) {
    // Nothing is moved for a pane being shown; ResizeContainer makes room for it.
    if (bShow) {
        return TRUE;
    }
    CRect whole;
    // Hidden panes are included, so the area of the pane being hidden counts whether or not it is
    // already invisible.
    GetWindowRect(whole, TRUE);
    if (CWnd* site =
            m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr) {
        site->ScreenToClient(whole);
    }
    HDWP hdwp = nullptr;
    // A pane that is not on the left is taken to be on the right. The opposite pane goes before a
    // child node when the space is handed over.
    CRXKMDockingControlBar* other = pBar == m_pBarLeftTop ? m_pBarRightBottom : m_pBarLeftTop;
    if (other != nullptr) {
        other->SetBarWindowPos(nullptr, whole.left, whole.top, whole.Width(), whole.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (CRXKMBarContainer* child =
                   m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer) {
        child->ResizeContainer(whole, hdwp, TRUE);
    }
    return TRUE;
}

// Returns the node that held the pane, or null if the tree does not have it. The node stays in the
// tree even if it is now empty; folding it away is left to Release or Prune.
CRXKMBarContainer* CRXKMBarContainer::RemoveControlBarFromTree(CRXKMDockingControlBar* pBar) {
    BOOL left = TRUE;
    CRXKMBarContainer* holder = Find(pBar, BC_FIND_BY_LEFT_BAR);
    if (holder == nullptr) {
        holder = Find(pBar, BC_FIND_BY_RIGHT_BAR);
        left = FALSE;
    }
    if (holder != nullptr) {
        holder->RemoveControlBar(pBar, left);
    }
    return holder;
}

void CRXKMBarContainer::RemoveControlBar(CRXKMDockingControlBar* pBar, BOOL bLeft) {
    if ((bLeft ? m_pBarLeftTop : m_pBarRightBottom) != pBar) {
        return;
    }
    // A node without a slider has no split to keep, so both sides are cleared and nothing is
    // moved.
    if (m_pSlider == nullptr) {
        m_pBarLeftTop = m_pBarRightBottom = nullptr;
        return;
    }
    // Measured before the pane is unhooked; afterwards its part of the area would be lost.
    CRect whole;
    GetWindowRect(whole, TRUE);
    SetBar(nullptr, bLeft);
    CWnd* site = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
    if (site != nullptr) {
        site->ScreenToClient(whole);
    }
    // The other side takes the freed space at once; the next layout pass shares it out.
    HDWP hdwp = nullptr;
    // Hidden panes on the other side count here as well, so they too receive the freed space.
    if (!(bLeft ? IsSideEmpty(FALSE, FALSE) : IsSideEmpty(TRUE, FALSE))) {
        MoveSide(!bLeft, whole, hdwp, TRUE, 100);
    }
}

void CRXKMBarContainer::StoreRecentDockInfo(CRXKMDockingControlBar* pBar) {
    CRXKMSlider* slider = pBar->GetSlider();
    // A pane on an auto-hide slider keeps the dock record it had.
    if (slider != nullptr && slider->IsAutoHideSlider()) {
        return;
    }
    pBar->GetRecentDockInfo().StoreDockInfo(this);
}

// Puts a pane back on the side its record names, and returns the bar that now stands for it: the
// pane itself, or the tabbed bar it joined.
CRXKMDockingControlBar* CRXKMBarContainer::AddRecentBar(CRXKMDockingControlBar* pBar) {
    CRXKMRecentDockInfo& info = pBar->GetRecentDockInfo();
    // A floating group's tree reads the floating half of the record.
    const BOOL docked = m_pContainerManager == nullptr ||
                        dynamic_cast<CFrameWnd*>(m_pContainerManager->GetDockSite()) != nullptr;
    const BOOL left = info.IsRecentLeftBar(docked);
    // A reference, so that the assignment at the end fills the member of the chosen side.
    CRXKMDockingControlBar*& side = left ? m_pBarLeftTop : m_pBarRightBottom;
    CRXKMBarContainer* child = left ? m_pLeftContainer : m_pRightContainer;
    if (side != nullptr && side != pBar) {
        // The side went to another pane meanwhile: the two become tabs.
        CRXKMDockingControlBar* holder = side;
        CRXKMDockingControlBar* tabbed = nullptr;
        pBar->AttachToTabbedBar(holder, RXKM_DOCK_METHOD_RECENT, TRUE, tabbed);
        return tabbed;
    }
    // The side now belongs to a child node with panes, so the pane looks for its place further
    // down.
    if (side == nullptr && child != nullptr && !child->IsEmpty()) {
        return child->AddRecentBar(pBar);
    }
    CRect node;
    GetWindowRect(node);
    if (!node.IsRectEmpty()) {
        // The pane comes back at its old share of the node, overlapping the other side, which
        // the next layout pass reads as a side coming back.
        const BOOL horz = IsHorizontal();
        const int share = UsableShare(info.GetRecentShare(docked));
        const int extent = Extent(node, horz);
        const int thickness = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
        CRect part = node;
        LONG& start = horz ? part.top : part.left;
        LONG& end = horz ? part.bottom : part.right;
        // For a node at 0..200 with a slider 4 thick and a share of 30, a left pane gets 0..60 and
        // a right pane starts at 200 * 70 / 100 + 4 = 144.
        if (left) {
            end = start + extent * share / 100;
        } else {
            start = start + extent * (100 - share) / 100 + thickness;
        }
        if (CWnd* site =
                m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr) {
            site->ScreenToClient(part);
        }
        pBar->SetBarWindowPos(nullptr, part.left, part.top, part.Width(), part.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
    side = pBar;
    // The share is stored as recorded; a 0 or 100 is replaced when it is read through UsableShare.
    pBar->SetStoredShare(info.GetRecentShare(docked));
    return pBar;
}

// ---- Stream

namespace {

// A count that could not fit in what the stream holds is damage, read before anything is made.
int ReadCount(CArchive& ar, int nBytesEach) {
    int count = 0;
    ar >> count;
    // A negative count is refused before the cast would turn it into a huge one, and the 64-bit
    // product cannot wrap. Five ids of 4 bytes need 20 bytes left.
    if (count < 0 ||
        static_cast<ULONGLONG>(count) * static_cast<ULONGLONG>(nBytesEach) > ar.GetBytesLeft()) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    return count;
}

} // namespace

// A node is stored as its left side, its right side, the slider's id and data, and then for each
// child a flag followed by the child itself. Reading must keep this order.
void CRXKMBarContainer::Serialize(CArchive& ar, int nDepth) {
    // A damaged stream could nest nodes without end; the limit stops the recursion before the
    // stack runs out.
    if (ar.IsLoading() && nDepth > kMaxDepth) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    SerializeSide(ar, TRUE);
    SerializeSide(ar, FALSE);
    CWnd* site = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
    if (ar.IsStoring()) {
        // An id of 0 tells the reader that no slider data follows.
        ar << (m_pSlider != nullptr ? m_pSlider->GetDlgCtrlID() : 0);
        if (m_pSlider != nullptr) {
            m_pSlider->Serialize(ar);
        }
        for (CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
            ar << (child != nullptr ? 1 : 0);
            if (child != nullptr) {
                child->Serialize(ar, nDepth + 1);
            }
        }
        return;
    }
    int sliderId = 0;
    ar >> sliderId;
    if (sliderId != 0) {
        if (site == nullptr) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        auto* slider = new CRXKMSlider(FALSE, site);
        try {
            // Until AdoptSlider the slider is known here alone, so a failed read has to dispose of
            // it: through its window if there is one, directly otherwise.
            slider->Serialize(ar);
        } catch (const CArchiveException&) {
            if (slider->GetSafeHwnd() != nullptr) {
                slider->DestroyWindow();
            } else {
                delete slider;
            }
            throw;
        }
        m_pContainerManager->AdoptSlider(slider);
        m_pSlider = slider;
    }
    for (int side = 0; side < 2; ++side) {
        int flag = 0;
        ar >> flag;
        if (flag != 0 && flag != 1) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        if (flag == 1) {
            auto* child = new CRXKMBarContainer(m_pContainerManager);
            // The child joins the tree before it is read. If its read throws, it is freed together
            // with this node.
            SetChild(child, side == 0);
            child->Serialize(ar, nDepth + 1);
        }
    }
}

// The first number tells what the side holds: 0 for no pane, -1 for a tabbed bar stored in full,
// and otherwise the control id of a pane made elsewhere. A tabbed bar that can float but has no
// tabs is stored as 0.
void CRXKMBarContainer::SerializeSide(CArchive& ar, BOOL bLeft) {
    CRXKMDockingControlBar* bar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    if (ar.IsStoring()) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar);
        // A tabbed bar that cannot float is the program's own, made once with its id: it
        // comes back by that id, not as a new bar made by the read.
        if (tabbed != nullptr && !tabbed->CanFloat()) {
            ar << tabbed->GetDlgCtrlID();
        } else if (tabbed != nullptr && tabbed->GetTabsNum() > 0) {
            // LoadTabList reads in this order: tab ids, the bar object, its style, the tab window.
            ar << -1;
            tabbed->SaveTabIds(ar);
            ar.WriteObject(tabbed);
            ar << static_cast<DWORD>(tabbed->GetStyle());
            tabbed->GetTabWnd()->Serialize(ar);
        } else {
            ar << (bar != nullptr && tabbed == nullptr ? bar->GetDlgCtrlID() : 0);
        }
        return;
    }
    int code = 0;
    ar >> code;
    if (code == -1) {
        LoadTabList(ar, bLeft);
    } else if (code != 0) {
        // Just the id is kept; AttachLoadedBarById puts the pane on this side once it is known.
        m_nLoadedBarIds[bLeft ? 0 : 1] = code;
    }
}

void CRXKMBarContainer::LoadTabList(CArchive& ar, BOOL bLeft) {
    // The ids stay with the side so that FindTabbedBarByTabId can lead each tab's pane to its
    // tabbed bar.
    std::vector<int>& pending = m_lstPendingTabIds[bLeft ? 0 : 1];
    const int count = ReadCount(ar, 4);
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        pending.push_back(id);
    }
    auto* tabbed =
        static_cast<CRXKMBaseTabbedBar*>(ar.ReadObject(RUNTIME_CLASS(CRXKMBaseTabbedBar)));
    if (tabbed == nullptr) {
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    DWORD style = 0;
    try {
        ar >> style;
    } catch (const CArchiveException&) {
        // Read whole but not yet on a side: nothing else would free it.
        delete tabbed;
        throw;
    }
    CWnd* site = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
    // Auto-delete waits for the window: a bar whose creation fails is freed here, once.
    const BOOL autoDestroy = tabbed->IsAutoDestroy();
    tabbed->SetAutoDestroy(FALSE);
    const CRect rect = tabbed->GetRecentDockInfo().m_rectRecentDocked;
    // The bar is created hidden, whatever its stored style says. When creation fails the pending
    // ids are dropped as well, so no pane is sent to a bar that does not exist.
    if (site == nullptr || !tabbed->Create(L"", site, rect, TRUE, static_cast<UINT>(-1),
                                           (style & ~WS_VISIBLE) | WS_CHILD, 0x20, 0xF)) {
        pending.clear();
        if (tabbed->GetSafeHwnd() != nullptr) {
            tabbed->DestroyWindow();
        }
        delete tabbed;
        return;
    }
    tabbed->SetAutoDestroy(autoDestroy);
    SetBar(tabbed, bLeft);
    // Marks the bar as made by this read, which DestroyLoadedTabbedBars relies on for its cast and
    // for sparing other panes.
    m_bLoadedTabbed[bLeft ? 0 : 1] = TRUE;
    tabbed->GetTabWnd()->Serialize(ar);
}

// Splits rect at the place where the slider's window stands instead of by shares. With rect at
// 0..300 and the slider at 100..104, the sides get 0..100 and 104..300.
void CRXKMBarContainer::PlaceBySliders(const CRect& rect) {
    CRect left = rect;
    CRect right = rect;
    CWnd* site = m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
    // Without a slider of its own the node has no dividing line, and both sides get the whole
    // rectangle.
    if (m_pSlider != nullptr && !m_pSlider->IsDefault() && site != nullptr) {
        CRect slider;
        m_pSlider->GetWindowRect(slider);
        site->ScreenToClient(slider);
        if (IsHorizontal()) {
            // The clamp keeps a slider outside the area from producing a part that reaches beyond
            // it.
            left.bottom = std::clamp(slider.top, rect.top, rect.bottom);
            right.top = std::clamp(slider.bottom, rect.top, rect.bottom);
        } else {
            left.right = std::clamp(slider.left, rect.left, rect.right);
            right.left = std::clamp(slider.right, rect.left, rect.right);
        }
    }
    for (int side = 0; side < 2; ++side) {
        const CRect& part = side == 0 ? left : right;
        if (CRXKMDockingControlBar* bar = side == 0 ? m_pBarLeftTop : m_pBarRightBottom) {
            bar->MoveWindow(part);
        }
        if (CRXKMBarContainer* child = side == 0 ? m_pLeftContainer : m_pRightContainer) {
            child->PlaceBySliders(part);
        }
    }
}

// Gives the pane to the first side, this node before its children, that was read with this id.
BOOL CRXKMBarContainer::AttachLoadedBarById(int nID, CRXKMDockingControlBar* pBar) {
    for (int side = 0; side < 2; ++side) {
        if (m_nLoadedBarIds[side] == nID) {
            SetBar(pBar, side == 0);
            // The slot is used up, so a second pane with the same id goes on to the next match.
            m_nLoadedBarIds[side] = -1;
            return TRUE;
        }
    }
    for (CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
        if (child != nullptr && child->AttachLoadedBarById(nID, pBar)) {
            return TRUE;
        }
    }
    return FALSE;
}

CRXKMBaseTabbedBar* CRXKMBarContainer::FindTabbedBarByTabId(int nID) const {
    for (int side = 0; side < 2; ++side) {
        const std::vector<int>& pending = m_lstPendingTabIds[side];
        if (std::find(pending.begin(), pending.end(), nID) != pending.end()) {
            // Null if the side has no tabbed bar; the search ends here in that case too.
            return dynamic_cast<CRXKMBaseTabbedBar*>(side == 0 ? m_pBarLeftTop : m_pBarRightBottom);
        }
    }
    for (const CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
        if (child != nullptr) {
            if (CRXKMBaseTabbedBar* found = child->FindTabbedBarByTabId(nID)) {
                return found;
            }
        }
    }
    return nullptr;
}

void CRXKMBarContainer::DestroyLoadedTabbedBars() {
    for (int side = 0; side < 2; ++side) {
        if (!m_bLoadedTabbed[side]) {
            continue;
        }
        auto* tabbed =
            static_cast<CRXKMBaseTabbedBar*>(side == 0 ? m_pBarLeftTop : m_pBarRightBottom);
        // The side is cleared before the window goes, so the tree does not refer to a bar that is
        // being destroyed.
        SetBar(nullptr, side == 0);
        m_bLoadedTabbed[side] = FALSE;
        // Read before DestroyWindow, since a bar that deletes itself is gone afterwards. One that
        // does not is deleted below.
        const BOOL autoDestroy = tabbed->IsAutoDestroy();
        tabbed->DestroyWindow();
        if (!autoDestroy) {
            delete tabbed;
        }
    }
    for (CRXKMBarContainer* child : {m_pLeftContainer, m_pRightContainer}) {
        if (child != nullptr) {
            child->DestroyLoadedTabbedBars();
        }
    }
}
