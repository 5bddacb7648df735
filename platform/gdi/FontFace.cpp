/*
 * Turns a LOGFONTW into a Pango description and pixel metrics, and measures text with it. The work
 * is put off until Resolve, which GetMetrics, Layout, TextWidth and PartialWidths call first and
 * which starts afresh when the engine's generation has moved on. Simple text is summed from cached
 * advances; other text is laid out whole by FontEngine. Widths stay in Pango units until the end
 * and are then rounded to pixels. The symbol face skips Pango for its metrics and widths and uses
 * square cells.
 */
#include "platform/gdi/FontFace.h"

#include "platform/gdi/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace platform::gdi {

namespace {

constexpr int kDefaultHeight = -13;
// Characters below this have their advance in a flat array; the rest go to a map.
constexpr std::size_t kFlatAdvances = 0x600;

std::uint64_t NextFaceId() {
    static std::uint64_t next = 0;
    return ++next;
}

bool IsMarlett(const wchar_t* face) {
    std::wstring name(face);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return name == L"marlett";
}

struct RawMetrics {
    int ascent;
    int descent;
    int underlinePosition;
    int underlineThickness;
    int strikeoutPosition;
    int strikeoutThickness;
    int approximateWidth;
    int height;
};

// Values are in Pango units. If no font loads, all are zero, which Resolve has to cope with.
RawMetrics LoadMetrics(PangoFontDescription* description) {
    RawMetrics raw{};
    PangoContext* context = FontEngine::Instance().Context();
    PangoFont* font = pango_context_load_font(context, description);
    if (!font)
        return raw;
    PangoFontMetrics* m = pango_font_get_metrics(font, pango_language_from_string("en"));
    raw.ascent = pango_font_metrics_get_ascent(m);
    raw.descent = pango_font_metrics_get_descent(m);
    raw.underlinePosition = pango_font_metrics_get_underline_position(m);
    raw.underlineThickness = pango_font_metrics_get_underline_thickness(m);
    raw.strikeoutPosition = pango_font_metrics_get_strikethrough_position(m);
    raw.strikeoutThickness = pango_font_metrics_get_strikethrough_thickness(m);
    raw.approximateWidth = pango_font_metrics_get_approximate_char_width(m);
    raw.height = pango_font_metrics_get_height(m);
    pango_font_metrics_unref(m);
    g_object_unref(font);
    return raw;
}

int Ceil(int units) {
    // Rounds up so that glyphs are not cut: 1025 units, just over one pixel, become 2.
    return PANGO_PIXELS_CEIL(units);
}

} // namespace

FontFace::FontFace(const LOGFONTW& font) : log_(font), id_(NextFaceId()) {
    // A name may fill the whole array without a terminator, and IsMarlett reads it as a
    // null-terminated string.
    log_.lfFaceName[LF_FACESIZE - 1] = 0;
    symbol_ = IsMarlett(log_.lfFaceName);
}

FontFace::~FontFace() {
    if (description_)
        pango_font_description_free(description_);
}

// Summing advances matches a real layout because FontEngine turns kerning and ligatures off. One
// character outside these ranges, such as a tab or a combining mark from 0x300 on, sends the whole
// string to a layout instead.
bool FontFace::MeasuredAlone(wchar_t c) {
    // Scripts whose glyphs do not interact: each character's advance is its own.
    return (c >= 0x20 && c < 0x300) || (c >= 0x370 && c < 0x530) || (c >= 0x2000 && c < 0x2070) ||
           (c >= 0x20A0 && c < 0x20D0) || (c >= 0x2100 && c < 0x2200);
}

