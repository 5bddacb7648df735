/*
 * Owns the implementation of a scrolled picture and passes calls on to it. Each binding makes a
 * new implementation, so a picture, offset or colour given to an earlier one must be given again.
 * While there is none, the size getters leave the caller's SIZE unwritten.
 */
#include "framework/ScrolledBitmapControl.h"

#include "framework/ScrolledBitmapControlImpWin.h"

CVNScrolledBitmapControl::~CVNScrolledBitmapControl() {
    Destroy();
}

bool CVNScrolledBitmapControl::SubclassDlgItem(UINT id, CWnd* parent) {
    // The window is released before its object is deleted, so that its messages no longer arrive
    // at that object.
    ReleaseWindow();
    Destroy();
    auto* imp = new CVNScrolledBitmapControlImpWin();
    m_imp = imp;
    return imp->CStatic::SubclassDlgItem(id, parent) != FALSE;
}

void CVNScrolledBitmapControl::ReleaseWindow() {
    if (m_imp != nullptr)
        m_imp->ReleaseWindow();
}

void CVNScrolledBitmapControl::UpdateSizes() {
    if (m_imp != nullptr)
        m_imp->UpdateSizes();
}

void CVNScrolledBitmapControl::FreeImage() {
    if (m_imp != nullptr)
        m_imp->FreeImage();
}

void CVNScrolledBitmapControl::LoadImage(UINT id) {
    if (m_imp != nullptr)
        m_imp->LoadImage(id);
}

void CVNScrolledBitmapControl::GetClientSize(SIZE* size) {
    if (m_imp != nullptr)
        m_imp->GetClientSize(size);
}

void CVNScrolledBitmapControl::GetImageSize(SIZE* size) {
    if (m_imp != nullptr)
        m_imp->GetImageSize(size);
}

void CVNScrolledBitmapControl::SetOffset(int offset) {
    if (m_imp != nullptr)
        m_imp->SetOffset(offset);
}

void CVNScrolledBitmapControl::SetBackColor(COLORREF color) {
    if (m_imp != nullptr)
        m_imp->SetBackColor(color);
}

void CVNScrolledBitmapControl::Destroy() {
    delete m_imp;
    // Clearing the pointer lets Destroy run again, as it does from the destructor.
    m_imp = nullptr;
}
