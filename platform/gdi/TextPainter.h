#pragma once
// Draws lines of text for the text calls: glyphs through Pango in the context's font and a
// colour, limited to the clip (and an optional rectangle), rotated by the font's escapement;
// the symbol face's glyphs by our own code. On colour pixels Cairo draws the glyphs itself;
// on one-bit and alpha surfaces their coverage is blended by our own code, so text keeps the
// surface's rules (top byte 0, one-bit surfaces black or white).

#include "platform/base/WinTypes.h"

#include <cairo.h>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::gdi {

class DeviceContext;
class FontFace;

class TextPainter {
public:
    explicit TextPainter(DeviceContext& dc);

    bool IsValid() const { return face_ != nullptr; }
    FontFace& Face() { return *face_; }
    int Width(std::wstring_view text);
    int Height();
    int Ascent();

    // Draws the text with its cell's top-left corner at (x, y) in surface coordinates before
    // rotation about (originX, originY).
    void Draw(int x, int y, std::wstring_view text, COLORREF color,
              const std::optional<RECT>& limit, double originX, double originY);
    // A rectangle in the colour (opaque backgrounds, mnemonic underlines), clipped.
    void FillRect(const RECT& surfaceRect, COLORREF color, const std::optional<RECT>& limit);

private:
    void DrawSymbols(int x, int y, std::wstring_view text, COLORREF color,
                     const std::optional<RECT>& limit);
    void Blend(cairo_surface_t* coverage, const RECT& box, std::uint32_t pixel);
    void ClearTopByte(const RECT& box);

    DeviceContext& dc_;
    FontFace* face_ = nullptr;
};

} // namespace platform::gdi
