/*
 * Turns mouse, timer and keyboard input on a scroll bar control into WM_HSCROLL or WM_VSCROLL
 * messages for its target, and answers the SBM_ messages from m_model, which holds the range,
 * position and geometry. Press starts a mouse action, mouse moves and the timer carry it on, and
 * Finish ends it, whether the button was released or the capture lost. Arrow, page and key input
 * only reports a code: the receiver has to set the new position itself.
 */
#include "platform/controls/ScrollBar.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

namespace platform::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Milliseconds before a held part starts repeating; kRepeat is the interval from then on.
constexpr UINT kFirstRepeat = 350;
constexpr UINT kRepeat = 50;

} // namespace

ScrollBar::ScrollBar(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

// Only 16 bits of the position fit beside the code, so 70000 arrives as 4464. The control's handle
// in lParam lets the receiver tell this bar from its own window bars.
void ScrollBar::Tell(WORD code, int position) {
    if (HWND target = NotifyTarget())
        SendMessageW(target, IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(Window()));
}

void ScrollBar::Press(POINT point) {
    const Part part = m_model.HitTest(Client(), IsVertical(), point);
    if (part == Part::None)
        return;
    if (GetWindowLongW(Window(), GWL_STYLE) & WS_TABSTOP)
        SetFocus(Window());
    // With the capture, moves and the button release still arrive when the pointer leaves the
    // control.
    SetCapture(Window());
    m_pressed = part;
    m_over = true;
    if (part == Part::Thumb) {
        const CRect thumb = m_model.Arrange(Client(), IsVertical()).thumb;
        // Remembers where on the thumb it was gripped, so it does not jump to the pointer. A thumb
        // at 40 pressed at 47 gives 7, and a pointer later at 67 puts the thumb at 60.
        m_grab = IsVertical() ? point.y - thumb.top : point.x - thumb.left;
        m_model.BeginTracking();
    } else {
        // The first step is sent at once and the timer supplies the others. The thumb needs no
        // timer, as mouse moves drive it.
        Tell(ScrollBarModel::CodeOf(part));
        SetTimer(Window(), kRepeatTimer, kFirstRepeat, nullptr);
    }
    Invalidate();
}

void ScrollBar::Finish() {
    const Part pressed = m_pressed;
    if (pressed == Part::None)
        return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which calls
    // Finish again, and that nested call must return early or SB_ENDSCROLL would be sent twice.
    m_pressed = Part::None;
    KillTimer(Window(), kRepeatTimer);
    // When another window has taken the capture, it must not be released from here.
    if (GetCapture() == Window())
        ReleaseCapture();
    if (pressed == Part::Thumb) {
        // Fetched while tracking is still on, then reported after it has ended and before
        // SB_ENDSCROLL.
        const int position = m_model.TrackPosition();
        m_model.EndTracking();
        Tell(SB_THUMBPOSITION, position);
    }
    Tell(SB_ENDSCROLL);
    Invalidate();
}

LRESULT ScrollBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETPOS: {
        const int previous = m_model.Position();
        SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        m_model.Set(info);
        if (lParam)
            Invalidate();
        return previous;
    }
    case SBM_GETPOS:
        return m_model.Position();
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int previous = m_model.Position();
        SCROLLINFO info{
            sizeof(info), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        m_model.Set(info);
        if (message == SBM_SETRANGEREDRAW)
            Invalidate();
        return previous;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_model.Minimum();
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_model.Maximum();
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info)
            return m_model.Position();
        const int position = m_model.Set(*info);
        if (wParam)
            Invalidate();
        return position;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        m_model.Get(*info);
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        m_model.DisableArrows(static_cast<UINT>(wParam));
        Invalidate();
        return TRUE;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair can arrive as a double click; treating it as a press keeps
    // quick clicking from losing steps.
    case WM_LBUTTONDBLCLK:
        if (!IsGrip())
            Press(CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE: {
        const CPoint point(lParam);
        if (m_pressed == Part::Thumb) {
            const int along = (IsVertical() ? point.y : point.x) - m_grab;
            const int position = m_model.PositionAt(Client(), IsVertical(), along);
            // Moves that leave the position unchanged send nothing.
            if (position != m_model.TrackPosition()) {
                m_model.TrackTo(position);
                Tell(SB_THUMBTRACK, m_model.TrackPosition());
                Invalidate();
            }
        } else if (m_pressed != Part::None) {
            const bool over = m_model.RepeatsAt(Client(), IsVertical(), m_pressed, point);
            if (over != m_over) {
                // Leaving the held part only lifts its pressed look; the press goes on and steps
                // resume when the pointer returns.
                m_over = over;
                Invalidate();
            }
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return Default(message, wParam, lParam);
        if (m_pressed != Part::None && m_pressed != Part::Thumb) {
            // The pointer is looked up afresh, since a timer message does not carry client
            // coordinates.
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(Window(), &cursor);
            m_over = m_model.RepeatsAt(Client(), IsVertical(), m_pressed, cursor);
            if (m_over)
                Tell(ScrollBarModel::CodeOf(m_pressed));
            // Setting the same timer id replaces the timer, so the first wait of 350 gives way to
            // 50.
            SetTimer(Window(), kRepeatTimer, kRepeat, nullptr);
        }
        return 0;
    case WM_LBUTTONUP:
        Finish();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; taking it ourselves must not end the press.
        if (reinterpret_cast<HWND>(lParam) != Window())
            Finish();
        return 0;
    case WM_KEYDOWN: {
        WORD code = SB_ENDSCROLL;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            // The line codes for up and left have the same value, as do those for down and right,
            // so one mapping serves both orientations.
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return Default(message, wParam, lParam);
        }
        Tell(code);
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
        case VK_DOWN:
        case VK_RIGHT:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            // Closes the scroll begun by the key press, as Finish does for the mouse.
            Tell(SB_ENDSCROLL);
            return 0;
        default:
            return Default(message, wParam, lParam);
        }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ScrollBar::Paint(HDC dc) {
    const CRect client = Client();
    if (IsGrip()) {
        FillRect(dc, client, GetSysColorBrush(COLOR_BTNFACE));
        if (Style() & SBS_SIZEGRIP) {
            RECT grip = client;
            DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        }
        return;
    }
    HBRUSH track = ControlColor(WM_CTLCOLORSCROLLBAR, dc, COLOR_SCROLLBAR);
    // The default colour answer means "the usual track".
    if (track == GetSysColorBrush(COLOR_3DFACE) || track == GetSysColorBrush(COLOR_SCROLLBAR))
        track = ScrollTrackBrush();
    // The held part is drawn pressed only while the pointer is over it.
    m_model.Paint(dc, client, IsVertical(), IsEnabled(), m_over ? m_pressed : Part::None, track);
}

} // namespace platform::controls
