/*
 * Keeps the link's colours, text, target and hover state apart from the window that shows them.
 * The setters store what Paint later reads; a derived class supplies Refresh and can change the
 * hover flag. A click hands the target to the web address opener.
 */
#include "framework/HLinkStaticImp.h"

#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"
#include "framework/WebAddressOpener.h"

namespace {

constexpr double kFontSize = 12.0;
constexpr int kUnitPixel = 2;

} // namespace

// Makes a missing colour as opaque black, so that the setters and Paint can dereference both
// pointers.
void CVNHLinkStaticImp::EnsureColors() {
    if (m_hoverColor == nullptr)
        m_hoverColor = std::make_unique<GraphicsColor>();
    if (m_normalColor == nullptr)
        m_normalColor = std::make_unique<GraphicsColor>();
}

void CVNHLinkStaticImp::SetHoverColor(const GraphicsColor& color, bool redraw) {
    EnsureColors();
    *m_hoverColor = color;
    if (redraw)
        Refresh();
}

void CVNHLinkStaticImp::SetNormalColor(const GraphicsColor& color) {
    EnsureColors();
    *m_normalColor = color;
}

void CVNHLinkStaticImp::SetText(const CString& text, const CString& target) {
    m_text = text;
    m_target = target;
}

void CVNHLinkStaticImp::Paint(IVNGraphics& graphics) {
    EnsureColors();
    CVNFont font;
    font.SetFont(L"Arial", kFontSize, 0, kUnitPixel);
    CVNBrush brush;
    brush.m_color1 = m_hovering ? *m_hoverColor : *m_normalColor;
    graphics.DrawTextAt(0, 0, m_text, m_text.GetLength(), font, &brush, nullptr);
}

void CVNHLinkStaticImp::OnClick(POINT) {
    if (m_target.IsEmpty())
        return;
    // Without an opener the click does nothing.
    if (IVNWebAddressOpener* opener = GetWebAddressOpener())
        opener->OpenWebAddress(m_target);
}
