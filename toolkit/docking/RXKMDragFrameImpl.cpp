/*
 * Shows where a dragged pane or floating frame would land, by drawing inverted outlines on the
 * screen or by putting a placeholder tab into the target's tab strip. Init finds the dock manager,
 * without which moving and ending do nothing. Each MoveDragFrame asks that manager for a target
 * and replaces the previous feedback, so the remembered rectangles, thickness and placeholder
 * state must match what is on screen. EndDrawDragFrame erases the last outline and, when the drag
 * is over, removes the placeholder and leaves the target in m_pFinalTargetBar.
 */
#include "toolkit/docking/RXKMDragFrameImpl.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDummyDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

namespace {

// Only a docking pane, or a frame floating one, can join a pane as a tab.
BOOL CanBecomeTab(CWnd* pWnd) {
    // A mini frame stands for the pane it holds; if it holds none, the cast below yields null and
    // the answer is FALSE.
    if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(pWnd)) {
        pWnd = mini->GetControlBar();
    }
    auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pWnd);
    return bar != nullptr && bar->CanBeTabbed();
}

} // namespace

// The manager belongs to the frame the window docks into: a floating pane reaches it through its
// mini frame's parent, a docked one through its dock site. The answer is null when no such frame
// is found.
CRXKMDockManager* CRXKMDragFrameImpl::Init(CWnd* pDraggedWnd) {
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = nullptr;
    CWnd* site = nullptr;
    if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(pDraggedWnd)) {
        site = mini->GetParentFrame();
    } else if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pDraggedWnd)) {
        CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
        site =
            mini != nullptr ? mini->GetParentFrame() : static_cast<CWnd*>(bar->GetDockSiteFrame());
    }
    if (site != nullptr) {
        m_pDockManager = CRXKMGlobalUtils::Instance().GetDockManager(site);
    }
    return m_pDockManager;
}

// Drawing inverts the pixels, so the same rectangle drawn again at the same thickness disappears.
// With bFirstTime set, rectOld is ignored and only rectNew is drawn; callers erase by passing the
// outline on screen as rectNew.
void CRXKMDragFrameImpl::DrawOutline(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime,
                                     int nNewWidth, int nOldWidth) {
    // The clip has to cover both rectangles, or pieces of the old outline would stay on the
    // screen.
    CRect area = rectNew;
    if (!bFirstTime && !rectOld.IsRectEmpty()) {
        if (area.IsRectEmpty()) {
            area = rectOld;
        } else {
            area.UnionRect(rectNew, rectOld);
        }
    }
    if (area.IsRectEmpty()) {
        return;
    }
    const HRGN clip = ::CreateRectRgnIndirect(&area);
    const HDC screen = ::GetDCEx(nullptr, clip, DCX_CACHE | DCX_INTERSECTRGN);
    if (screen != nullptr) {
        CDC* dc = CDC::FromHandle(screen);
        dc->DrawDragRect(rectNew, CSize(nNewWidth, nNewWidth), bFirstTime ? nullptr : &rectOld,
                         CSize(nOldWidth, nOldWidth));
        ::ReleaseDC(nullptr, screen);
    }
    ::DeleteObject(clip);
}

void CRXKMDragFrameImpl::MoveDragFrame(BOOL /*bForce*/) {
    if (m_pDraggedWnd == nullptr || m_pDockManager == nullptr) {
        return;
    }
    m_pFinalTargetBar = nullptr;
    const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    const CSize delta = cursor - m_ptHot;
    m_bDragStarted = TRUE;
    m_pDockManager->LockUpdate(TRUE);
    // Taken before the rectangles change, because it is the outline the last move left on the
    // screen.
    const CRect old = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    BOOL first = FALSE;
    if (m_rectDrag.IsRectEmpty()) {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        // A docked bar shows the size it will float at, held 5 pixels inside its left edge.
        auto* bar = dynamic_cast<CRXKMControlBar*>(m_pDraggedWnd);
        if (bar != nullptr && bar->IsDocked()) {
            const CRect floating = bar->GetRecentDockInfo().m_rectRecentFloatingRect;
            m_rectDrag.right = m_rectDrag.left + floating.Width();
            m_rectDrag.bottom = m_rectDrag.top + floating.Height();
            // The floating width can leave the hot point outside. With left 100, width 200 and the
            // hot point at x 450, the shift is 345 and the rectangle spans 445 to 645.
            if (!m_rectDrag.PtInRect(m_ptHot)) {
                m_rectDrag.OffsetRect(m_ptHot.x - 5 - m_rectDrag.left, 0);
            }
        }
        first = TRUE;
    }
    CRXKMBaseControlBar* target = nullptr;
    BOOL asTab = FALSE;
    const CRect docked = m_pDockManager->CalcDockOutlineRect(m_pDraggedWnd, cursor, target, &asTab);
    // While a placeholder shows, no plain outline is on screen, so after its removal the next
    // drawing has nothing old to erase and counts as the first.
    if (m_nInsertedTabID != -1 && (target != m_pPlaceholderTarget || !asTab)) {
        RemovePlaceholder();
        first = TRUE;
    }
    m_pTargetBar = target;
    if (target != nullptr && asTab && CanBecomeTab(m_pDraggedWnd)) {
        // The drag rectangle follows the cursor even while it is not drawn, so the outline resumes
        // in the right place once the cursor leaves the tab target.
        m_rectDrag.OffsetRect(delta);
        m_ptHot = cursor;
        if (m_nInsertedTabID == -1) {
            if (!first) {
                DrawOutline(old, old, TRUE, m_nOldThickness, m_nOldThickness);
            }
            m_rectExpectedDocked.SetRectEmpty();
            ShowPlaceholder(target);
        }
        return;
    }
    m_rectDrag.OffsetRect(delta);
    m_ptHot = cursor;
    m_rectExpectedDocked = docked;
    CRect outline;
    int width = RXKMGetGlobalData().dragFrameFloating;
    if (!m_rectExpectedDocked.IsRectEmpty()) {
        outline = m_rectExpectedDocked;
        width = RXKMGetGlobalData().dragFrameDocked;
    } else {
        // With the cursor at (500, 300) and a width of 200, left becomes 400 and top 295.
        if (!m_rectDrag.PtInRect(cursor)) {
            m_rectDrag.OffsetRect(cursor.x - m_rectDrag.Width() / 2 - m_rectDrag.left,
                                  cursor.y - 5 - m_rectDrag.top);
        }
        outline = m_rectDrag;
    }
    DrawOutline(outline, old, first, width, m_nOldThickness);
    m_nOldThickness = width;
}

