#pragma once
// A font as a LOGFONTW asks for it, resolved to a Pango description with GDI's size rules:
// a negative height is the character (em) height in pixels at 96 dpi, a positive one the cell
// height (ascent + descent), 0 a default. Text widths are sums of whole-pixel advances, as
// GDI's are; plain scripts are measured from a per-character cache without laying out.
// "Marlett" is not a real face here: its few glyphs are drawn by our own code.

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <pango/pangocairo.h>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

class FontFace {
public:
    struct Metrics {
        int ascent = 0;
        int descent = 0;
        int internalLeading = 0;
        int externalLeading = 0;
        int aveCharWidth = 0;
        int maxCharWidth = 0;
        int underlinePosition = 0; // above the baseline, negative below
        int underlineThickness = 1;
        int strikeoutPosition = 0;
        int strikeoutThickness = 1;
        int emPixels = 0;
        int Height() const { return ascent + descent; }
    };

    explicit FontFace(const LOGFONTW& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const LOGFONTW& Log() const { return log_; }
    std::uint64_t Id() const { return id_; }
    bool IsSymbolFont() const { return symbol_; }
    // Counter-clockwise rotation of the text's baseline in degrees.
    double Escapement() const { return log_.lfEscapement / 10.0; }

    const Metrics& GetMetrics();
    PangoFontDescription* Description() const { return description_; }
    // Width of the text in whole pixels.
    int TextWidth(std::wstring_view text);
    // Widths from the start to the end of each character.
    void PartialWidths(std::wstring_view text, std::vector<int>& ends);
    // A laid-out line of the text measured for drawing (owned by the engine's cache, valid
    // until its next layout).
    const FontEngine::DrawnLayout& Layout(std::wstring_view text);

private:
    void Resolve();
    int Advance(wchar_t c); // Pango units
    static bool MeasuredAlone(wchar_t c);

    LOGFONTW log_;
    std::uint64_t id_;
    bool symbol_ = false;
    PangoFontDescription* description_ = nullptr;
    unsigned generation_ = 0;
    Metrics metrics_;
    std::vector<int> advances_; // characters below 0x600; -1 unknown
    std::unordered_map<wchar_t, int> otherAdvances_;
};

} // namespace platform::gdi
