/*
 * Owns the Pango context that fonts are measured and drawn with, and a hash table of laid-out
 * strings keyed by face id and text. Layout and LayoutForDrawing both go through Find, which
 * returns a cached entry or builds one, calling Trim first when the table is full. The table holds
 * the one reference the engine has to each layout, so whatever drops an entry must unref its
 * layout. A change of rendering empties the table and raises the generation, which tells each
 * FontFace to resolve itself again.
 */
#include "platform/gdi/FontEngine.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/FontFace.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace platform {

void SetTextRendering(const TextRendering& rendering) {
    gdi::FontEngine::Instance().SetRendering(rendering);
}

TextRendering GetTextRendering() {
    return gdi::FontEngine::Instance().Rendering();
}

void StartFonts() {
    gdi::FontEngine::Instance();
}

} // namespace platform

namespace platform::gdi {

namespace {

std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return lower;
}

} // namespace

FontEngine& FontEngine::Instance() {
    // Allocated once and not deleted, so code that runs during process exit can still reach it.
    static FontEngine* engine = new FontEngine;
    return *engine;
}

FontEngine::FontEngine() {
    fontMap_ = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 96.0);
    context_ = pango_font_map_create_context(fontMap_);
    options_ = cairo_font_options_create();
    // The size must stay a power of two, since probing masks the hash with size - 1. Twice the
    // capacity (8192 slots for 4096 layouts) also leaves empty slots to end every probe.
    slots_.resize(2 * kLayoutCapacity);
    ApplyOptions();
}

void FontEngine::ApplyOptions() {
    cairo_font_options_set_antialias(options_, rendering_.antialias == TextAntialias::None
                                                   ? CAIRO_ANTIALIAS_NONE
                                                   : CAIRO_ANTIALIAS_GRAY);
    cairo_hint_style_t hint = CAIRO_HINT_STYLE_SLIGHT;
    if (rendering_.hinting == TextHinting::None)
        hint = CAIRO_HINT_STYLE_NONE;
    else if (rendering_.hinting == TextHinting::Full)
        hint = CAIRO_HINT_STYLE_FULL;
    // One-bit glyphs are drawn from the plain outlines: the fonts' own hinting for one-bit
    // targets narrows glyphs such as "m" inside their advances at small sizes and leaves gaps
    // inside words ("Tim ber").
    if (rendering_.antialias == TextAntialias::None)
        hint = CAIRO_HINT_STYLE_NONE;
    cairo_font_options_set_hint_style(options_, hint);
    // Whole-pixel advances: text widths add up exactly, as GDI's do.
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_ON);
    // Pango copies the options, so this must come after they are all set.
    pango_cairo_context_set_font_options(context_, options_);
}

void FontEngine::SetRendering(const TextRendering& rendering) {
    rendering_ = rendering;
    ApplyOptions();
    // An Entry does not release its layout when destroyed, so the references go before the slots
    // are cleared.
    for (Slot& slot : slots_) {
        if (slot.entry)
            g_object_unref(slot.entry->drawn.layout);
    }
    slots_.clear();
    slots_.resize(2 * kLayoutCapacity);
    size_ = 0;
    ++generation_;
}

std::string FontEngine::FamilyFor(std::wstring_view face) {
    std::wstring name = Lower(face);
    if (name == L"arial" || name == L"tahoma" || name == L"ms sans serif" ||
        name == L"microsoft sans serif" || name == L"segoe ui" || name == L"ms shell dlg" ||
        name == L"ms shell dlg 2")
        return "Liberation Sans";
    if (name == L"times new roman")
        return "Liberation Serif";
    if (name == L"courier new")
        return "Liberation Mono";
    // This fallback also serves IsKnownFace as the sign that no substitution matched.
    return "DejaVu Sans";
}

