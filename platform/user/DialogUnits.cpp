/*
 * Measures a font's base units and uses them to convert dialog-unit rectangles to pixels.
 */
#include "platform/user/DialogUnits.h"

#include "platform/gdi/Gdi.h"

namespace platform::user {

namespace {

// value × numerator / denominator, rounded half away from zero.
int Scale(int value, int numerator, int denominator) {
    // The product is widened so it cannot overflow an int. Half the divisor is added away from
    // zero: -3 × 6 / 4 becomes (-18 - 2) / 4 = -5.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

CSize FontBaseUnits(HFONT font) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Dividing 52 letters by 26 gives twice the average width, and (n + 1) / 2 rounds it: 338
    // pixels give 13, then 7.
    return CSize((extent.cx / 26 + 1) / 2, metrics.tmHeight);
}

CRect DialogUnitsToPixels(const RECT& rect, CSize baseUnits) {
    return CRect(Scale(rect.left, baseUnits.cx, 4), Scale(rect.top, baseUnits.cy, 8),
                 Scale(rect.right, baseUnits.cx, 4), Scale(rect.bottom, baseUnits.cy, 8));
}

} // namespace platform::user
