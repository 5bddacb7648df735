/*
 * Changes pixels directly where GDI has no matching operation, and converts colours for callers
 * that compute their own shades. HighlightRect and DrawShadow open a PixelSection over an area,
 * rewrite its words through precomputed channel tables and call Commit; without Commit, changes
 * made in a copied section are lost. FillGradient needs no pixel access and paints solid bands
 * with brushes. The static colour functions keep no state; the hue functions take and return
 * fractions, except the Degrees variants, which take hue in degrees.
 */
#include "toolkit/bars/RXKMDrawManager.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "toolkit/bars/RXKMDibSection.h"
#include "toolkit/bars/RXKMGlobalData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The pixels of an area of the target as 0x00RRGGBB words. When the target draws on a 32-bit
// section without a clip region the words are the target's own; otherwise the area is copied
// into a section of its own and written back at the end.
class PixelSection {
public:
    PixelSection(HDC target, int x, int y, int width, int height)
        : m_target(target), m_x(x), m_y(y), m_width(width), m_height(height) {
        if (UseTargetPixels()) {
            return;
        }
        // A DC or bitmap that could not be made leaves m_old null, which Valid reports; callers
        // must check it before touching a pixel.
        m_dc = CreateCompatibleDC(target);
        m_bitmap = RXKMCreateDibSection32(width, height, &m_bits);
        m_stride = width;
        if (m_dc != nullptr && m_bitmap != nullptr) {
            m_old = SelectObject(m_dc, m_bitmap);
            BitBlt(m_dc, 0, 0, m_width, m_height, target, x, y, SRCCOPY);
            // GDI may batch its calls, so the copy must be finished before the processor reads the
            // bits.
            GdiFlush();
        }
    }
    ~PixelSection() {
        // The order matters: a bitmap cannot be deleted while it is selected in a DC. In direct
        // mode all three handles are null and nothing is released.
        if (m_old != nullptr) {
            SelectObject(m_dc, m_old);
        }
        if (m_bitmap != nullptr) {
            DeleteObject(m_bitmap);
        }
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    PixelSection(const PixelSection&) = delete;
    PixelSection& operator=(const PixelSection&) = delete;

    bool Valid() const { return m_bits != nullptr && (m_direct || m_old != nullptr); }
    // Does no range check; callers stay inside the area or ask Contains first.
    DWORD& At(int x, int y) { return m_bits[static_cast<long>(y) * m_stride + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Puts the changed pixels where they belong.
    void Commit() {
        if (!m_direct && Valid()) {
            BitBlt(m_target, m_x, m_y, m_width, m_height, m_dc, 0, 0, SRCCOPY);
        }
    }

private:
    // Decides whether the target's memory can be written in place, and if so sets m_bits, m_stride
    // and m_direct together.
    bool UseTargetPixels() {
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn gives 0 only when there is no clip region. Both a region and an error count
        // as clipped, because direct writes would ignore the clipping that BitBlt respects.
        const bool clipped = GetClipRgn(m_target, clip) != 0;
        DeleteObject(clip);
        auto* bitmap = static_cast<HBITMAP>(GetCurrentObject(m_target, OBJ_BITMAP));
        DIBSECTION section{};
        // GetObjectW fills a whole DIBSECTION only for a section; an ordinary bitmap gives a
        // smaller size. A positive height means the bottom row comes first, which the row
        // arithmetic in At does not handle.
        if (clipped || bitmap == nullptr ||
            GetObjectW(bitmap, sizeof(section), &section) != static_cast<int>(sizeof(section)) ||
            section.dsBm.bmBitsPixel != 32 || section.dsBm.bmBits == nullptr ||
            section.dsBmih.biHeight > 0) {
            return false;
        }
        // The area is given in logical coordinates, but memory is addressed in device pixels, so a
        // shifted origin has to be applied first. An area reaching past the bitmap falls back to
        // the copy, as writing it directly would leave the buffer.
        POINT origin{m_x, m_y};
        LPtoDP(m_target, &origin, 1);
        if (origin.x < 0 || origin.y < 0 || origin.x + m_width > section.dsBm.bmWidth ||
            origin.y + m_height > section.dsBm.bmHeight) {
            return false;
        }
        // Drawing still queued for this bitmap must land before its pixels are read.
        GdiFlush();
        m_stride = section.dsBm.bmWidthBytes / static_cast<int>(sizeof(DWORD));
        // m_bits points at the area's first pixel, not the bitmap's: with a stride of 100 words
        // and an origin of (10, 2) it starts at word 210.
        m_bits = static_cast<DWORD*>(section.dsBm.bmBits) + static_cast<long>(origin.y) * m_stride +
                 origin.x;
        m_direct = true;
        return true;
    }

    HDC m_target;
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    bool m_direct = false;
    int m_stride = 0;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// Section pixels hold red in the high byte, COLORREF in the low one.
DWORD SwapRedBlue(COLORREF color) {
    // RGB(0x12, 0x34, 0x56) is the COLORREF 0x00563412 and becomes 0x00123456.
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

} // namespace

BOOL CRXKMDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent) {
    if (nPercentage == 100 || rect.Width() <= 0 || rect.Height() <= 0) {
        return TRUE;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    // At 8 bits per pixel or fewer the area gets one solid brush, and neither the percentage nor
    // the transparent colour plays a part.
    if (global.bitsPerPixel <= 8) {
        m_dc.FillRect(&rect, &global.brLight);
        return TRUE;
    }
    PixelSection section(m_dc.GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height());
    if (!section.Valid()) {
        return FALSE;
    }
    // Unset stays 0xFFFFFFFF, which no pixel masked to 24 bits can equal, so the loop needs no
    // separate test for it.
    const DWORD transparent = clrTransparent == static_cast<COLORREF>(-1)
                                  ? static_cast<DWORD>(-1)
                                  : SwapRedBlue(clrTransparent);
    // One table per channel: every pixel takes the same rule, so each channel value is worked
    // out once.
    const int highlight[3] = {GetRValue(global.clrHighlight), GetGValue(global.clrHighlight),
                              GetBValue(global.clrHighlight)};
    std::array<std::array<BYTE, 256>, 3> table{};
    for (int channel = 0; channel < 3; ++channel) {
        for (int value = 0; value < 256; ++value) {
            // With -1, a value of 100 and a highlight of 255 give 100 + 155 / 2 = 177. With 50
            // percent, 101 becomes 51, because ScaleChannel rounds.
            table[channel][value] =
                static_cast<BYTE>(nPercentage == -1 ? value + (highlight[channel] - value) / 2
                                                    : ScaleChannel(value, nPercentage * 0.01));
        }
    }
    for (int y = 0; y < rect.Height(); ++y) {
        for (int x = 0; x < rect.Width(); ++x) {
            DWORD& pixel = section.At(x, y);
            // The top byte is ignored in the comparison, and a rewritten pixel gets zero there.
            if ((pixel & 0xFFFFFF) == transparent) {
                continue;
            }
            pixel = (static_cast<DWORD>(table[0][(pixel >> 16) & 0xFF]) << 16) |
                    (static_cast<DWORD>(table[1][(pixel >> 8) & 0xFF]) << 8) |
                    table[2][pixel & 0xFF];
        }
    }
    section.Commit();
    return TRUE;
}

// Each band's colour is a weighted mean of the two ends. From 0 to 255, band 32 has 127 and the
// last band, 63, has 251.
void CRXKMDrawManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish,
                                    BOOL bHorz) {
    constexpr int kBands = 64;
    const int width = rect.Width();
    const int height = rect.Height();
    for (int k = 0; k < kBands; ++k) {
        const auto channel = [k](int start, int finish) {
            return static_cast<BYTE>(((kBands - k) * start + k * finish) / kBands);
        };
        const COLORREF band = RGB(channel(GetRValue(colorStart), GetRValue(colorFinish)),
                                  channel(GetGValue(colorStart), GetGValue(colorFinish)),
                                  channel(GetBValue(colorStart), GetBValue(colorFinish)));
        CRect bandRect = rect;
        if (bHorz) {
            // Each band's right edge is computed exactly as the next one's left edge, so rounding
            // leaves no gaps. At width 100, band 1 covers 1 to 3 and band 2 starts at 3.
            bandRect.left = rect.left + ((width * k) >> 6);
            bandRect.right = rect.left + ((width * (k + 1)) >> 6);
        } else {
            // Vertical bands are counted from the bottom, so the start colour lies at the lower
            // edge.
            bandRect.top = rect.bottom - ((height * (k + 1)) >> 6);
            bandRect.bottom = rect.bottom - ((height * k) >> 6);
        }
        // An area under 64 pixels across gives some bands no extent; at width 32, band 0 runs from
        // 0 to 0.
        if (bandRect.Width() <= 0 || bandRect.Height() <= 0) {
            continue;
        }
        CBrush brush;
        brush.CreateSolidBrush(band);
        m_dc.FillRect(&bandRect, &brush);
    }
}

// Darkens two strips outside the rectangle, each nDepth thick, by scaling the pixels already
// there. Both strips start nDepth in from the rectangle's top or left corner and fade in from that
// end. FALSE can come after the right strip has already been written, when only the second section
// fails.
BOOL CRXKMDrawManager::DrawShadow(CRect rect, int nDepth, int iMinBrightness, int iMaxBrightness,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight) {
    const int W = rect.Width();
    const int H = rect.Height();
    const int D = nDepth;
    if (D <= 0 || W <= 0 || H <= 0) {
        return TRUE;
    }
    HDC target = m_dc.GetSafeHdc();
    // Ready strips are used only if both bitmaps hold an image; otherwise the shadow is computed
    // again and each bitmap passed in is replaced.
    if (pBmpSaveBottom != nullptr && pBmpSaveRight != nullptr &&
        pBmpSaveBottom->GetSafeHandle() != nullptr && pBmpSaveRight->GetSafeHandle() != nullptr) {
        m_dc.DrawState(CPoint(rect.right, rect.top), CSize(D, H + D),
                       static_cast<HBITMAP>(*pBmpSaveRight), DSS_NORMAL);
        m_dc.DrawState(CPoint(rect.left, rect.bottom), CSize(W + D, D),
                       static_cast<HBITMAP>(*pBmpSaveBottom), DSS_NORMAL);
        return TRUE;
    }
    // Integer division: from 100 to 50 at depth 5 the step is 10, giving 50, 60 and so on to 100.
    // At depth 4 it is 12, and the lightest entry is 98.
    const int step = (iMinBrightness - iMaxBrightness) / D;
    // Every shadow pixel is darkened to one of D + 1 percentages, iMaxBrightness + k * step,
    // so each channel is scaled through a table per k rather than divided pixel by pixel.
    std::vector<std::array<BYTE, 256>> channels(static_cast<std::size_t>(D) + 1);
    for (int k = 0; k <= D; ++k) {
        for (int value = 0; value < 256; ++value) {
            // Only red is filled in and read back, as a way to run a single channel through
            // ScaleColorPercent.
            channels[k][value] =
                GetRValue(ScaleColorPercent(RGB(value, 0, 0), iMaxBrightness + k * step));
        }
    }
    // A gives the level across the strip, darkest beside the rectangle; B gives the fade at the
    // strip's start, lightest first.
    const auto A = [](int k) { return k; };
    const auto B = [D](int k) { return D - k; };
    // Scales a pixel of the section placed at (left, top) of the shadowed rectangle
    // (0x00RRGGBB) by the k-th percentage; channel order does not matter.
    const auto scaler = [&channels](PixelSection& section, int left, int top) {
        return [&section, &channels, left, top](int x, int y, int k) {
            // The fade-in loops can run past the strip when the rectangle is narrower or lower
            // than the depth. With W = 2 and D = 5, x reaches 9 while the bottom strip is 7 wide.
            if (section.Contains(x - left, y - top)) {
                const std::array<BYTE, 256>& table = channels[k];
                DWORD& pixel = section.At(x - left, y - top);
                pixel = (static_cast<DWORD>(table[(pixel >> 16) & 0xFF]) << 16) |
                        (static_cast<DWORD>(table[(pixel >> 8) & 0xFF]) << 8) | table[pixel & 0xFF];
            }
        };
    };
    // Only the two strips are read and written: the right one first, then the bottom one,
    // which darkens the corner they share once more.
    {
        PixelSection section(target, rect.left + W, rect.top, D, H + D);
        if (!section.Valid()) {
            return FALSE;
        }
        const auto scale = scaler(section, W, 0);
        // Column i fades in from row D, then holds level i. At depth 5, column 0 takes levels 5,
        // 4, 3, 2, 1 in rows 5 to 9 and level 0 from row 10; column 4 takes level 5 in row 5 and
        // level 4 from row 6.
        for (int i = 0; i < D; ++i) {
            for (int j = 0; j <= D - 1 - i; ++j) {
                scale(W + i, D + j, B(j));
            }
            for (int y = 2 * D - i; y <= H + i; ++y) {
                scale(W + i, y, A(i));
            }
        }
        // Must come before the bottom section is opened: that one also copies the corner and would
        // otherwise write back its old pixels.
        section.Commit();
    }
    {
        PixelSection section(target, rect.left, rect.top + H, W + D, D);
        if (!section.Valid()) {
            return FALSE;
        }
        const auto scale = scaler(section, 0, H);
        for (int j = 0; j < D; ++j) {
            for (int i = 0; i <= D - 1 - j; ++i) {
                scale(D + i, H + j, B(i));
            }
            // The two long runs split the corner along its diagonal. Column i of the right strip
            // went down to H + i, while row j here stops at W + j - 1, so (W + 2, H + 2) belongs
            // to the right run and (W + 1, H + 2) to this one.
            for (int x = 2 * D - j; x <= W + j - 1; ++x) {
                scale(x, H + j, A(j));
            }
        }
        section.Commit();
    }

    const auto save = [&](CBitmap* bitmap, int width, int height, int copyWidth, int copyHeight,
                          int x, int y) {
        if (bitmap == nullptr) {
            return;
        }
        bitmap->DeleteObject();
        bitmap->CreateCompatibleBitmap(&m_dc, width, height);
        HDC memory = CreateCompatibleDC(target);
        HGDIOBJ old = SelectObject(memory, bitmap->GetSafeHandle());
        BitBlt(memory, 0, 0, copyWidth, copyHeight, target, x, y, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    };
    // Runs after both commits, so the images hold the finished pixels with the background mixed
    // in. They fit only a later call with the same size, depth and background.
    save(pBmpSaveRight, D + 1, H + D, D, H + D, rect.right, rect.top);
    save(pBmpSaveBottom, W + D, D + 1, W + D, D, rect.left, rect.bottom);
    return TRUE;
}

COLORREF CRXKMDrawManager::ScaleColorPercent(COLORREF color, int nPercentage) {
    const auto channel = [nPercentage](int value) {
        // Truncates and caps: 200 at 150 percent is 300, stored as 255. Without the cap the byte
        // would wrap to 44.
        return static_cast<BYTE>(std::min(value * nPercentage / 100, 255));
    };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

int CRXKMDrawManager::ScaleChannel(int nChannel, double dblFactor) {
    int value;
    // Multiplying cannot lighten zero, so it is raised by the factor's excess over 1 as a share of
    // 255: at 1.5, 0 becomes 128, while 100 becomes 150.
    if (nChannel == 0 && dblFactor > 1.0) {
        value = static_cast<int>((dblFactor - 1.0) * 255 + 0.5);
    } else {
        value = static_cast<int>(nChannel * dblFactor + 0.5);
    }
    return std::min(value, 255);
}

COLORREF CRXKMDrawManager::ScaleColorFactor(COLORREF color, double dblFactor) {
    return RGB(ScaleChannel(GetRValue(color), dblFactor), ScaleChannel(GetGValue(color), dblFactor),
               ScaleChannel(GetBValue(color), dblFactor));
}

COLORREF CRXKMDrawManager::BlendColors(COLORREF colorA, COLORREF colorB, int nPercentage) {
    const auto channel = [nPercentage](int a, int b) {
        // The percentage is colorA's share: 25 percent of 200 over 100 gives 125. It must stay
        // within 0 to 100, or the result may not fit a byte.
        return static_cast<BYTE>((nPercentage * a + (100 - nPercentage) * b) / 100);
    };
    return RGB(channel(GetRValue(colorA), GetRValue(colorB)),
               channel(GetGValue(colorA), GetGValue(colorB)),
               channel(GetBValue(colorA), GetBValue(colorB)));
}

// Computes one channel, with m1 its lowest and m2 its highest value. Over the hue circle it rises
// up to 1/6, stays at m2 up to 1/2, falls until 2/3 and then rests at m1. The wrap is applied
// once, enough for a hue in 0 to 1 shifted by a third.
double CRXKMDrawManager::HueToRgb(double m1, double m2, double h) {
    if (h < 0) {
        h += 1.0;
    } else if (h > 1) {
        h -= 1.0;
    }
    if (6.0 * h < 1) {
        return m1 + (m2 - m1) * 6.0 * h;
    }
    if (2.0 * h < 1) {
        return m2;
    }
    if (3.0 * h < 2.0) {
        return m1 + (m2 - m1) * ((2.0 / 3.0) - h) * 6.0;
    }
    return m1;
}

// Follows the same curve with its corners at 60, 180 and 240 degrees, but returns the channel
// already scaled to 0 to 255.
int CRXKMDrawManager::HueToRgbDegrees(float m1, float m2, float h) {
    if (h > 360) {
        h -= 360;
    } else if (h < 0) {
        h += 360;
    }
    if (h < 60) {
        return static_cast<int>((m1 + (m2 - m1) * h / 60) * 255);
    }
    if (h < 180) {
        return static_cast<int>(m2 * 255);
    }
    if (h < 240) {
        return static_cast<int>((m1 + (m2 - m1) * (240 - h) / 60) * 255);
    }
    return static_cast<int>(m1 * 255);
}

COLORREF CRXKMDrawManager::HlsToRgb(double H, double L, double S) {
    if (S == 0) {
        const auto grey = static_cast<BYTE>(L * 255);
        return RGB(grey, grey, grey);
    }
    // Hue 0, lightness 0.5 and saturation 1 give m2 = 1 and m1 = 0. Red, read a third further on,
    // is then 255, and green, read at 0, is 0.
    const double m2 = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double m1 = 2.0 * L - m2;
    return RGB(static_cast<BYTE>(HueToRgb(m1, m2, H + 1.0 / 3.0) * 255),
               static_cast<BYTE>(HueToRgb(m1, m2, H) * 255),
               static_cast<BYTE>(HueToRgb(m1, m2, H - 1.0 / 3.0) * 255));
}

COLORREF CRXKMDrawManager::HlsToRgbDegrees(double H, double L, double S) {
    if (S == 0) {
        const auto grey = static_cast<BYTE>(L * 255);
        return RGB(grey, grey, grey);
    }
    const auto l = static_cast<float>(L);
    const auto s = static_cast<float>(S);
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    const auto h = static_cast<float>(H);
    // For hue 120, lightness 0.5 and saturation 1, the channels are read at 240, 120 and 0
    // degrees, which gives pure green.
    return RGB(static_cast<BYTE>(HueToRgbDegrees(m1, m2, h + 120)),
               static_cast<BYTE>(HueToRgbDegrees(m1, m2, h)),
               static_cast<BYTE>(HueToRgbDegrees(m1, m2, h - 120)));
}

// The outputs come in the order H, S, L, whereas HlsToRgb takes H, L, S, so pass them on by name.
// Hue is a fraction of the circle; HlsToRgbDegrees needs it multiplied by 360.
void CRXKMDrawManager::RgbToHls(COLORREF rgb, double* H, double* S, double* L) {
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    const double maxValue = std::max({r, g, b});
    const double minValue = std::min({r, g, b});
    *L = (maxValue + minValue) / 2.0;
    // Greys have no hue, and the divisions below would divide by zero.
    if (maxValue == minValue) {
        *S = 0;
        *H = 0;
        return;
    }
    const double d = maxValue - minValue;
    *S = *L < 0.5 ? d / (maxValue + minValue) : d / (2.0 - maxValue - minValue);
    double hue;
    // The largest channel picks the third of the circle, and the other two give the offset within
    // it. Magenta, RGB(255, 0, 255), gives -1, then -1/6, and wraps to 5/6.
    if (r == maxValue) {
        hue = (g - b) / d;
    } else if (g == maxValue) {
        hue = 2.0 + (b - r) / d;
    } else {
        hue = 4.0 + (r - g) / d;
    }
    hue /= 6.0;
    if (hue < 0) {
        hue += 1.0;
    }
    *H = hue;
}