bool FontEngine::IsKnownFace(std::wstring_view face) const {
    std::wstring name = Lower(face);
    // "DejaVu Sans" itself equals the fallback, so it is looked up among the installed families
    // like an unlisted name.
    if (FamilyFor(face) != "DejaVu Sans" || name == L"marlett")
        return true;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(fontMap_, &families, &count);
    bool found = false;
    std::string wanted = WideToUtf8(name);
    for (int i = 0; i < count && !found; ++i) {
        std::wstring family = Lower(Utf8ToWide(pango_font_family_get_name(families[i])));
        found = WideToUtf8(family) == wanted;
    }
    // The array is the caller's to free; the families in it belong to the font map.
    g_free(families);
    return found;
}

// Mixing in the face id keeps one text drawn in many faces from piling up in a single probe run.
std::size_t FontEngine::Hash(std::uint64_t face, std::wstring_view text) {
    return std::hash<std::wstring_view>()(text) ^ (face * 0x9E3779B97F4A7C15ull);
}

// Takes the first free slot from the hash onwards, wrapping from the last slot to 0. The key must
// not be in the table yet, a slot must be free, and the caller keeps size_ up to date.
void FontEngine::Place(std::size_t hash, std::unique_ptr<Entry> entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry)
        i = (i + 1) & mask;
    slots_[i] = Slot{hash, std::move(entry)};
}

// The face must already be resolved, as its id and description are used as they stand. An empty
// slot proves a miss because entries are not removed singly: Trim rebuilds the whole table. The
// reference survives moves of the slot, as the entry lives on the heap, but not a later Trim.
FontEngine::Entry& FontEngine::Find(const FontFace& face, std::wstring_view text) {
    const std::size_t hash = Hash(face.Id(), text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].entry; i = (i + 1) & mask) {
        Entry& entry = *slots_[i].entry;
        if (slots_[i].hash == hash && entry.face == face.Id() && entry.text == text) {
            entry.used = ++uses_;
            return entry;
        }
    }
    // Trimming before the new entry exists means it cannot be among those dropped.
    if (size_ >= kLayoutCapacity)
        Trim();
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, face.Description());
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    PangoAttrList* attributes = pango_attr_list_new();
    // GDI places glyphs by their advances alone: no kerning, no ligatures.
    pango_attr_list_insert(attributes, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
    if (face.Log().lfUnderline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (face.Log().lfStrikeOut)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    std::string utf8 = WideToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    auto entry = std::make_unique<Entry>(Entry{face.Id(), std::wstring(text), {layout}});
    entry->used = ++uses_;
    Entry& kept = *entry;
    Place(hash, std::move(entry));
    ++size_;
    return kept;
}

void FontEngine::Trim() {
    std::vector<Slot> kept;
    kept.reserve(size_);
    for (Slot& slot : slots_) {
        if (slot.entry)
            kept.push_back(std::move(slot));
    }
    // A full table of 4096 loses 1024, so the next trim is 1024 misses away. nth_element only
    // partitions around that point, which is cheaper than a sort.
    const auto oldest = kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 4);
    std::nth_element(kept.begin(), oldest, kept.end(),
                     [](const Slot& a, const Slot& b) { return a.entry->used < b.entry->used; });
    for (auto it = kept.begin(); it != oldest; ++it)
        g_object_unref(it->entry->drawn.layout);
    slots_.clear();
    slots_.resize(2 * kLayoutCapacity);
    size_ = 0;
    // The stored hashes are reused, so no text is hashed again.
    for (auto it = oldest; it != kept.end(); ++it, ++size_)
        Place(it->hash, std::move(it->entry));
}

PangoLayout* FontEngine::Layout(const FontFace& face, std::wstring_view text) {
    return Find(face, text).drawn.layout;
}

const FontEngine::DrawnLayout& FontEngine::LayoutForDrawing(const FontFace& face,
                                                            std::wstring_view text) {
    Entry& entry = Find(face, text);
    // Measured once per entry, so callers must not alter the layout they are given.
    if (!entry.measured) {
        entry.drawn.baseline = pango_layout_get_baseline(entry.drawn.layout);
        pango_layout_get_pixel_extents(entry.drawn.layout, &entry.drawn.ink, nullptr);
        entry.measured = true;
    }
    return entry.drawn;
}

} // namespace platform::gdi