void CRXKMDragFrameImpl::ShowPlaceholder(CWnd* pTarget) {
    m_pPlaceholderTarget = pTarget;
    auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pTarget);
    CRXKMBaseTabWnd* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
    const int showing = tabs != nullptr ? tabs->GetVisibleTabsNum() : 0;
    // A strip that hides a single tab needs two visible tabs to be on screen; otherwise one is
    // enough.
    const BOOL stripShown = tabs != nullptr && showing > (tabs->IsHideSingleTab() ? 1 : 0);
    CRXKMDummyDockingControlBar& placeholder = CRXKMDummyDockingControlBar::GetInstance();
    if (stripShown && placeholder.EnsureWindow(RXKMGetTopLevelFrame(pTarget))) {
        CString label;
        m_pDraggedWnd->GetWindowText(label);
        if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(m_pDraggedWnd)) {
            if (CRXKMBaseControlBar* bar = mini->GetControlBar()) {
                bar->GetWindowText(label);
            }
        }
        tabs->AddTab(&placeholder, label, static_cast<UINT>(-1), TRUE);
        m_nInsertedTabID = tabs->GetTabsNum() - 1;
        return;
    }
    DrawTabOutline(pTarget, FALSE);
    m_nInsertedTabID = kTabOutline;
}

void CRXKMDragFrameImpl::RemovePlaceholder() {
    if (m_nInsertedTabID == kTabOutline) {
        DrawTabOutline(m_pPlaceholderTarget, TRUE);
    } else if (m_nInsertedTabID >= 0) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(m_pPlaceholderTarget);
        CRXKMBaseTabWnd* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
        CRXKMDummyDockingControlBar& placeholder = CRXKMDummyDockingControlBar::GetInstance();
        placeholder.ShowWindow(SW_HIDE);
        // Found by its window, not by m_nInsertedTabID, so the removal does not rely on the tab
        // still having that index.
        const int index = tabs != nullptr ? tabs->FindTabByWindow(&placeholder) : -1;
        if (index >= 0) {
            // The tab window repaints at once, under the outline the drag may draw next.
            m_pDockManager->LockUpdate(FALSE);
            tabs->RemoveTab(index);
            m_pDockManager->LockUpdate(TRUE);
        }
    }
    m_nInsertedTabID = -1;
    m_pPlaceholderTarget = nullptr;
}

void CRXKMDragFrameImpl::DrawTabOutline(CWnd* pTarget, BOOL bErase) {
    if (pTarget == nullptr || !::IsWindow(pTarget->GetSafeHwnd())) {
        return;
    }
    CRect target;
    pTarget->GetWindowRect(target);
    const int caption = RXKMGetGlobalData().textHeight;
    const int width = RXKMGetGlobalData().dragFrameDocked;
    CRect body = target;
    body.bottom -= caption;
    CRect tongue(target.left + 10, target.bottom - caption, target.left + 50, target.bottom);
    if (tongue.right >= target.right) {
        tongue.right = target.right - width - 4;
    }
    // Covers the body's bottom border and the tongue's top border where they meet. Inverting both
    // a second time removes them, so the tongue opens into the body.
    const CRect joint(tongue.left + width, body.bottom - width, tongue.right - width,
                      body.bottom + width);
    for (const CRect& part : {body, tongue, joint}) {
        DrawOutline(part, part, TRUE, width, width);
    }
    m_bTabOutlineDrawn = !bErase;
}

void CRXKMDragFrameImpl::EndDrawDragFrame(BOOL bDragEnded) {
    if (m_pDockManager == nullptr) {
        return;
    }
    // Tested before RemovePlaceholder resets the index to -1; with a placeholder showing, this
    // drawing would leave a stray outline instead of erasing one.
    if (m_bDragStarted && m_nInsertedTabID == -1) {
        const CRect outline =
            m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        DrawOutline(outline, outline, TRUE, m_nOldThickness, m_nOldThickness);
    }
    if (bDragEnded) {
        RemovePlaceholder();
        m_rectExpectedDocked.SetRectEmpty();
        m_rectDrag.SetRectEmpty();
        m_pFinalTargetBar = m_pTargetBar;
        m_pTargetBar = nullptr;
    }
    m_nOldThickness = RXKMGetGlobalData().dragFrameFloating;
    m_bDragStarted = FALSE;
    // Comes last, since RemovePlaceholder can lock updates again.
    m_pDockManager->LockUpdate(FALSE);
}
