/*
 * Owns the implementation that is bound to a window and forwards text and colour to it; values set
 * before Attach are not kept.
 */
#include "framework/TextLabel.h"

#include "framework/TextLabelImpWin.h"

CVNTextLabel::~CVNTextLabel() {
    Detach();
}

void CVNTextLabel::Attach(HWND window) {
    Detach();
    m_imp = new CVNTextLabelImpWin(window);
}

void CVNTextLabel::Detach() {
    if (m_imp == nullptr)
        return;
    // The window must be released before the object handling its messages is deleted.
    m_imp->ReleaseWindow();
    delete m_imp;
    m_imp = nullptr;
}

void CVNTextLabel::SetText(const CString& text) {
    if (m_imp != nullptr)
        m_imp->SetText(text);
}

void CVNTextLabel::SetTextColor(COLORREF color) {
    if (m_imp != nullptr)
        m_imp->SetTextColor(color);
}
