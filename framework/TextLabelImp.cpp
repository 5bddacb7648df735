/*
 * Paints a label from its current fields, fetching text and area through the virtual methods and
 * building the font and brush anew, so a changed setting shows at the next paint.
 */
#include "framework/TextLabelImp.h"

#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

namespace {

constexpr int kUnitPixel = 2;

} // namespace

void CVNTextLabelImp::Paint(IVNGraphics& graphics) {
    CString text;
    GetText(text);
    RECT client{};
    GetClientRect(&client);
    CVNFont font;
    font.SetFont(m_fontFace.c_str(), m_fontSize, m_fontStyle, kUnitPixel);
    const CVNBrush brush(CVNBrush::kSolid, m_textColor, m_textColor);
    graphics.DrawTextAt(client.left, client.top, text, text.GetLength(), font, &brush, nullptr);
}
