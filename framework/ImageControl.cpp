/*
 * Hands every call on to a window-backed implementation object, created with the control and owned
 * by it for life, so users of the class need not include the window classes.
 */
#include "framework/ImageControl.h"

#include "framework/ImageControlImpWin.h"

CVNImageControl::CVNImageControl() : m_imp(std::make_unique<CVNImageControlImpWin>()) {}

// Defined here because unique_ptr needs the complete implementation type to delete it.
CVNImageControl::~CVNImageControl() = default;

bool CVNImageControl::SubclassDlgItem(UINT id, CWnd* parent) {
    // Until this binds a window, picture and colour can already be set, as they are stored in the
    // implementation.
    return m_imp->CStatic::SubclassDlgItem(id, parent) != FALSE;
}

void CVNImageControl::Unsubclass() {
    m_imp->Unsubclass();
}

void CVNImageControl::UpdateImageSize() {
    m_imp->UpdateImageSize();
}

void CVNImageControl::FreeImage(int first, int second) {
    m_imp->FreeImage(first, second);
}

bool CVNImageControl::LoadImage(UINT resourceId) {
    return m_imp->LoadImage(resourceId);
}

void CVNImageControl::SetPaintCallback(ImagePaintCallback callback, int user) {
    m_imp->SetPaintCallback(callback, user);
}

void CVNImageControl::GetImageSize(SIZE* size) {
    m_imp->GetImageSize(size);
}

void CVNImageControl::GetClientSize(SIZE* size) {
    m_imp->GetClientSize(size);
}

void CVNImageControl::MoveWindow(const RECT& rect) {
    m_imp->MoveWindow(rect);
}

void CVNImageControl::GetClientRect(RECT* rect) {
    m_imp->GetClientRect(rect);
}

void CVNImageControl::SetBackColor(COLORREF color) {
    m_imp->SetBackColor(color);
}

void CVNImageControl::Invalidate() {
    // Without a bound window there is nothing to repaint.
    if (m_imp->GetSafeHwnd() != nullptr)
        m_imp->CStatic::Invalidate(TRUE);
}
