#pragma once
// Font families and fonts of the GDI+ subset. Family names resolve through the same face map
// as GDI's fonts; a font's size is in its unit (pixels, points, inches, world units...).

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusTypes.h"

#include <pango/pangocairo.h>
#include <string>

namespace Gdiplus {

class Graphics;
class FontCollection;

class FontFamily {
public:
    FontFamily() : status_(FontFamilyNotFound) {}
    explicit FontFamily(const WCHAR* name, const FontCollection* collection = nullptr);

    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    FontFamily* Clone() const { return new FontFamily(*this); }
    Status GetFamilyName(LPWSTR name, WORD language = 0) const;
    BOOL IsAvailable() const { return status_ == Ok; }
    Status GetLastStatus() const { return status_; }
    const std::wstring& Name() const { return name_; }

private:
    std::wstring name_;
    Status status_ = Ok;
};

class Font {
public:
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular,
         Unit unit = UnitPoint);
    Font(const WCHAR* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* collection = nullptr);
    Font(HDC dc, const LOGFONTW* font);

    Font* Clone() const { return new Font(*this); }
    Status GetFamily(FontFamily* family) const;
    REAL GetSize() const { return size_; }
    INT GetStyle() const { return style_; }
    Unit GetUnit() const { return unit_; }
    // Line spacing in the graphics' units, or in pixels at a resolution.
    REAL GetHeight(const Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;
    Status GetLogFontW(const Graphics* graphics, LOGFONTW* font) const;
    BOOL IsAvailable() const { return status_ == Ok; }
    Status GetLastStatus() const { return status_; }

    // The em size in device pixels at a resolution, before any world transform.
    double EmPixels(double dpi, double pixelsPerPageUnit) const;
    // A Pango description at an em size in the caller's units.
    PangoFontDescription* Describe(double em) const;
    // The family's name as given, before it is mapped to a face.
    const std::wstring& FamilyName() const { return family_; }

private:
    std::wstring family_;
    REAL size_;
    INT style_;
    Unit unit_;
    Status status_ = Ok;
};

} // namespace Gdiplus
