#include "framework/VNFontData.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"

CVNFontData::CVNFontData() = default;
CVNFontData::~CVNFontData() = default;

void CVNFontData::SetFont(const wchar_t* faceName, double size, int style, int unit) {
    m_font.reset();
    m_family = std::make_unique<Gdiplus::FontFamily>(faceName);
    m_familyStatus = m_family->GetLastStatus();
    m_font = std::make_unique<Gdiplus::Font>(m_family.get(), static_cast<Gdiplus::REAL>(size),
                                             style, static_cast<Gdiplus::Unit>(unit));
    m_fontStatus = m_font->GetLastStatus();
}

void CVNFontData::GetLogFont(LOGFONTW& font) const {
    if (m_font == nullptr)
        return;
    // A context compatible with the screen has its resolution; a screen context itself would
    // make the screen's composition snapshot its pixels for every measure.
    HDC compatible = CreateCompatibleDC(nullptr);
    {
        const Gdiplus::Graphics graphics(compatible);
        m_font->GetLogFontW(&graphics, &font);
    }
    DeleteDC(compatible);
}
