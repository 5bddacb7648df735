/*
 * Draws small pieces of the classic look straight onto a caller's DC. The functions do not depend
 * on one another, and those that change the DC's colours or background mode put the old values
 * back before returning. The only thing kept between calls is the track brush, made once and
 * shared.
 */
#include "platform/controls/ControlDrawing.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"

#include <cstdint>

namespace platform::controls {

void DrawControlText(HDC dc, std::wstring_view text, RECT rect, UINT format, bool enabled) {
    const int mode = SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(text.size());
    if (enabled) {
        DrawTextW(dc, text.data(), length, &rect, format);
    } else {
        // The highlight copy goes down first, so that the grey text drawn over it leaves only its
        // lower-right edge showing.
        const COLORREF color = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT emboss{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
        DrawTextW(dc, text.data(), length, &emboss, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.data(), length, &rect, format);
        SetTextColor(dc, color);
    }
    SetBkMode(dc, mode);
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    const COLORREF previous = SetBkColor(dc, color);
    // ETO_OPAQUE without any text fills the rectangle in the background colour, so no brush has to
    // be made.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void DrawFocus(HDC dc, RECT rect) {
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &rect);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}

void DrawRadioBox(HDC dc, POINT topLeft, bool checked, bool enabled, bool pushed) {
    constexpr int kSize = 12;
    const COLORREF face = GetSysColor(enabled && !pushed ? COLOR_WINDOW : COLOR_BTNFACE);
    const COLORREF dot = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Squared distance of the pixel's centre from the box centre, in quarter pixels.
            const int dx = 2 * x + 1 - kSize;
            const int dy = 2 * y + 1 - kSize;
            const int d = dx * dx + dy * dy;
            const bool upperLeft = x + y < kSize - 1;
            COLORREF color;
            // The radii 6, 5, 4 and 2 appear as 144, 100, 64 and 16. In row 5, x = 0 gives 121 + 1
            // = 122, the outer ring; x = 1 gives 82, the inner ring; x = 4 gives 10, the dot. The
            // corner (0, 0) gives 242 and keeps what was there.
            if (d >= 4 * 36)
                continue;
            if (d >= 4 * 25)
                color = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            else if (d >= 4 * 16)
                color = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else if (checked && d < 4 * 4)
                color = dot;
            else
                color = face;
            SetPixelV(dc, topLeft.x + x, topLeft.y + y, color);
        }
    }
}

// The brush takes its colours at the first call and is the same handle for every caller, so a
// caller must not delete it.
HBRUSH ScrollTrackBrush() {
    static HBRUSH brush = [] {
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::uint32_t pixels[64];
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const COLORREF color = ((x + y) % 2) ? face : light;
                // A COLORREF has red in its low byte, a 32-bit bitmap pixel has blue there, so the
                // channels are put in order by hand.
                pixels[y * 8 + x] = (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                                    (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
                                    GetBValue(color);
            }
        }
        const HBITMAP pattern = CreateBitmap(8, 8, 1, 32, pixels);
        const HBRUSH made = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return made;
    }();
    return brush;
}

} // namespace platform::controls
