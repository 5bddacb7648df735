/*
 * Draws a slider and turns mouse and keyboard input into a position between m_min and m_max. Thumb
 * maps the position to pixels along the channel and PositionAt maps pixels back, both working from
 * Channel, so painting, hit testing and dragging agree. Position changes go through MoveTo, which
 * clamps and repaints but tells nobody; the input handlers then call Tell, which reports to the
 * target window as a scroll message. Messages that set the position or range send no such report.
 */
#include "platform/controls/Trackbar.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <initializer_list>

namespace platform::controls {

namespace {

constexpr int kThumbLength = 11;
constexpr int kThumbThickness = 21;
constexpr int kMargin = 8;

// The thumb points at the ticks (down, or right on a vertical bar): a raised body whose end
// narrows to a point, lit from the top left like every raised edge.
void DrawPointedThumb(HDC dc, const CRect& thumb, bool vertical) {
    // Coordinates across the thumb (u) and towards its point (v).
    const int across = vertical ? thumb.Height() : thumb.Width();
    const int along = vertical ? thumb.Width() : thumb.Height();
    auto at = [&](int u, int v) {
        return vertical ? POINT{thumb.left + v, thumb.top + u}
                        : POINT{thumb.left + u, thumb.top + v};
    };
    // The end narrows at 45 degrees: a thumb 11 across and 21 along has its tip at u 5 and its
    // shoulders at v 15, five pixels short of the last row at 20.
    const int tip = (across - 1) / 2;
    const int shoulder = along - 1 - tip;
    const POINT outline[] = {at(0, 0), at(across - 1, 0), at(across - 1, shoulder),
                             at(tip, along - 1), at(0, shoulder)};
    const HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_3DFACE));
    const HPEN face = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    const HGDIOBJ oldPen = SelectObject(dc, face);
    Polygon(dc, outline, 5);
    auto line = [&](COLORREF color, std::initializer_list<POINT> points) {
        const HPEN pen = CreatePen(PS_SOLID, 1, color);
        SelectObject(dc, pen);
        const POINT* p = points.begin();
        MoveToEx(dc, p->x, p->y, nullptr);
        for (++p; p != points.end(); ++p)
            LineTo(dc, p->x, p->y);
        // LineTo leaves out the last pixel of a line, so it is set separately.
        SetPixel(dc, points.end()[-1].x, points.end()[-1].y, color);
        SelectObject(dc, face);
        DeleteObject(pen);
    };
    // Later lines paint over shared pixels, so the dark edges keep the far corner and the tip.
    line(GetSysColor(COLOR_3DHILIGHT), {at(0, shoulder), at(0, 0), at(across - 1, 0)});
    line(GetSysColor(COLOR_3DHILIGHT), {at(0, shoulder), at(tip, along - 1)});
    line(GetSysColor(COLOR_3DDKSHADOW),
         {at(across - 1, 0), at(across - 1, shoulder), at(tip, along - 1)});
    line(GetSysColor(COLOR_3DSHADOW),
         {at(across - 2, 1), at(across - 2, shoulder), at(tip, along - 2)});
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(face);
}

} // namespace

Trackbar::Trackbar(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

// The channel is 4 pixels thick and stops 8 short of either end, which leaves room for the 5
// pixels by which the thumb overhangs it at the limits.
CRect Trackbar::Channel() const {
    const CRect client = Client();
    if (IsVertical()) {
        const int x = client.left + client.Width() / 2;
        return CRect(x - 2, client.top + kMargin, x + 2, client.bottom - kMargin);
    }
    const int y = client.top + client.Height() / 2;
    return CRect(client.left + kMargin, y - 2, client.right - kMargin, y + 2);
}

CRect Trackbar::Thumb() const {
    const CRect channel = Channel();
    // 64-bit arithmetic keeps the span and the product from overflowing across the int range.
    // Position 25 of 0 to 100 on a channel of 200 gives offset 50; an empty or reversed range puts
    // the thumb at the start.
    const long long span = static_cast<long long>(m_max) - m_min;
    const int length = (IsVertical() ? channel.Height() : channel.Width());
    const int offset =
        span > 0 ? static_cast<int>(length * (static_cast<long long>(m_pos) - m_min) / span) : 0;
    if (IsVertical()) {
        const int y = channel.top + offset;
        const int x = channel.left + channel.Width() / 2;
        return CRect(x - kThumbThickness / 2, y - kThumbLength / 2, x + kThumbThickness / 2 + 1,
                     y + kThumbLength / 2 + 1);
    }
    const int x = channel.left + offset;
    const int y = channel.top + channel.Height() / 2;
    return CRect(x - kThumbLength / 2, y - kThumbThickness / 2, x + kThumbLength / 2 + 1,
                 y + kThumbThickness / 2 + 1);
}

// The inverse of Thumb, rounded to the nearest position: offset 57 of 200 over a range of 10 gives
// (570 + 100) / 200 = 3. Pixels beyond the channel count as its ends, and the length is at least 1
// so that the division is defined.
int Trackbar::PositionAt(int pixel) const {
    const CRect channel = Channel();
    const int start = IsVertical() ? channel.top : channel.left;
    const int length =
        std::max(1, static_cast<int>(IsVertical() ? channel.Height() : channel.Width()));
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long offset = std::clamp(pixel - start, 0, length);
    return m_min + static_cast<int>((offset * span + length / 2) / length);
}

bool Trackbar::MoveTo(int position) {
    // While a program sets the limits one after the other, the minimum may exceed the maximum; the
    // upper bound is then raised to the minimum, as std::clamp needs ordered bounds. The result
    // tells callers whether anything changed.
    const int next = std::clamp(position, m_min, std::max(m_min, m_max));
    if (next == m_pos)
        return false;
    m_pos = next;
    Invalidate();
    return true;
}

// Only the low 16 bits of the position fit beside the code, so for a wider range the receiver has
// to ask with TBM_GETPOS.
void Trackbar::Tell(WORD code) {
    if (HWND target = NotifyTarget())
        SendMessageW(target, IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(m_pos)),
                     reinterpret_cast<LPARAM>(Window()));
}

