/*
 * Keeps a font as a family name, size, unit and style, and converts it to pixels, Pango
 * descriptions and LOGFONTW. Constructors record a failure in the status instead of throwing, so
 * callers check it after construction. EmPixels is the shared step: both line height and LOGFONTW
 * conversion start from the em size it computes. Describe then maps the stored name to a face, so
 * the font itself keeps the name it was given.
 */
#include "platform/gdi/GdiplusFont.h"

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiplusGraphics.h"

#include <cmath>
#include <cwchar>

namespace Gdiplus {

FontFamily::FontFamily(const WCHAR* name, const FontCollection*) {
    if (!name || !*name) {
        status_ = FontFamilyNotFound;
        return;
    }
    name_ = name;
}

const FontFamily* FontFamily::GenericSansSerif() {
    // Built on the first call and shared from then on, so callers must not delete the returned
    // pointer.
    static const FontFamily family(L"Microsoft Sans Serif");
    return &family;
}

const FontFamily* FontFamily::GenericSerif() {
    static const FontFamily family(L"Times New Roman");
    return &family;
}

const FontFamily* FontFamily::GenericMonospace() {
    static const FontFamily family(L"Courier New");
    return &family;
}

Status FontFamily::GetFamilyName(LPWSTR name, WORD) const {
    if (!name)
        return InvalidParameter;
    // The buffer must hold LF_FACESIZE characters even for a short name, since wcsncpy fills the
    // remainder with zeros. Longer names are cut, and the next line guarantees the terminator.
    std::wcsncpy(name, name_.c_str(), LF_FACESIZE - 1);
    name[LF_FACESIZE - 1] = 0;
    return status_;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : size_(emSize), style_(style), unit_(unit) {
    if (!family || !family->IsAvailable() || emSize <= 0 || unit == UnitDisplay) {
        // A usable family means the size or unit was at fault; otherwise the family is blamed,
        // even if the size is wrong too.
        status_ = family && family->IsAvailable() ? InvalidParameter : FontFamilyNotFound;
        return;
    }
    family_ = family->Name();
}

// Goes through a temporary family so that both constructors share one set of checks. The temporary
// may die here because a Font keeps the name, not the family object.
Font::Font(const WCHAR* family, REAL emSize, INT style, Unit unit, const FontCollection* collection)
    : size_(emSize), style_(style), unit_(unit) {
    FontFamily named(family, collection);
    *this = Font(&named, emSize, style, unit);
}

Font::Font(HDC, const LOGFONTW* font) : size_(0), style_(FontStyleRegular), unit_(UnitPixel) {
    if (!font) {
        status_ = InvalidParameter;
        return;
    }
    family_ = font->lfFaceName;
    // The sign of lfHeight is dropped, so -16 and 16 both give a 16-pixel em, and 0 falls back to
    // 13.
    size_ = static_cast<REAL>(std::abs(font->lfHeight ? font->lfHeight : 13));
    if (font->lfWeight >= FW_SEMIBOLD)
        style_ |= FontStyleBold;
    if (font->lfItalic)
        style_ |= FontStyleItalic;
    if (font->lfUnderline)
        style_ |= FontStyleUnderline;
    if (font->lfStrikeOut)
        style_ |= FontStyleStrikeout;
}

Status Font::GetFamily(FontFamily* family) const {
    if (!family)
        return InvalidParameter;
    *family = FontFamily(family_.c_str());
    return status_;
}

// At 96 dpi, 12 points give 12 * 96 / 72 = 16 pixels, and 300 document units give 96. The page
// scale matters only to units without a case of their own.
double Font::EmPixels(double dpi, double pixelsPerPageUnit) const {
    switch (unit_) {
    case UnitPixel:
        return size_;
    case UnitPoint:
        return size_ * dpi / 72.0;
    case UnitInch:
        return size_ * dpi;
    case UnitDocument:
        return size_ * dpi / 300.0;
    case UnitMillimeter:
        return size_ * dpi / 25.4;
    default: // world units
        return size_ * pixelsPerPageUnit;
    }
}

// The caller frees the result with pango_font_description_free. Underline and strikeout aren't
// carried in it, so text drawing must add them itself.
PangoFontDescription* Font::Describe(double em) const {
    PangoFontDescription* d = pango_font_description_new();
    std::string family = platform::gdi::FontEngine::FamilyFor(family_);
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_weight(d, (style_ & FontStyleBold) ? PANGO_WEIGHT_BOLD
                                                                  : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, (style_ & FontStyleItalic) ? PANGO_STYLE_ITALIC
                                                                   : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so Pango doesn't apply a resolution again to an em
    // already converted. The floor of 0.01 keeps the size above zero.
    pango_font_description_set_absolute_size(d, std::max(0.01, em) * PANGO_SCALE);
    return d;
}

REAL Font::GetHeight(REAL dpi) const {
    if (status_ != Ok)
        return 0;
    double em = EmPixels(dpi, 1.0);
    PangoFontDescription* d = Describe(em);
    PangoContext* context = platform::gdi::FontEngine::Instance().Context();
    PangoFont* font = pango_context_load_font(context, d);
    // Used when no font loads: a 16-pixel em then gives a line of 18.4 pixels.
    double height = em * 1.15;
    if (font) {
        PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
        height = pango_font_metrics_get_height(m) / static_cast<double>(PANGO_SCALE);
        pango_font_metrics_unref(m);
        g_object_unref(font);
    }
    pango_font_description_free(d);
    return static_cast<REAL>(height);
}

REAL Font::GetHeight(const Graphics* graphics) const {
    if (!graphics)
        return GetHeight(96.0f);
    // The height in pixels is divided by the page scale: at 2 pixels per unit, an 18-pixel line is
    // 9 units high.
    return GetHeight(graphics->GetDpiY()) / static_cast<REAL>(graphics->PixelsPerPageUnit());
}

Status Font::GetLogFontW(const Graphics* graphics, LOGFONTW* font) const {
    if (!font)
        return InvalidParameter;
    double dpi = graphics ? graphics->GetDpiY() : 96.0;
    double perUnit = graphics ? graphics->PixelsPerPageUnit() : 1.0;
    *font = LOGFONTW{};
    // A negative lfHeight means em height in GDI, as opposed to cell height. Ten points at 96 dpi
    // come to 13.33 pixels and are stored as -13.
    font->lfHeight = -static_cast<LONG>(std::lround(EmPixels(dpi, perUnit)));
    font->lfWeight = (style_ & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    font->lfItalic = (style_ & FontStyleItalic) ? 1 : 0;
    font->lfUnderline = (style_ & FontStyleUnderline) ? 1 : 0;
    font->lfStrikeOut = (style_ & FontStyleStrikeout) ? 1 : 0;
    font->lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed above, so the last character stays a terminator when a long name is
    // cut.
    std::wcsncpy(font->lfFaceName, family_.c_str(), LF_FACESIZE - 1);
    return status_;
}

} // namespace Gdiplus
