/*
 * Runs nested message loops that hold the mouse capture while the user drags a window or presses a
 * caption button. Each loop lasts while the window exists and owns the capture, and it dispatches
 * the messages it does not use itself. Handlers reached on the way can destroy the window, so the
 * code keeps the handle and looks the window up again before using it. Taking the capture away
 * from outside is how other code ends a loop.
 */
#include "platform/user/SizeMoveLoop.h"

#include "platform/base/Rect.h"
#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/Messaging.h"
#include "platform/user/NonClient.h"
#include "platform/user/User.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace platform::user {

namespace {

// The window rectangle after dragging its `edge` by `delta`, kept within the tracking sizes.
CRect Resize(const CRect& start, WPARAM edge, CSize delta, const MINMAXINFO& limits) {
    CRect r = start;
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    // std::clamp needs low <= high, so when the limits contradict each other the minimum wins.
    auto clampSize = [](int size, LONG low, LONG high) {
        return std::clamp<int>(size, low, std::max(low, high));
    };
    // The opposite edge stays put. Dragging the left edge of 100..300 by 30 gives width 170 and
    // left 130; with a minimum width of 180, left stops at 120.
    if (left)
        r.left = r.right - clampSize(start.Width() - delta.cx, limits.ptMinTrackSize.x,
                                     limits.ptMaxTrackSize.x);
    if (right)
        r.right = r.left + clampSize(start.Width() + delta.cx, limits.ptMinTrackSize.x,
                                     limits.ptMaxTrackSize.x);
    if (top)
        r.top = r.bottom - clampSize(start.Height() - delta.cy, limits.ptMinTrackSize.y,
                                     limits.ptMaxTrackSize.y);
    if (bottom)
        r.bottom = r.top + clampSize(start.Height() + delta.cy, limits.ptMinTrackSize.y,
                                     limits.ptMaxTrackSize.y);
    return r;
}

} // namespace

void SizeMoveLoop::Run(HWND hwnd, WPARAM command, LPARAM startPoint) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    Window* window = tree.Find(hwnd);
    if (!window)
        return;
    // The low four bits carry the edge and must be masked off before comparing: 0xF008 is SC_SIZE
    // with edge 8, the bottom right corner.
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    WPARAM edge = command & 0x000F;
    if (sizing && edge == 0)
        edge = WMSZ_BOTTOMRIGHT;
    // A maximised window is neither moved nor sized; a minimised one can be moved but not sized.
    if (window->IsZoomed() || (sizing && window->IsIconic()))
        return;
    const CRect original = window->ScreenRect();
    if (desktop.Hooks().HasHooks(WH_CBT)) {
        RECT proposed = original;
        // A nonzero answer from the hook forbids the operation, before the capture is taken or the
        // window hears of it.
        if (desktop.Hooks().Call(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd),
                                 reinterpret_cast<LPARAM>(&proposed)))
            return;
    }
    const CPoint start = startPoint ? CPoint(startPoint) : CPoint(CurrentMessage().pt);
    const MINMAXINFO limits = desktop.Positioner().MinMaxInfo(window);
    // Asking for the limits can run the window's own code, which may have destroyed it.
    if (!tree.Find(hwnd))
        return;
    SetCapture(hwnd);
    Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);

    bool cancelled = false;
    MSG msg{};
    while (tree.Find(hwnd) && GetCapture() == hwnd) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // This loop has consumed WM_QUIT, so it is posted again for the loop outside to end
            // too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The capture may have been lost while GetMessageW waited.
        if (GetCapture() != hwnd)
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            cancelled = msg.wParam == VK_ESCAPE;
            break;
        }
        if (msg.message != WM_MOUSEMOVE || msg.hwnd != hwnd) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        // The offset is measured from the starting point and applied to the original rectangle,
        // not to the last step. After a drag far past the minimum size, the edge therefore meets
        // the mouse again on the way back.
        const CSize delta = CPoint(msg.pt) - start;
        CRect proposed = sizing ? Resize(original, edge, delta, limits) : original + delta;
        RECT asked = proposed;
        Send(hwnd, sizing ? WM_SIZING : WM_MOVING, sizing ? edge : 0,
             reinterpret_cast<LPARAM>(&asked));
        window = tree.Find(hwnd);
        if (!window)
            return;
        // The window may have changed the rectangle in its handler; its version is taken without
        // applying the limits again.
        proposed = asked;
        // The drag works in screen coordinates, while SetWindowPos expects those of the parent.
        const CRect local = proposed - window->ParentOrigin();
        SetWindowPos(hwnd, nullptr, local.left, local.top, local.Width(), local.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
    }
    window = tree.Find(hwnd);
    if (!window)
        return;
    // Escape puts back both position and size; Return ends the loop and keeps the current
    // rectangle.
    if (cancelled) {
        const CRect local = original - window->ParentOrigin();
        SetWindowPos(hwnd, nullptr, local.left, local.top, local.Width(), local.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Released only if still held here, so that a capture taken by another window is left alone.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

bool SizeMoveLoop::TrackCaptionButton(HWND hwnd, LRESULT hit) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* window = tree.Find(hwnd);
    if (!window)
        return false;
    auto show = [&](bool pressed) {
        Window* w = tree.Find(hwnd);
        const LRESULT box = pressed ? hit : HTNOWHERE;
        // Repaints only when the pressed state changes, not on every mouse move. The region value
        // 1 is the WM_NCPAINT convention for the whole frame.
        if (w && w->pressedBox != box) {
            w->pressedBox = box;
            nonclient::PaintNow(hwnd, reinterpret_cast<HRGN>(1));
        }
    };
    SetCapture(hwnd);
    bool over = true;
    show(true);
    MSG msg{};
    while (tree.Find(hwnd) && GetCapture() == hwnd) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            over = false;
            break;
        }
        if (GetCapture() != hwnd) {
            over = false;
            break;
        }
        window = tree.Find(hwnd);
        if (!window)
            return false;
        if (msg.hwnd == hwnd && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
            // The button rectangle is relative to the window's corner: with the window at (500,
            // 200), the screen point (510, 205) is tested as (10, 5).
            const CPoint inWindow(CPoint(msg.pt) - window->ScreenRect().TopLeft());
            over = nonclient::CaptionButtonRect(*window, hit).PtInRect(inWindow);
            // The position of the release itself decides the answer, so sliding off the button
            // before letting go cancels the press.
            if (msg.message == WM_LBUTTONUP)
                break;
            show(over);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            over = false;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    show(false);
    // A window destroyed meanwhile counts as not pressed.
    return over && tree.Find(hwnd);
}

} // namespace platform::user
