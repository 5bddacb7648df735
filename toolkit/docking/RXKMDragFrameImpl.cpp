#include "toolkit/docking/RXKMDragFrameImpl.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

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

void CRXKMDragFrameImpl::DrawOutline(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime,
                                     int nNewWidth, int nOldWidth) {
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
            if (!m_rectDrag.PtInRect(m_ptHot)) {
                m_rectDrag.OffsetRect(m_ptHot.x - 5 - m_rectDrag.left, 0);
            }
        }
        first = TRUE;
    }
    CRXKMBaseControlBar* target = nullptr;
    const CRect docked = m_pDockManager->CalcDockOutlineRect(m_pDraggedWnd, cursor, target);
    m_pTargetBar = target;
    m_rectDrag.OffsetRect(delta);
    m_ptHot = cursor;
    m_rectExpectedDocked = docked;
    CRect outline;
    int width = RXKMGetGlobalData().dragFrameFloating;
    if (!m_rectExpectedDocked.IsRectEmpty()) {
        outline = m_rectExpectedDocked;
        width = RXKMGetGlobalData().dragFrameDocked;
    } else {
        if (!m_rectDrag.PtInRect(cursor)) {
            m_rectDrag.OffsetRect(cursor.x - m_rectDrag.Width() / 2 - m_rectDrag.left,
                                  cursor.y - 5 - m_rectDrag.top);
        }
        outline = m_rectDrag;
    }
    DrawOutline(outline, old, first, width, m_nOldThickness);
    m_nOldThickness = width;
}

void CRXKMDragFrameImpl::EndDrawDragFrame(BOOL bDragEnded) {
    if (m_pDockManager == nullptr) {
        return;
    }
    if (m_bDragStarted) {
        const CRect outline =
            m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        DrawOutline(outline, outline, TRUE, m_nOldThickness, m_nOldThickness);
    }
    if (bDragEnded) {
        m_rectExpectedDocked.SetRectEmpty();
        m_rectDrag.SetRectEmpty();
        m_pFinalTargetBar = m_pTargetBar;
        m_pTargetBar = nullptr;
    }
    m_nOldThickness = RXKMGetGlobalData().dragFrameFloating;
    m_bDragStarted = FALSE;
    m_pDockManager->LockUpdate(FALSE);
}
