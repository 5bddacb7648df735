/*
 * Keeps Pango layouts in a list ordered by recent use, with a map from each key to its list node.
 * A caller completes its key with AddContext, tries Find, and on a miss lays the text out and
 * hands it to Keep. List and map must change together, since the map holds iterators into the
 * list. Each entry owns one reference to its layout, given up on replacement, eviction or Clear.
 */
#include "platform/gdi/TextLayoutCache.h"

#include <pango/pangocairo.h>

#include <cstring>

namespace platform::gdi {

namespace {

// Appends the raw bytes, so a key may contain zeros and must be handled by its length. T has to be
// trivially copyable and without padding, whose stray bytes would make equal values differ.
template <class T> void Append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void AppendOptions(std::string& key, const cairo_font_options_t* options) {
    Append(key, static_cast<int>(cairo_font_options_get_antialias(options)));
    Append(key, static_cast<int>(cairo_font_options_get_subpixel_order(options)));
    Append(key, static_cast<int>(cairo_font_options_get_hint_style(options)));
    Append(key, static_cast<int>(cairo_font_options_get_hint_metrics(options)));
    // The hash covers what has no getter (the filter, variations).
    Append(key, cairo_font_options_hash(options));
}

} // namespace

TextLayoutCache& TextLayoutCache::Instance() {
    static TextLayoutCache cache;
    return cache;
}

TextLayoutCache::~TextLayoutCache() {
    Clear();
}

void TextLayoutCache::AddContext(std::string& key, cairo_t* cr,
                                 const cairo_font_options_t* options) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The translation (x0, y0) is left out, so the same text drawn at another place finds the same
    // layout.
    for (double part : {matrix.xx, matrix.yx, matrix.xy, matrix.yy})
        Append(key, part);
    cairo_font_options_t* target = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), target);
    AppendOptions(key, target);
    cairo_font_options_destroy(target);
    AppendOptions(key, options);
}

const TextLayoutCache::Layout* TextLayoutCache::Find(const std::string& key) {
    auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Moves the node to the front without copying it; its iterator stays valid, so the map needs
    // no update.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return &found->second->second;
}

const TextLayoutCache::Layout* TextLayoutCache::Keep(std::string key, PangoLayout* layout) {
    // An earlier entry under this key goes first: emplace below would not overwrite it in the map.
    if (auto found = m_index.find(key); found != m_index.end()) {
        g_object_unref(found->second->second.layout);
        m_entries.erase(found->second);
        m_index.erase(found);
    }
    Layout kept;
    kept.layout = layout;
    const char* text = pango_layout_get_text(layout);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Pango units become pixels: 1536 / 1024 is 1.5. The line's start and length count bytes,
        // hence the UTF-8 count for characters.
        kept.lines.push_back(
            Line{line, logical.x / static_cast<double>(PANGO_SCALE),
                 logical.y / static_cast<double>(PANGO_SCALE),
                 (logical.y + logical.height) / static_cast<double>(PANGO_SCALE),
                 pango_layout_iter_get_baseline(iter) / static_cast<double>(PANGO_SCALE),
                 logical.width / static_cast<double>(PANGO_SCALE),
                 static_cast<int>(g_utf8_strlen(text + line->start_index, line->length))});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    m_entries.emplace_front(std::move(key), std::move(kept));
    // Reads the key from the node, as `key` has been moved from.
    m_index.emplace(m_entries.front().first, m_entries.begin());
    while (m_entries.size() > kLimit) {
        g_object_unref(m_entries.back().second.layout);
        // The map entry goes before the node, which holds the key.
        m_index.erase(m_entries.back().first);
        m_entries.pop_back();
    }
    return &m_entries.front().second;
}

void TextLayoutCache::Clear() {
    for (Entry& entry : m_entries)
        g_object_unref(entry.second.layout);
    m_entries.clear();
    m_index.clear();
}

} // namespace platform::gdi