void FontFace::Resolve() {
    unsigned generation = FontEngine::Instance().Generation();
    if (description_ && generation_ == generation)
        return;
    generation_ = generation;
    // A new id keeps this face from matching layouts cached under its earlier one. The advances
    // must be forgotten with it, as they were measured under the old rendering; -1 marks one not
    // yet measured, since 0 is a valid advance.
    id_ = NextFaceId();
    advances_.assign(kFlatAdvances, -1);
    otherAdvances_.clear();
    if (description_)
        pango_font_description_free(description_);
    description_ = pango_font_description_new();
    std::string family = FontEngine::FamilyFor(log_.lfFaceName);
    pango_font_description_set_family(description_, family.c_str());
    // LOGFONTW and Pango use the same weight scale, so after clamping the number passes straight
    // through.
    int weight =
        log_.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(log_.lfWeight, 100, 1000);
    pango_font_description_set_weight(description_, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description_,
                                     log_.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // A negative height is the em size itself, a positive one the cell height, and 0 stands for an
    // em of 13 pixels.
    int height = log_.lfHeight == 0 ? kDefaultHeight : log_.lfHeight;
    double em = std::abs(height);
    if (height > 0 && !symbol_) {
        // A cell height: scale the em so that ascent + descent comes to it.
        constexpr double reference = 256.0;
        pango_font_description_set_absolute_size(description_, reference * PANGO_SCALE);
        RawMetrics raw = LoadMetrics(description_);
        // Measured at a large size so that rounding weighs little in the ratio. If ascent +
        // descent come to 320 at an em of 256, a cell of 20 needs an em of 20 * 256 / 320 = 16.
        // Without a font the cell is 0 and the height is used as the em.
        double cell = static_cast<double>(raw.ascent + raw.descent) / PANGO_SCALE;
        if (cell > 0)
            em = height * reference / cell;
    }
    pango_font_description_set_absolute_size(description_, em * PANGO_SCALE);

    metrics_ = Metrics{};
    metrics_.emPixels = static_cast<int>(std::lround(em));
    if (symbol_) {
        int cell = std::abs(height);
        metrics_.ascent = cell;
        metrics_.descent = 0;
        metrics_.aveCharWidth = metrics_.maxCharWidth = cell;
        metrics_.emPixels = cell;
        return;
    }
    RawMetrics raw = LoadMetrics(description_);
    metrics_.ascent = Ceil(raw.ascent);
    metrics_.descent = Ceil(raw.descent);
    metrics_.internalLeading = std::max(0, metrics_.Height() - metrics_.emPixels);
    metrics_.externalLeading = std::max(0, Ceil(raw.height) - metrics_.Height());
    metrics_.aveCharWidth = std::max(1, PANGO_PIXELS(raw.approximateWidth));
    metrics_.underlinePosition = PANGO_PIXELS(raw.underlinePosition);
    // At least one pixel, or the line would vanish at small sizes.
    metrics_.underlineThickness = std::max(1, PANGO_PIXELS(raw.underlineThickness));
    metrics_.strikeoutPosition = PANGO_PIXELS(raw.strikeoutPosition);
    metrics_.strikeoutThickness = std::max(1, PANGO_PIXELS(raw.strikeoutThickness));
    // Must come last: Advance lays out text with the id, description and size set above. It does
    // not call Resolve, so there is no recursion.
    metrics_.maxCharWidth = std::max(metrics_.aveCharWidth, PANGO_PIXELS(Advance(L'W')));
}

const FontFace::Metrics& FontFace::GetMetrics() {
    Resolve();
    return metrics_;
}

const FontEngine::DrawnLayout& FontFace::Layout(std::wstring_view text) {
    Resolve();
    return FontEngine::Instance().LayoutForDrawing(*this, text);
}

// Returns Pango units, not pixels, and expects the caller to have run Resolve, which sizes the
// flat array. A miss lays out the single character and remembers its width.
int FontFace::Advance(wchar_t c) {
    int* slot = nullptr;
    if (static_cast<std::size_t>(c) < kFlatAdvances) {
        slot = &advances_[static_cast<std::size_t>(c)];
    } else {
        auto it = otherAdvances_.find(c);
        if (it != otherAdvances_.end())
            return it->second;
    }
    if (slot && *slot >= 0)
        return *slot;
    PangoRectangle logical;
    pango_layout_get_extents(FontEngine::Instance().Layout(*this, std::wstring_view(&c, 1)),
                             nullptr, &logical);
    if (slot)
        *slot = logical.width;
    else
        otherAdvances_.emplace(c, logical.width);
    return logical.width;
}

int FontFace::TextWidth(std::wstring_view text) {
    Resolve();
    if (text.empty())
        return 0;
    if (symbol_)
        return metrics_.Height() * static_cast<int>(text.size());
    bool alone = std::all_of(text.begin(), text.end(), MeasuredAlone);
    if (alone) {
        long units = 0;
        for (wchar_t c : text)
            units += Advance(c);
        // Rounded once for the whole string, so errors do not add up per character.
        return PANGO_PIXELS(units);
    }
    PangoRectangle logical;
    pango_layout_get_extents(FontEngine::Instance().Layout(*this, text), nullptr, &logical);
    return PANGO_PIXELS(logical.width);
}

// Fills ends with the pixel distance from the start of the text to the end of each character:
// advances of 7, 3 and 6 pixels give 7, 10 and 16. Old contents of ends are replaced.
void FontFace::PartialWidths(std::wstring_view text, std::vector<int>& ends) {
    Resolve();
    ends.assign(text.size(), 0);
    if (symbol_) {
        for (std::size_t i = 0; i < text.size(); ++i)
            ends[i] = metrics_.Height() * static_cast<int>(i + 1);
        return;
    }
    if (std::all_of(text.begin(), text.end(), MeasuredAlone)) {
        long units = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            units += Advance(text[i]);
            ends[i] = PANGO_PIXELS(units);
        }
        return;
    }
    // Complex text: ask the layout where each character ends.
    PangoLayout* layout = FontEngine::Instance().Layout(*this, text);
    // Pango wants byte offsets into its own UTF-8 text, so p steps one character for each wchar_t.
    // The leading edge of the next character is taken as the end of this one.
    const char* start = pango_layout_get_text(layout);
    const char* p = start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        p = g_utf8_next_char(p);
        int x = 0;
        pango_layout_index_to_line_x(layout, static_cast<int>(p - start), FALSE, nullptr, &x);
        ends[i] = PANGO_PIXELS(x);
    }
}

} // namespace platform::gdi
