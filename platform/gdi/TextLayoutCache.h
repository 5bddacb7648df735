#pragma once
// Laid-out texts kept for reuse. Shaping is most of what drawing a text costs, and windows
// repaint the same texts again and again (a grid's cells, a ruler's labels). A layout is kept
// under everything that decides it: the text, the font, the width, height, wrapping and
// alignment, the transformation and the font options of the context it was made for. A kept
// layout is therefore the one a fresh one would be, and draws the same pixels.

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::gdi {

class TextLayoutCache {
public:
    static TextLayoutCache& Instance();

    TextLayoutCache() = default;
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // What decides a layout besides what its settings say: the transformation's linear part
    // and the font options of `cr`'s target merged with `options`, which the layout's context
    // gets. Appended to `key`.
    static void AddContext(std::string& key, cairo_t* cr, const cairo_font_options_t* options);

    // A kept layout with its lines, measured once when kept: where each lies (in pixels from
    // the layout's corner) and how many characters it holds.
    struct Line {
        PangoLayoutLine* line;
        double x, top, bottom, baseline, width;
        int characters;
    };
    struct Layout {
        PangoLayout* layout = nullptr;
        std::vector<Line> lines;
    };

    // The layout kept under `key`, or null; it stays the cache's (valid until the next Keep).
    const Layout* Find(const std::string& key);
    // Keeps `layout` (the cache takes the caller's reference), dropping the least recently used
    // beyond the limit; answers the kept layout (valid until the next Keep).
    const Layout* Keep(std::string key, PangoLayout* layout);

    std::size_t Size() const { return m_entries.size(); }
    void Clear();

private:
    static constexpr std::size_t kLimit = 4096;
    using Entry = std::pair<std::string, Layout>;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
};

} // namespace platform::gdi
