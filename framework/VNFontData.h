#pragma once
// A font of the drawing interface: a family and a font of the back end, replaced together by
// SetFont. A face the back end does not know leaves the font unusable; drawing with it then
// reports the back end's status.

#include "platform/gdi/GdiTypes.h"

#include <memory>

namespace Gdiplus {
class Font;
class FontFamily;
} // namespace Gdiplus

class CVNFontData {
public:
    CVNFontData();
    CVNFontData(const CVNFontData&) = delete;
    CVNFontData& operator=(const CVNFontData&) = delete;
    virtual ~CVNFontData();

    // style: the back end's style bits (bold 1, italic 2); unit: 2 pixels, 3 points.
    void SetFont(const wchar_t* faceName, double size, int style, int unit);
    // Measured on the screen.
    void GetLogFont(LOGFONTW& font) const;
    int GetStatus() const { return m_fontStatus; }

    const Gdiplus::Font* GetFont() const { return m_font.get(); }

private:
    std::unique_ptr<Gdiplus::FontFamily> m_family;
    int m_familyStatus = 0;
    std::unique_ptr<Gdiplus::Font> m_font;
    int m_fontStatus = 0;
};

class CVNFont : public CVNFontData {};
