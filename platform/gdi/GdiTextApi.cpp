// Text output and measurement.

#include "platform/base/LastError.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

// A negative length means the text ends at its terminator. Null text gives an empty view whatever
// the length.
std::wstring_view View(LPCWSTR text, int length) {
    if (!text)
        return {};
    if (length < 0)
        return std::wstring_view(text);
    return std::wstring_view(text, static_cast<std::size_t>(length));
}

// Finds the face of the font selected in the context, or null when the context or its font cannot
// be found. The face lives inside the font object, so the pointer is good only as long as that
// object.
FontFace* FaceOf(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return nullptr;
    auto* font = ObjectTable::Instance().Find<GdiFont>(dc->St().font, ObjectKind::Font);
    return font ? &font->face : nullptr;
}

// DEFAULT_CHARSET is a request, not an answer, so it is reported as ANSI_CHARSET. This function
// therefore never returns DEFAULT_CHARSET, which GetTextCharsetInfo uses for failure.
BYTE CharsetOf(const LOGFONTW& font) {
    return font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
}

TEXTMETRICW MetricsOf(FontFace& face) {
    const FontFace::Metrics& m = face.GetMetrics();
    const LOGFONTW& log = face.Log();
    // Zeroed first, so tmOverhang, which is not set below, reads 0.
    TEXTMETRICW tm{};
    tm.tmHeight = m.Height();
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = L'?';
    tm.tmBreakChar = L' ';
    tm.tmItalic = log.lfItalic ? 1 : 0;
    tm.tmUnderlined = log.lfUnderline ? 1 : 0;
    tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
    // Family and pitch follow the family the engine picks for the face name, not the name itself.
    std::string family = FontEngine::FamilyFor(log.lfFaceName);
    BYTE familyBits = family == "Liberation Mono"    ? FF_MODERN
                      : family == "Liberation Serif" ? FF_ROMAN
                                                     : FF_SWISS;
    // The "fixed pitch" bit set means a variable-pitch font.
    BYTE pitch = family == "Liberation Mono" ? 0 : TMPF_FIXED_PITCH;
    // The monospaced family gives 0x30 | 0x02 | 0x04 = 0x36, the serif one 0x17 and the rest 0x27.
    tm.tmPitchAndFamily = static_cast<BYTE>(familyBits | pitch | TMPF_VECTOR | TMPF_TRUETYPE);
    tm.tmCharSet = CharsetOf(log);
    return tm;
}

