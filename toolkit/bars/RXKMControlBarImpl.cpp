/*
 * Answers a toolbar's non-client messages by working from the bar's own window and client
 * rectangles. CalcNcSize reserves the margin around the client area, and DrawNcArea later paints
 * that margin through a window DC, asking GetGripperRect where the gripper goes. The visual
 * manager does the actual drawing; the code here supplies clipping and coordinates, whose origin
 * is the window's top-left corner.
 */
#include "toolkit/bars/RXKMControlBarImpl.h"

#include "platform/afx/GdiObject.h"
#include "platform/afx/PaintDc.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>

void CRXKMControlBarImpl::CalcNcSize(NCCALCSIZE_PARAMS* lpncsp) const {
    CRect insets(0, 0, 0, 0);
    // An empty rectangle goes in, so each side comes back as an offset. All four are added below,
    // so right and bottom must be negative to shrink the client area.
    m_pBar->CalcInsideRect(insets, m_pBar->IsHorizontal());
    RECT& rect = lpncsp->rgrc[0];
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right += insets.right;
    rect.bottom += insets.bottom;
}

void CRXKMControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bInClient) const {
    CRect window;
    m_pBar->GetWindowRect(window);
    CRect client;
    m_pBar->GetClientRect(client);
    m_pBar->ClientToScreen(client);
    rectGripper = window;
    if (m_pBar->IsHorizontal()) {
        // With the window's left at 100 and the client's at 110, the gripper area ends at 109.
        rectGripper.right = std::min(rectGripper.right, client.left - 1);
    } else {
        rectGripper.bottom = std::min(rectGripper.bottom, client.top - 1);
    }
    if (bInClient) {
        m_pBar->ScreenToClient(rectGripper);
    } else {
        rectGripper.OffsetRect(-window.left, -window.top);
    }
}

void CRXKMControlBarImpl::DrawNcArea(HRGN hRgnUpdate) const {
    CWindowDC dc(m_pBar);
    CRect window;
    m_pBar->GetWindowRect(window);
    CRect client;
    m_pBar->GetClientRect(client);
    m_pBar->ClientToScreen(client);
    client.OffsetRect(-window.left, -window.top);
    dc.ExcludeClipRect(client);
    // A region of 1 stands for the whole window; a real one arrives in screen coordinates.
    if (hRgnUpdate != nullptr && hRgnUpdate != reinterpret_cast<HRGN>(1)) {
        // Works on a copy, because shifting the region in place would change the caller's handle.
        // CopyRgn needs an existing region to copy into, hence the empty one.
        CRgn update;
        update.CreateRectRgn(0, 0, 0, 0);
        update.CopyRgn(CRgn::FromHandle(hRgnUpdate));
        update.OffsetRgn(-window.left, -window.top);
        dc.SelectClipRgn(&update, RGN_AND);
    }
    CRect rect(0, 0, window.Width(), window.Height());
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    look->OnDrawBarBorder(&dc, m_pBar, rect);
    dc.IntersectClipRect(rect);
    look->OnFillBarBackground(&dc, m_pBar, rect, rect, TRUE);
    if ((m_pBar->GetBarStyle() & CBRS_GRIPPER) != 0 && !m_pBar->IsFloating()) {
        CRect gripper;
        GetGripperRect(gripper, FALSE);
        look->OnDrawBarGripper(&dc, gripper, m_pBar->IsHorizontal(), m_pBar);
    }
}

void CRXKMControlBarImpl::DrawTransparentBackground(CDC* pDC) const {
    CRect client;
    m_pBar->GetClientRect(client);
    RXKMGetGlobalData().DrawParentBackground(m_pBar, pDC, client);
}
