/*
 * Keeps a ScrollBarModel for each window bar that has needed one, paints the bars in the window's
 * frame and follows presses on them. Find and Get give out the model, and the public calls work on
 * what they return. SetInfo may flip the window's style through Show before it redraws. Track runs
 * its own message loop and records the held bar in m_trackWindow, m_trackBar and m_pressed, which
 * PaintBar reads to draw the pressed part.
 */
#include "platform/controls/WindowScrollBars.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"

#include <iterator>

namespace platform::controls {

namespace {

// Window scroll bars start with this range, as on the system they stand in for.
constexpr int kDefaultMaximum = 100;
constexpr UINT_PTR kRepeatTimer = 0xFFF5;
constexpr UINT kFirstRepeat = 350;
constexpr UINT kRepeat = 50;

DWORD StyleOf(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

int Along(POINT point, bool vertical) {
    return vertical ? point.y : point.x;
}

} // namespace

WindowScrollBars& WindowScrollBars::Instance() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* instance = new WindowScrollBars;
    user::nonclient::SetScrollBarHandler(instance);
    return *instance;
}

// Erases the entries of windows that no longer exist. The next sweep waits until the map reaches
// twice the survivors, but at least 64: 50 survivors give 100, 10 give 64. This keeps the cost of
// sweeping small for each window added.
void WindowScrollBars::ForgetDeadWindows() {
    // Handles are never reused, so the state of a window that is gone can simply go.
    for (auto it = m_windows.begin(); it != m_windows.end();)
        it = IsWindow(it->first) ? std::next(it) : m_windows.erase(it);
    m_sweepAt = std::max<std::size_t>(64, m_windows.size() * 2);
}

// Creates the model on first use. `bar` indexes a two-entry array without a check, so callers must
// pass SB_HORZ or SB_VERT. The reference stays good while the window lives, because a sweep erases
// dead windows only and map entries do not move.
ScrollBarModel& WindowScrollBars::Get(HWND hwnd, int bar) {
    if (m_windows.size() >= m_sweepAt)
        ForgetDeadWindows();
    auto& slot = m_windows[hwnd].bar[bar];
    if (!slot)
        slot = std::make_unique<ScrollBarModel>(0, kDefaultMaximum);
    return *slot;
}

ScrollBarModel* WindowScrollBars::Find(HWND hwnd, int bar) {
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    auto it = m_windows.find(hwnd);
    if (it != m_windows.end() && it->second.bar[bar])
        return it->second.bar[bar].get();
    // A window created with the style has no entry until someone asks, so its model is made here
    // with the default range.
    if (GetWindowLongW(hwnd, GWL_STYLE) & StyleOf(bar))
        return &Get(hwnd, bar);
    return nullptr;
}

int WindowScrollBars::SetInfo(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw) {
    ScrollBarModel& model = Get(hwnd, bar);
    const int position = model.Set(info);
    // Only a new range or page can change whether there is something to scroll. A position alone
    // never shows or hides the bar.
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool shown = (GetWindowLongW(hwnd, GWL_STYLE) & StyleOf(bar)) != 0;
        const bool wanted = model.IsScrollable() || (info.fMask & SIF_DISABLENOSCROLL);
        if (shown != wanted)
            Show(hwnd, bar, wanted);
    }
    if (redraw)
        RedrawBar(hwnd, bar);
    return position;
}

void WindowScrollBars::Show(HWND hwnd, int bar, bool show) {
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    const LONG wanted = show ? (style | static_cast<LONG>(StyleOf(bar)))
                             : (style & ~static_cast<LONG>(StyleOf(bar)));
    // Stopping here when the style already matches spares the window a needless frame change.
    if (wanted == style)
        return;
    if (show)
        Get(hwnd, bar);
    SetWindowLongW(hwnd, GWL_STYLE, wanted);
    // The new style takes up or gives back room in the frame, so the window must work out its
    // client area again. Nothing else about its place, size or order changes.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowScrollBars::EnableArrows(HWND hwnd, int bar, UINT arrows) {
    Get(hwnd, bar).DisableArrows(arrows);
    RedrawBar(hwnd, bar);
}

CRect WindowScrollBars::Band(HWND hwnd, int bar) const {
    const user::Window* window = user::LookupWindow(hwnd);
    return window ? user::nonclient::ScrollBarRect(*window, bar) : CRect();
}

void WindowScrollBars::PaintBar(HWND hwnd, HDC windowDc, int bar) {
    const CRect band = Band(hwnd, bar);
    if (band.IsRectEmpty())
        return;
    ScrollBarModel* model = Find(hwnd, bar);
    if (!model)
        return;
    // The press state is shared by all windows, so both the window and the bar must match;
    // otherwise the part would look pressed on other bars too.
    const bool pressedHere = m_trackWindow == hwnd && m_trackBar == bar;
    model->Paint(windowDc, band, bar == SB_VERT, IsWindowEnabled(hwnd) != FALSE,
                 pressedHere ? m_pressed : ScrollBarModel::Part::None, ScrollTrackBrush());
}

