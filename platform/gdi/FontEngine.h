#pragma once
// Pango and fontconfig behind the fonts: one font map at 96 dpi, the face substitutions, the
// rendering options, and a cache of laid-out strings (layouts are costly to make and the same
// texts are drawn on every paint). A draw of a cached text should cost little more than Pango
// drawing a layout it already holds, so what a draw asks of a layout is measured once and kept
// with it, and a hit only stamps its entry instead of relinking a recency list.

#include "platform/gdi/TextRendering.h"

#include <cstdint>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>
#include <unordered_map>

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
    std::size_t CachedLayouts() const { return cache_.size(); }
    static constexpr std::size_t kLayoutCapacity = 4096;

private:
    FontEngine();
    void ApplyOptions();

    struct Key {
        std::uint64_t face;
        std::wstring text;
    };
    // Looked up by a view of the text, so that drawing a cached line copies nothing.
    struct KeyView {
        std::uint64_t face;
        std::wstring_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const {
            return std::hash<std::wstring_view>()(key.text) ^ (key.face * 0x9E3779B97F4A7C15ull);
        }
        std::size_t operator()(const Key& key) const {
            return (*this)(KeyView{key.face, key.text});
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& key) { return KeyView{key.face, key.text}; }
        static KeyView View(const KeyView& key) { return key; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return View(a).face == View(b).face && View(a).text == View(b).text;
        }
    };
    struct Entry {
        DrawnLayout drawn;
        bool measured = false;
        std::uint64_t used = 0; // the engine's use count at this entry's last use
    };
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
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> cache_;
};

} // namespace platform::gdi
