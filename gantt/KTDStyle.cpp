/*
 * Holds the values a drawing paints with and keeps the built font in step with its face, size,
 * style and unit. A font source, when set, takes precedence over that font in GetFont.
 */
#include "gantt/KTDStyle.h"

#include "grid/KTFontDataSrc.h"

CKTDStyle::CKTDStyle() {
    // The font is built directly from the member defaults: the class's own SetFont would see equal
    // values and return without building it.
    m_font.SetFont(m_fontFace.c_str(), m_fontSize, m_fontStyle, m_fontUnit);
}

const CVNFontData* CKTDStyle::GetFont() const {
    return m_fontSource != nullptr ? m_fontSource->GetRegularFont() : &m_font;
}

void CKTDStyle::SetFont(const std::wstring& face, double size, int style, int unit) {
    if (face == m_fontFace && size == m_fontSize && style == m_fontStyle && unit == m_fontUnit) {
        return;
    }
    m_fontFace = face;
    m_fontSize = size;
    m_fontStyle = style;
    m_fontUnit = unit;
    m_font.SetFont(m_fontFace.c_str(), m_fontSize, m_fontStyle, m_fontUnit);
}

void CKTDStyle::CopyFrom(const CKTDStyle& source) {
    m_selectionPen = source.m_selectionPen;
    m_outlinePen = source.m_outlinePen;
    m_fillBrush = source.m_fillBrush;
    m_textBrush = source.m_textBrush;
    m_textFlags = source.m_textFlags;
    m_captionSide = source.m_captionSide;
    m_attachSides = source.m_attachSides;
    m_handleSize = source.m_handleSize;
    m_attachGap = source.m_attachGap;
    m_minSize = source.m_minSize;
    // Going through SetFont rebuilds m_font along with its four values. A font source set on this
    // style still decides what GetFont returns.
    SetFont(source.m_fontFace, source.m_fontSize, source.m_fontStyle, source.m_fontUnit);
}