void WindowScrollBars::Paint(HWND hwnd, HDC windowDc) {
    PaintBar(hwnd, windowDc, SB_HORZ);
    PaintBar(hwnd, windowDc, SB_VERT);
    // The corner between two bars.
    const CRect horizontal = Band(hwnd, SB_HORZ);
    const CRect vertical = Band(hwnd, SB_VERT);
    if (!horizontal.IsRectEmpty() && !vertical.IsRectEmpty()) {
        // The corner is as wide as the vertical bar and as high as the horizontal one. With a
        // vertical bar from x 184 to 200 and a horizontal one from y 84 to 100, it is (184, 84,
        // 200, 100).
        const RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
        FillRect(windowDc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// Paints straight into the window's frame, since invalidating a window does not lead to a repaint.
void WindowScrollBars::RedrawBar(HWND hwnd, int bar) {
    if (!IsWindowVisible(hwnd))
        return;
    if (HDC dc = GetWindowDC(hwnd)) {
        PaintBar(hwnd, dc, bar);
        ReleaseDC(hwnd, dc);
    }
}

// Returns when the press is over. One press is followed at a time: while m_trackWindow is set, a
// nested call made from a message handler returns at once.
void WindowScrollBars::Track(HWND hwnd, int bar, POINT screen) {
    ScrollBarModel* model = Find(hwnd, bar);
    if (!model || !IsWindowEnabled(hwnd) || m_trackWindow)
        return;
    const bool vertical = bar == SB_VERT;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    CRect window;
    GetWindowRect(hwnd, &window);
    auto local = [&](POINT point) { return CPoint(point.x - window.left, point.y - window.top); };
    const CRect band = Band(hwnd, bar);
    const ScrollBarModel::Part part = model->HitTest(band, vertical, local(screen));
    if (part == ScrollBarModel::Part::None)
        return;
    auto tell = [&](WORD code, int position) {
        // Only the low 16 bits of the position travel in the message, so 70000 arrives as 4464.
        // The call is synchronous: the window may change its range, lose the capture or be
        // destroyed before it returns.
        SendMessageW(hwnd, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    };

    m_trackWindow = hwnd;
    m_trackBar = bar;
    m_pressed = part;
    SetCapture(hwnd);
    int grab = 0;
    if (part == ScrollBarModel::Part::Thumb) {
        // Remembers how far into the thumb the press fell, so that the thumb does not jump to the
        // pointer. Pressed at 46 on a thumb starting at 40, grab is 6, and a pointer at 60 later
        // asks for the position of a thumb at 54.
        grab = Along(local(screen), vertical) -
               Along(model->Arrange(band, vertical).thumb.TopLeft(), vertical);
        model->BeginTracking();
    } else {
        // Arrows and the track act once at the press, then wait for the longer first interval
        // before they repeat.
        tell(ScrollBarModel::CodeOf(part), 0);
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
    }
    RedrawBar(hwnd, bar);

    MSG msg{};
    for (;;) {
        // The press lasts while the window holds the capture, so a handler that takes the capture
        // away ends it as well.
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            break;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // GetMessageW has taken the quit message from the queue. It is posted again so that
            // the program's own loop sees it and ends too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The model may have gone with the window while a message was handled.
        model = Find(hwnd, bar);
        if (!model)
            break;
        const CPoint at = local(msg.pt);
        if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
            const bool over = model->RepeatsAt(band, vertical, part, at);
            // Off the pressed part the bar shows as released and sends nothing, but the timer goes
            // on, so scrolling resumes when the pointer returns.
            m_pressed = over ? part : ScrollBarModel::Part::None;
            if (over)
                tell(ScrollBarModel::CodeOf(part), 0);
            SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
            RedrawBar(hwnd, bar);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            if (part == ScrollBarModel::Part::Thumb) {
                const int position = model->PositionAt(band, vertical, Along(at, vertical) - grab);
                if (position != model->TrackPosition()) {
                    // The model moves first, so a handler that looks up the track position during
                    // the message finds the new one.
                    model->TrackTo(position);
                    tell(SB_THUMBTRACK, model->TrackPosition());
                    RedrawBar(hwnd, bar);
                }
            } else {
                const bool over = model->RepeatsAt(band, vertical, part, at);
                const ScrollBarModel::Part shown = over ? part : ScrollBarModel::Part::None;
                if (shown != m_pressed) {
                    m_pressed = shown;
                    RedrawBar(hwnd, bar);
                }
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    // Cleared before the closing messages, so that handlers run with no press recorded and the
    // last redraw shows the part released.
    m_trackWindow = nullptr;
    m_pressed = ScrollBarModel::Part::None;
    if (!IsWindow(hwnd))
        return;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (model && part == ScrollBarModel::Part::Thumb) {
        // Read before EndTracking, while the tracked position still belongs to the drag. The
        // window then gets the final position, followed by the end of scrolling.
        const int position = model->TrackPosition();
        model->EndTracking();
        tell(SB_THUMBPOSITION, position);
    }
    tell(SB_ENDSCROLL, 0);
    RedrawBar(hwnd, bar);
}

} // namespace platform::controls
