#pragma once
// A thousand lines of text on a full-screen surface, drawn with TextOutW and, as the yardstick,
// by Pango alone: the text benchmark draws them in one process again and again, the cold text
// program once in a fresh process.

#include "MemorySurface.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRendering.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <ctime>
#include <string>
#include <vector>

namespace thousandlines {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Screen : MemorySurface {
    Screen() : MemorySurface(kWidth, kHeight) {}
};

// The screen with text drawn as on the display, in a font of `height` pixels.
struct TextScreen : Screen {
    TextScreen(int height, const wchar_t* face) {
        platform::SetTextRendering({platform::TextAntialias::Gray, platform::TextHinting::Slight});
        font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextScreen() {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    HFONT font;
};

constexpr int kLines = 1000;
constexpr int kLineHeight = 16;

inline std::vector<std::wstring> TextLines() {
    std::vector<std::wstring> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(L"Line " + std::to_wstring(i) +
                        L": design review of the foundation work package, phase two");
    return lines;
}

// The same lines by Pango onto a Cairo image surface of the same size, laid out before the
// clock starts and drawn with one Cairo context: the floor TextOutW is measured against.
class RawPangoLines {
public:
    // On the surface given, or on one of its own.
    explicit RawPangoLines(cairo_surface_t* surface = nullptr)
        : ownSurface_(surface == nullptr),
          surface_(surface != nullptr
                       ? surface
                       : cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)) {
        cr_ = cairo_create(surface_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        fontMap_ = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 96.0);
        context_ = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
        pango_font_description_set_absolute_size(description, 13 * PANGO_SCALE);
        for (int i = 0; i < kLines; ++i) {
            PangoLayout* layout = pango_layout_new(context_);
            pango_layout_set_font_description(layout, description);
            const std::string text = "Line " + std::to_string(i) +
                                     ": design review of the foundation work package, phase two";
            pango_layout_set_text(layout, text.c_str(), -1);
            layouts_.push_back(layout);
        }
        pango_font_description_free(description);
        cairo_set_source_rgb(cr_, 0, 0, 0);
    }
    ~RawPangoLines() {
        for (PangoLayout* layout : layouts_)
            g_object_unref(layout);
        g_object_unref(context_);
        g_object_unref(fontMap_);
        cairo_destroy(cr_);
        if (ownSurface_)
            cairo_surface_destroy(surface_);
    }
    RawPangoLines(const RawPangoLines&) = delete;
    RawPangoLines& operator=(const RawPangoLines&) = delete;

    void Draw() {
        for (int i = 0; i < kLines; ++i) {
            cairo_move_to(cr_, (i / 60) * 110, (i % 60) * kLineHeight + 40);
            pango_cairo_show_layout(cr_, layouts_[static_cast<std::size_t>(i)]);
        }
        cairo_surface_flush(surface_);
    }

private:
    bool ownSurface_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoFontMap* fontMap_;
    PangoContext* context_;
    std::vector<PangoLayout*> layouts_;
};

// This thread's processor time: on a busy machine the time the thread waits for a processor
// falls on either side of the comparison at random and would swamp what the two draws cost.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The lines drawn with TextOutW, each at its place.
inline void TextOutLines(HDC dc, const std::vector<std::wstring>& lines) {
    for (int i = 0; i < kLines; ++i) {
        const std::wstring& text = lines[static_cast<std::size_t>(i)];
        TextOutW(dc, (i / 60) * 110, (i % 60) * kLineHeight + 40, text.c_str(),
                 static_cast<int>(text.size()));
    }
}

} // namespace thousandlines
