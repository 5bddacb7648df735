#pragma once
// Pango and fontconfig behind the fonts: one font map at 96 dpi, the face substitutions, the
// rendering options, and a cache of laid-out strings (layouts are costly to make and the same
// texts are drawn on every paint). A draw of a cached text should cost little more than Pango
// drawing a layout it already holds, so what a draw asks of a layout is measured once and kept
// with it, and a hit only stamps its entry instead of relinking a recency list.

#include "platform/gdi/TextRendering.h"

#include <cstdint>
#include <memory>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

class FontFace;

class FontEngine {
public:
    static FontEngine& Instance();

    PangoContext* Context() const { return context_; }
    PangoFontMap* FontMap() const { return fontMap_; }
    const cairo_font_options_t* Options() const { return options_; }
    TextRendering Rendering() const { return rendering_; }
    void SetRendering(const TextRendering& rendering);
    // Changes whenever the rendering changes; fonts refresh their metrics on a change.
    unsigned Generation() const { return generation_; }

    // The installed family that draws a face name.
    static std::string FamilyFor(std::wstring_view face);
    // Whether the face name resolves to a family we draw with its own look.
    bool IsKnownFace(std::wstring_view face) const;

    // A layout with what every draw of it asks, taken from it on its first draw: its first
    // baseline (Pango units below its top) and the pixels its glyphs cover, from its top-left
    // corner.
    struct DrawnLayout {
        PangoLayout* layout = nullptr;
        int baseline = 0;
        PangoRectangle ink{};
    };

    // A layout of the text in the face, owned by the cache (valid until the next call).
    PangoLayout* Layout(const FontFace& face, std::wstring_view text);
    // The same layout measured for drawing (valid until the next call).
    const DrawnLayout& LayoutForDrawing(const FontFace& face, std::wstring_view text);

    // How many layouts the cache holds: never more than its capacity.
    std::size_t CachedLayouts() const { return size_; }
    static constexpr std::size_t kLayoutCapacity = 4096;

private:
    FontEngine();
    void ApplyOptions();

    struct Entry {
        std::uint64_t face;
        std::wstring text;
        DrawnLayout drawn;
        bool measured = false;
        std::uint64_t used = 0; // the engine's use count at this entry's last use
    };
    // An open-addressed table at most half full, its entries found by their hash first: a hit
    // reads a slot, then the entry and its text, where a node-based map read more scattered
    // memory, all of it cold after the pixels of a paint have gone through the caches.
    struct Slot {
        std::size_t hash = 0;
        std::unique_ptr<Entry> entry;
    };
    static std::size_t Hash(std::uint64_t face, std::wstring_view text);
    void Place(std::size_t hash, std::unique_ptr<Entry> entry);
    Entry& Find(const FontFace& face, std::wstring_view text);
    // Drops the least recently used quarter of the entries: one pass per many misses rather
    // than list upkeep on every hit.
    void Trim();

    PangoFontMap* fontMap_;
    PangoContext* context_;
    cairo_font_options_t* options_;
    TextRendering rendering_;
    unsigned generation_ = 1;
    std::uint64_t uses_ = 0;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace platform::gdi
