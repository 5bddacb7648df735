/*
 * Gives a window a font made for it and owns that font's handle.
 */
#include "grid/KTInplaceFont.h"

#include "platform/afx/Wnd.h"
#include "platform/gdi/Gdi.h"

CKTInplaceFont::~CKTInplaceFont() {
    if (m_font != nullptr)
        DeleteObject(m_font);
}

void CKTInplaceFont::Apply(CWnd& window, const CVNFontData* font) {
    if (window.GetSafeHwnd() == nullptr || font == nullptr)
        return;
    LOGFONTW log{};
    font->GetLogFont(log);
    HFONT made = CreateFontIndirectW(&log);
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    // Deleted only after the window has the new font, so it is not left with a freed handle.
    if (m_font != nullptr)
        DeleteObject(m_font);
    m_font = made;
}
