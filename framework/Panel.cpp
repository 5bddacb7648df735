/*
 * Turns mouse presses into drags and scrolls a window's pixels. OnLButtonDown stores the press
 * point and takes the mouse capture; holding the capture then marks a pending press, which
 * OnMouseMove ends by starting a drag and OnLButtonUp by letting go. ScrollContent and Redraw both
 * finish by painting at once.
 */
#include "framework/Panel.h"

#include "platform/user/User.h"

#include <cstdlib>

void CVNPanel::Redraw(bool flag) {
    if (GetSafeHwnd() == nullptr)
        return;
    if (flag)
        Invalidate(TRUE);
    UpdateWindow();
}

bool CVNPanel::OnLButtonDown(int x, int y) {
    m_pressX = x;
    m_pressY = y;
    SetCapture();
    return true;
}

bool CVNPanel::OnLButtonUp(int, int) {
    if (GetCapture() != this)
        return false;
    ReleaseCapture();
    return true;
}

bool CVNPanel::OnMouseMove(int x, int y) {
    if (GetCapture() != this)
        return false;
    const int dx = x - m_pressX;
    const int dy = y - m_pressY;
    // Squares are compared to avoid a root: a move of 3,4 gives 25, which is still no drag, while
    // 4,4 gives 32 and starts one.
    if (dx * dx + dy * dy <= kDragThreshold * kDragThreshold)
        return false;
    ReleaseCapture();
    BeginDrag(POINT{x, y});
    return true;
}

void CVNPanel::ScrollContent(int dx, int dy) {
    if ((dx == 0 && dy == 0) || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // A shift as large as the client area leaves no old pixels to reuse, so everything is
    // repainted.
    if (std::abs(dx) >= client.Width() || std::abs(dy) >= client.Height()) {
        Invalidate(TRUE);
        UpdateWindow();
        return;
    }
    // With dx 0 and dy 20 the content moves down and the strip is the top 20 rows; with dy -20 it
    // is the bottom 20. When both are non-zero the strip stays the whole client area.
    CRect strip = client;
    if (dx == 0) {
        if (dy > 0)
            strip.bottom = strip.top + dy;
        else
            strip.top = strip.bottom + dy;
    } else if (dy == 0) {
        if (dx > 0)
            strip.right = strip.left + dx;
        else
            strip.left = strip.right + dx;
    }
    ScrollWindow(&client, dx, dy);
    if (!strip.IsRectEmpty())
        InvalidateRect(&strip, TRUE);
    UpdateWindow();
}