// Draws one line at logical (x, y) with the context's alignment and background mode.
BOOL OutputText(DeviceContext& dc, int x, int y, UINT options, const RECT* rect,
                std::wstring_view text, const int* dx) {
    TextPainter painter(dc);
    if (!painter.IsValid())
        return FALSE;
    // Dereferences rect, so call it only after checking that rect is not null.
    const auto surfaceRect = [&] {
        return dc.ToSurface(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom));
    };
    // An empty line draws only its opaque rectangle, which is how a solid fill is made: no font
    // is measured or loaded for it.
    if (text.empty()) {
        if (rect != nullptr && (options & ETO_OPAQUE))
            painter.FillRect(surfaceRect(), dc.St().bkColor, std::nullopt);
        return TRUE;
    }
    UINT align = dc.St().textAlign;
    // With this flag the caller's x and y are ignored and the line starts at the context's current
    // position.
    bool updatePosition = align & TA_UPDATECP;
    if (updatePosition) {
        x = dc.St().position.x;
        y = dc.St().position.y;
    }
    // Text with an escapement gets no background, since the fill below is an upright rectangle.
    const bool opaque = dc.St().bkMode == OPAQUE && painter.Face().Escapement() == 0;
    int width = 0;
    std::vector<int> offsets;
    // The caller's advances replace measuring, and there must be one for each character. Advances
    // 8, 6 and 7 give offsets 0, 8 and 14 and a width of 21.
    if (dx) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            offsets.push_back(width);
            width += dx[i];
        }
    } else if ((align & TA_CENTER) || opaque || updatePosition) {
        // Measured only where the alignment, the background or the current position needs
        // it: a plain line needs none, and measuring is a good part of drawing it.
        width = painter.Width(text);
    }
    int height = painter.Height();
    int dxLeft = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the whole mask has to be compared and
    // centring tested first. A width of 50 shifts centred text by -25 and right-aligned text by
    // -50.
    if ((align & TA_CENTER) == TA_CENTER)
        dxLeft = -width / 2;
    else if (align & TA_RIGHT)
        dxLeft = -width;
    int dyTop = 0;
    // The same overlap: TA_BASELINE (24) contains TA_BOTTOM (8).
    if ((align & TA_BASELINE) == TA_BASELINE)
        dyTop = -painter.Ascent();
    else if (align & TA_BOTTOM)
        dyTop = -height;

    // Stays unset unless ETO_CLIPPED is given with a rectangle.
    std::optional<RECT> limit;
    if (rect) {
        const RECT area = surfaceRect();
        if (options & ETO_OPAQUE)
            painter.FillRect(area, dc.St().bkColor, std::nullopt);
        if (options & ETO_CLIPPED)
            limit = area;
    }
    // The reference point in surface coordinates, before alignment. Draw gets it besides the
    // aligned corner.
    int originX = x + dc.DX();
    int originY = y + dc.DY();
    int left = originX + dxLeft;
    int top = originY + dyTop;
    // Filled before the characters are drawn, or it would cover them. The width is known here
    // because an opaque background forces measuring above.
    if (opaque)
        painter.FillRect(RECT{left, top, left + width, top + height}, dc.St().bkColor, limit);
    if (dx) {
        for (std::size_t i = 0; i < text.size(); ++i)
            painter.Draw(left + offsets[i], top, text.substr(i, 1), dc.St().textColor, limit,
                         originX, originY);
    } else {
        painter.Draw(left, top, text, dc.St().textColor, limit, originX, originY);
    }
    // Centred text leaves the position alone. Right-aligned text moves it back by the width, so
    // the next piece ends where this one began.
    if (updatePosition && (align & TA_CENTER) != TA_CENTER)
        dc.St().position.x += (align & TA_RIGHT) ? -width : width;
    return TRUE;
}

} // namespace

// A negative length is refused here, so the text need not be terminated. Null text is accepted
// with length 0.
BOOL TextOutW(HDC handle, int x, int y, LPCWSTR text, int length) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || length < 0 || (!text && length > 0))
        return FALSE;
    return OutputText(*dc, x, y, 0, nullptr, View(text, length), nullptr);
}

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                 UINT length, const int* dx) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (!text && length > 0))
        return FALSE;
    return OutputText(*dc, x, y, options, rect, View(text, static_cast<int>(length)), dx);
}

// The height is that of the font's line and does not depend on the text.
BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int length, SIZE* size) {
    FontFace* face = FaceOf(handle);
    if (!face || !size || length < 0 || (!text && length > 0))
        return FALSE;
    size->cx = face->TextWidth(View(text, length));
    size->cy = face->GetMetrics().Height();
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC handle, LPCWSTR text, int length, int maxExtent, int* fit,
                           int* partialWidths, SIZE* size) {
    FontFace* face = FaceOf(handle);
    if (!face || !size || length < 0 || (!text && length > 0))
        return FALSE;
    // Right edge of each character measured from the start of the text, so ends[i] is the width of
    // the first i + 1 characters.
    std::vector<int> ends;
    face->PartialWidths(View(text, length), ends);
    if (fit) {
        // Counts the characters ending within the limit: ends of 7, 13 and 21 with a limit of 15
        // give 2.
        int count = 0;
        while (count < length && ends[static_cast<std::size_t>(count)] <= maxExtent)
            ++count;
        *fit = count;
    }
    // Writes every width, not just those that fit, so the buffer needs room for the whole text.
    if (partialWidths)
        std::copy(ends.begin(), ends.end(), partialWidths);
    // The size covers the whole text, whatever maxExtent was.
    size->cx = ends.empty() ? 0 : ends.back();
    size->cy = face->GetMetrics().Height();
    return TRUE;
}

BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics) {
    FontFace* face = FaceOf(handle);
    if (!face || !metrics)
        return FALSE;
    *metrics = MetricsOf(*face);
    return TRUE;
}