LRESULT Trackbar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return m_pos;
    case TBM_SETPOS:
        MoveTo(static_cast<int>(lParam));
        return 0;
    case TBM_GETRANGEMIN:
        return m_min;
    case TBM_GETRANGEMAX:
        return m_max;
    case TBM_SETRANGE:
        m_min = static_cast<SHORT>(LOWORD(lParam));
        m_max = static_cast<SHORT>(HIWORD(lParam));
        // Clamps the old position to the new range. The repaint follows in any case, since thumb
        // and ticks shift even when the position stays the same.
        MoveTo(m_pos);
        Invalidate();
        return 0;
    case TBM_SETRANGEMIN:
        m_min = static_cast<int>(lParam);
        MoveTo(m_pos);
        Invalidate();
        return 0;
    case TBM_SETRANGEMAX:
        m_max = static_cast<int>(lParam);
        MoveTo(m_pos);
        Invalidate();
        return 0;
    case TBM_SETPAGESIZE: {
        const int previous = m_page;
        m_page = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETPAGESIZE:
        return m_page;
    case TBM_SETLINESIZE: {
        const int previous = m_line;
        m_line = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETLINESIZE:
        return m_line;
    // Makes a dialog leave the arrow keys to the trackbar instead of moving the focus with them.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        SetFocus(Window());
        const CPoint point(lParam);
        const CRect thumb = Thumb();
        const int along = IsVertical() ? point.y : point.x;
        if (thumb.PtInRect(point)) {
            m_dragging = true;
            // The pointer's distance from the thumb's centre is kept through the drag, or the
            // thumb would jump on the first move: gripped 3 pixels past the centre, a pointer at
            // 113 means pixel 110.
            m_grab = along - (IsVertical() ? thumb.CenterPoint().y : thumb.CenterPoint().x);
            SetCapture(Window());
            return 0;
        }
        const int centre = IsVertical() ? thumb.CenterPoint().y : thumb.CenterPoint().x;
        const bool forward = along > centre;
        // A press beside the thumb moves one page towards the pointer. The page code is sent only
        // if the position changed, TB_ENDTRACK in either case.
        if (MoveTo(m_pos + (forward ? m_page : -m_page)))
            Tell(forward ? TB_PAGEDOWN : TB_PAGEUP);
        Tell(TB_ENDTRACK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            const CPoint point(lParam);
            if (MoveTo(PositionAt((IsVertical() ? point.y : point.x) - m_grab)))
                Tell(TB_THUMBTRACK);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED.
            m_dragging = false;
            ReleaseCapture();
            Tell(TB_THUMBPOSITION);
            Tell(TB_ENDTRACK);
        }
        return 0;
    // Losing the capture ends the drag where the thumb stands, without a report.
    case WM_CAPTURECHANGED:
        m_dragging = false;
        return 0;
    case WM_KEYDOWN: {
        int target = m_pos;
        WORD code = TB_ENDTRACK;
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            target -= m_line;
            code = TB_LINEUP;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            target += m_line;
            code = TB_LINEDOWN;
            break;
        case VK_PRIOR:
            target -= m_page;
            code = TB_PAGEUP;
            break;
        case VK_NEXT:
            target += m_page;
            code = TB_PAGEDOWN;
            break;
        case VK_HOME:
            target = m_min;
            code = TB_TOP;
            break;
        case VK_END:
            target = m_max;
            code = TB_BOTTOM;
            break;
        default:
            return Default(message, wParam, lParam);
        }
        // Unlike a press beside the thumb, a key is reported even at the end of the range, where
        // MoveTo changes nothing. TB_ENDTRACK follows when the key is released.
        MoveTo(target);
        Tell(code);
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            Tell(TB_ENDTRACK);
            return 0;
        default:
            return Default(message, wParam, lParam);
        }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void Trackbar::Paint(HDC dc) {
    const CRect client = Client();
    const HBRUSH brush = ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    FillRect(dc, &client, brush);
    RECT channel = Channel();
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    if (!(Style() & TBS_NOTICKS)) {
        // Ticks at both ends, and at every position with TBS_AUTOTICKS.
        const CRect track = Channel();
        const long long span = static_cast<long long>(m_max) - m_min;
        const int length = IsVertical() ? track.Height() : track.Width();
        // Without TBS_AUTOTICKS the step is the whole span, so the loop visits just 0 and the
        // span. With it, a range of 10 on 200 pixels puts a tick every 20. The span test in the
        // loop keeps an empty range from dividing by zero.
        const int step = (Style() & TBS_AUTOTICKS) ? 1 : static_cast<int>(std::max(1LL, span));
        const HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
        for (long long value = 0; value <= span && span > 0; value += step) {
            const int offset = static_cast<int>(length * value / span);
            const RECT tick = IsVertical() ? RECT{client.right - 6, track.top + offset,
                                                  client.right - 2, track.top + offset + 1}
                                           : RECT{track.left + offset, client.bottom - 6,
                                                  track.left + offset + 1, client.bottom - 2};
            FillRect(dc, &tick, ink);
        }
    }
    DrawPointedThumb(dc, Thumb(), IsVertical());
    if (HasFocus())
        DrawFocus(dc, client);
}

} // namespace platform::controls
