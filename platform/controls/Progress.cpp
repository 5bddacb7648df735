/*
 * Keeps a position inside a range and draws it as a partly filled bar, changing both through the
 * PBM_ messages. Each change of position goes through Move, which clamps it and decides whether
 * the bar needs repainting. That decision and Paint both rest on FilledLength, so a step is
 * skipped only when the computed pixel length stays the same. Range and colour changes repaint
 * without that test.
 */
#include "platform/controls/Progress.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::controls {

Progress::Progress(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

int Progress::Move(long long position) {
    const int previous = m_pos;
    // std::clamp needs ordered bounds, hence the inner max: if the range is reversed, the position
    // settles on m_low.
    m_pos = static_cast<int>(std::clamp<long long>(position, m_low, std::max(m_low, m_high)));
    // A long task steps many times per pixel: only a step the bar shows repaints it.
    if (m_pos != previous && FilledLength(m_pos) != FilledLength(previous))
        Invalidate();
    return previous;
}

int Progress::FilledLength(int position) {
    const long long range = static_cast<long long>(m_high) - m_low;
    if (range <= 0)
        return 0;
    CRect inside = Client();
    inside.DeflateRect(1, 1);
    const int length = (Style() & PBS_VERTICAL) ? inside.Height() : inside.Width();
    // The product is taken in 64 bits before dividing, so wide ranges do not overflow. With 200
    // pixels inside the border, a range of 0 to 100 and position 37, the result is 200 * 37 / 100
    // = 74.
    return static_cast<int>(length * (static_cast<long long>(position) - m_low) / range);
}

LRESULT Progress::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The old limits are packed as 16-bit halves, so a maximum of 100000 is reported as 34464.
        // PBM_GETRANGE gives the full values.
        const LRESULT previous = MAKELRESULT(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
        if (message == PBM_SETRANGE) {
            m_low = LOWORD(lParam);
            m_high = HIWORD(lParam);
        } else {
            m_low = static_cast<int>(wParam);
            m_high = static_cast<int>(lParam);
        }
        // Pulls the old position into the new range. The repaint after it is still needed, because
        // the same position may now fill a different share.
        Move(m_pos);
        Invalidate();
        return previous;
    }
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = m_low;
            range->iHigh = m_high;
        }
        return wParam ? m_low : m_high;
    case PBM_SETPOS:
        return Move(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return Move(static_cast<long long>(m_pos) + static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_pos;
    case PBM_SETSTEP: {
        const int previous = m_step;
        m_step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        // Past the end the bar starts over, keeping what the step went beyond.
        const long long span = std::max(1LL, static_cast<long long>(m_high) - m_low);
        // With a range of 0 to 100, position 95 and step 10 give 105, which wraps to 5, while
        // exactly 100 stays. A negative step mirrors this: 5 - 10 = -5 becomes 95. The span of at
        // least 1 keeps the remainder from dividing by zero on an empty range.
        long long next = static_cast<long long>(m_pos) + m_step;
        if (next > m_high)
            next = m_low + (next - m_low) % span;
        else if (next < m_low)
            next = m_high - (m_low - next) % span;
        return Move(next);
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        COLORREF& color = message == PBM_SETBARCOLOR ? m_bar : m_background;
        const COLORREF previous = color;
        color = static_cast<COLORREF>(lParam);
        Invalidate();
        return previous;
    }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void Progress::Paint(HDC dc) {
    const CRect client = Client();
    FillColor(dc, client, m_background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : m_background);
    const long long range = static_cast<long long>(m_high) - m_low;
    if (range <= 0)
        return;
    const COLORREF bar = m_bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_bar;
    CRect inside = client;
    inside.DeflateRect(1, 1);
    const bool vertical = (Style() & PBS_VERTICAL) != 0;
    const int length = vertical ? inside.Height() : inside.Width();
    const int filled = FilledLength(m_pos);
    if (Style() & PBS_SMOOTH) {
        CRect part = inside;
        if (vertical)
            part.top = part.bottom - filled;
        else
            part.right = part.left + filled;
        FillColor(dc, part, bar);
        return;
    }
    // Blocks two thirds as long as the bar is thick, two pixels apart.
    const int thickness = vertical ? inside.Width() : inside.Height();
    // The minimum of 2 keeps the loop advancing on a very thin bar.
    const int block = std::max(2, thickness * 2 / 3);
    // A block is drawn whole once it starts before the filled length. With blocks of 10 and 74
    // pixels filled, the last starts at 72 and reaches 82; only the bar's far end cuts one short.
    for (int at = 0; at < filled; at += block + 2) {
        const int size = std::min(block, length - at);
        const CRect part =
            vertical
                ? CRect(inside.left, inside.bottom - at - size, inside.right, inside.bottom - at)
                : CRect(inside.left + at, inside.top, inside.left + at + size, inside.bottom);
        FillColor(dc, part, bar);
    }
}

} // namespace platform::controls
