#pragma once
// A bitmap: a Cairo image surface of 32-bit pixels whatever depth it reports. One-bit
// bitmaps hold only black and white; bitmaps made from palette images remember their colour
// table and depth so that GetObject, GetDIBits and the colour-table calls answer as for them.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <cairo.h>
#include <vector>

namespace platform::gdi {

class GdiBitmap : public GdiObject {
public:
    // A new bitmap is black. `alpha` makes an ARGB surface (icons and images with alpha).
    GdiBitmap(int width, int height, int bitsPerPixel, bool alpha = false);
    ~GdiBitmap() override;

    bool IsValid() const;
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    void SetBitsPerPixel(int bits) { bitsPerPixel_ = bits; }
    // One-bit bitmaps hold black and white only and convert to and from colour by the text
    // and background colours; a one-bit image with other table colours is held as colour.
    bool IsMonochrome() const { return monochrome_; }
    void SetMonochrome(bool mono) { monochrome_ = mono; }
    bool HasAlpha() const { return alpha_; }
    bool IsDibSection() const { return dibSection_; }
    void SetDibSection(bool dib) { dibSection_ = dib; }
    // The section's pixel memory when the pixels really are 32-bit words, else null.
    void* Bits() const;
    std::vector<RGBQUAD>& ColorTable() { return colorTable_; }
    const std::vector<RGBQUAD>& ColorTable() const { return colorTable_; }

    // A bitmap is selected into at most one device context at a time.
    void* SelectedInto() const { return selectedInto_; }
    void SetSelectedInto(void* dc) { selectedInto_ = dc; }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_;
    int height_;
    int bitsPerPixel_;
    bool alpha_;
    bool monochrome_;
    bool dibSection_ = false;
    std::vector<RGBQUAD> colorTable_;
    void* selectedInto_ = nullptr;
};

} // namespace platform::gdi
