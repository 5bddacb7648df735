/*
 * Finds the dock manager behind a window and does rectangle arithmetic for docking. GetDockManager
 * goes by the window's dynamic type. The edge test turns a point near a window, or near a given
 * rectangle, into an alignment, and HalfAtSide turns an alignment into half of a rectangle. The
 * one state kept is the flag a dialog sets.
 */
#include "toolkit/docking/RXKMGlobalUtils.h"

#include "toolkit/bars/RXKMFrameWnd.h"
#include "toolkit/bars/RXKMOleCntrFrameWnd.h"
#include "toolkit/bars/RXKMOleDocIPFrameWnd.h"
#include "toolkit/bars/RXKMOleIPFrameWnd.h"

#include "platform/afx/ControlBar.h"
#include "platform/afx/Dialog.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

CRXKMGlobalUtils& CRXKMGlobalUtils::Instance() {
    static CRXKMGlobalUtils utils;
    return utils;
}

// The first frame type that matches answers, even if its manager is null. A dialog has no manager
// here: it sets m_bDialogApp and gets null, as a null pWnd does.
CRXKMDockManager* CRXKMGlobalUtils::GetDockManager(CWnd* pWnd) {
    if (auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(pWnd)) {
        return frame->GetDockManager();
    }
    if (auto* child = dynamic_cast<CRXKMMDIChildWnd*>(pWnd)) {
        return child->GetDockManager();
    }
    if (auto* frame = dynamic_cast<CRXKMFrameWnd*>(pWnd)) {
        return frame->GetDockManager();
    }
    if (auto* frame = dynamic_cast<CRXKMOleIPFrameWnd*>(pWnd)) {
        return frame->GetDockManager();
    }
    if (auto* frame = dynamic_cast<CRXKMOleDocIPFrameWnd*>(pWnd)) {
        return frame->GetDockManager();
    }
    if (auto* frame = dynamic_cast<CRXKMOleCntrFrameWnd*>(pWnd)) {
        return frame->GetDockManager();
    }
    if (dynamic_cast<CDialog*>(pWnd) != nullptr) {
        m_bDialogApp = 1;
    }
    return nullptr;
}

BOOL CRXKMGlobalUtils::FindEdgeAlignmentAtPoint(CPoint pt, CWnd* pWnd, int nSensitivity,
                                                BOOL bOuterEdge, DWORD& dwAlignment,
                                                DWORD dwEnabledAlignment,
                                                const CRect& rectWhenNoWindow) const {
    CRect w = rectWhenNoWindow;
    if (pWnd != nullptr) {
        pWnd->GetWindowRect(w);
    }
    const int s = nSensitivity;
    // A pane's inner zones reach over its caption and its bottom tab strip.
    int c = 0;
    int t = 0;
    if (auto* pane = dynamic_cast<CRXKMDockingControlBar*>(pWnd)) {
        c = pane->GetCaptionHeight();
        CRect top;
        CRect bottom;
        pane->GetTabAreas(top, bottom);
        t = bottom.Height();
    }
    struct Zone {
        DWORD alignment;
        CRect rect;
    };
    // For a window from (100, 100) to (300, 200), sensitivity 10 and a caption of 20, the inner
    // top zone runs from y 90 to 130, the outer one from 90 to 100. Zones overlap at the corners:
    // (95, 95) answers top if top is enabled, and left if just left is.
    const Zone zones[] = {
        {CBRS_ALIGN_TOP, bOuterEdge ? CRect(w.left - s, w.top - s, w.right + s, w.top)
                                    : CRect(w.left - s, w.top - s, w.right + s, w.top + s + c)},
        {CBRS_ALIGN_LEFT, bOuterEdge ? CRect(w.left - s, w.top - s, w.left, w.bottom + s)
                                     : CRect(w.left - s, w.top - s, w.left + s, w.bottom + s)},
        {CBRS_ALIGN_BOTTOM, bOuterEdge
                                ? CRect(w.left - s, w.bottom, w.right + s, w.bottom + s)
                                : CRect(w.left - s, w.bottom - t - s, w.right + s, w.bottom + s)},
        {CBRS_ALIGN_RIGHT, bOuterEdge ? CRect(w.right, w.top - s, w.right + s, w.bottom + s)
                                      : CRect(w.right - s, w.top - s, w.right + s, w.bottom + s)},
    };
    for (const Zone& zone : zones) {
        if ((zone.alignment & dwEnabledAlignment) != 0 && zone.rect.PtInRect(pt)) {
            dwAlignment = zone.alignment;
            return TRUE;
        }
    }
    // dwAlignment keeps the caller's value here, so the result has to be tested before it is used.
    return FALSE;
}

// Odd sizes round down, so a width of 101 gives 50. Alignments other than left, right and top
// count as bottom.
CRect CRXKMGlobalUtils::HalfAtSide(const CRect& rect, DWORD dwAlignment) {
    CRect half = rect;
    switch (dwAlignment) {
    case CBRS_ALIGN_LEFT:
        half.right = half.left + half.Width() / 2;
        break;
    case CBRS_ALIGN_RIGHT:
        half.left = half.right - half.Width() / 2;
        break;
    case CBRS_ALIGN_TOP:
        half.bottom = half.top + half.Height() / 2;
        break;
    default:
        half.top = half.bottom - half.Height() / 2;
        break;
    }
    return half;
}

CRect& CRXKMGlobalUtils::RotateRect(CRect& rect, int nAngle) {
    // The copy keeps the old sides while rect is overwritten. At 90, (1, 2, 3, 4) becomes (4, 1,
    // 2, 3), and -90 turns that back.
    const CRect old = rect;
    switch (nAngle) {
    case 90:
        rect.SetRect(old.bottom, old.left, old.top, old.right);
        break;
    case 180:
        rect.top = old.bottom;
        rect.bottom = old.top;
        break;
    case -90:
        rect.SetRect(old.top, old.right, old.bottom, old.left);
        break;
    default:
        break;
    }
    return rect;
}
