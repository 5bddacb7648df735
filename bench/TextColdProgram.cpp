// A thousand lines of text drawn once in a fresh process, cold: with TextOutW ("ours"), or by
// Pango alone ("pango"), the font machinery, the font and the lines' layouts made on the way.
// Prints the processor time of that, in microseconds, from the first text call to the last
// line drawn; the surface is made before.

#include "ThousandLines.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    using namespace thousandlines;
    if (argc != 2)
        return 2;
    const std::vector<std::wstring> lines = TextLines();
    double start = 0.0;
    if (std::strcmp(argv[1], "ours") == 0) {
        Screen surface;
        start = ThreadSeconds();
        platform::SetTextRendering({platform::TextAntialias::Gray, platform::TextHinting::Slight});
        HFONT font =
            CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
        HGDIOBJ old = SelectObject(surface.dc, font);
        SetBkMode(surface.dc, TRANSPARENT);
        TextOutLines(surface.dc, lines);
        const double end = ThreadSeconds();
        SelectObject(surface.dc, old);
        DeleteObject(font);
        std::printf("cold %.0f\n", (end - start) * 1e6);
    } else if (std::strcmp(argv[1], "pango") == 0) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        start = ThreadSeconds();
        {
            RawPangoLines pango(surface);
            pango.Draw();
            std::printf("cold %.0f\n", (ThreadSeconds() - start) * 1e6);
        }
        cairo_surface_destroy(surface);
    } else {
        return 2;
    }
    return 0;
}