UINT GetOutlineTextMetricsW(HDC handle, UINT size, OUTLINETEXTMETRICW* metrics) {
    FontFace* face = FaceOf(handle);
    if (!face)
        return 0;
    // A null buffer asks for the size to allocate; a buffer that is too small returns 0 and is not
    // written.
    if (!metrics)
        return sizeof(OUTLINETEXTMETRICW);
    if (size < sizeof(OUTLINETEXTMETRICW))
        return 0;
    const FontFace::Metrics& m = face->GetMetrics();
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof(OUTLINETEXTMETRICW);
    otm.otmTextMetrics = MetricsOf(*face);
    otm.otmEMSquare = 2048;
    otm.otmAscent = m.ascent;
    // Negative because it lies below the baseline, while tmDescent in the nested metrics is
    // positive. The bottom of the font box follows the same rule.
    otm.otmDescent = -m.descent;
    otm.otmLineGap = static_cast<UINT>(m.externalLeading);
    otm.otmrcFontBox = RECT{0, m.ascent, m.maxCharWidth, -m.descent};
    otm.otmsStrikeoutSize = static_cast<UINT>(m.strikeoutThickness);
    otm.otmsStrikeoutPosition = m.strikeoutPosition;
    otm.otmsUnderscoreSize = m.underlineThickness;
    otm.otmsUnderscorePosition = m.underlinePosition;
    *metrics = otm;
    return sizeof(OUTLINETEXTMETRICW);
}

int GetTextFaceW(HDC handle, int size, LPWSTR face) {
    FontFace* font = FaceOf(handle);
    if (!font)
        return 0;
    // The name the font was created with, not the family the engine draws it in.
    std::wstring_view name(font->Log().lfFaceName);
    // The size query counts the terminator, while the copy below does not: "Tahoma" answers 7
    // here, and a buffer of 4 receives "Tah" and returns 3.
    if (!face)
        return static_cast<int>(name.size()) + 1;
    // Needed before the subtraction below: size 0 would become -1 and then a huge unsigned count.
    if (size <= 0)
        return 0;
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::wmemcpy(face, name.data(), n);
    face[n] = 0;
    return static_cast<int>(n);
}

int GetTextCharsetInfo(HDC handle, FONTSIGNATURE* signature, DWORD) {
    FontFace* face = FaceOf(handle);
    if (!face)
        return DEFAULT_CHARSET;
    // The signature is optional; GetTextCharset passes null and wants only the return value.
    if (signature) {
        *signature = FONTSIGNATURE{};
        signature->fsCsb[0] = 1; // Latin 1
    }
    return CharsetOf(face->Log());
}

int GetTextCharset(HDC handle) {
    return GetTextCharsetInfo(handle, nullptr, 0);
}

// Calls proc for one named family or, when family is null, for the mapped names and then the
// installed families. It stops as soon as proc returns 0.
int EnumFontFamiliesW(HDC handle, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    if (!FindDC(handle) || !proc)
        return 0;
    // Each family is described at the default GUI font's size: a caller that only asks whether
    // a family is installed then loads no size the interface does not draw with anyway, and
    // loading a size of a face costs a few milliseconds.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    // The descriptions are locals, so proc must copy what it wants to keep.
    auto report = [&](const std::wstring& name) {
        LOGFONTW font{};
        font.lfHeight = gui.lfHeight;
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = ANSI_CHARSET;
        // Copies at most 31 characters into a zeroed array, which keeps the terminator for longer
        // names.
        std::wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        FontFace face(font);
        TEXTMETRICW metrics = MetricsOf(face);
        return proc(&font, &metrics, TRUETYPE_FONTTYPE, data);
    };
    FontEngine& engine = FontEngine::Instance();
    if (family) {
        // An unknown family returns 1 without calling proc, so callers detect a missing font by
        // proc not having run.
        if (!engine.IsKnownFace(family))
            return 1;
        return report(family);
    }
    // Windows face names, reported before the families the font map lists.
    static const wchar_t* const mapped[] = {
        L"Arial",    L"Courier New", L"MS Sans Serif",  L"Microsoft Sans Serif",
        L"Segoe UI", L"Tahoma",      L"Times New Roman"};
    int result = 1;
    for (const wchar_t* name : mapped) {
        result = report(name);
        if (!result)
            return 0;
    }
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(engine.FontMap(), &families, &count);
    // A zero from proc ends the loop instead of returning, so the array is still freed below.
    for (int i = 0; i < count && result; ++i)
        result = report(platform::Utf8ToWide(pango_font_family_get_name(families[i])));
    // Frees only the array; the families in it belong to the font map.
    g_free(families);
    return result;
}
