/*
 * Holds one implementation and passes calls on to it, checking for null each time. Attach and Hold
 * both release the previous object through Detach, which returns it to the factory, and the
 * destructor ends the same way. A typed wrapper such as CVNComboBoxControl overrides Attach and
 * Create to make its own kind and stores it through Hold.
 */
#include "framework/Control.h"

#include "framework/ControlsFactory.h"

CVNControl::~CVNControl() {
    // A virtual call in a destructor runs this class's version, so cleanup added in an override of
    // Detach does not happen here.
    Detach();
}

CVNCtrlImp* CVNControl::Hold(CVNCtrlImp* imp) {
    // The held object is deleted here, so the one passed in must be a different object.
    Detach();
    m_imp = imp;
    return m_imp;
}

CVNCtrlImp* CVNControl::Attach(HWND window) {
    // Hold would release the old implementation too, but only after the new one was made.
    // Detaching first means the old one has let go of the window before the new one binds to it.
    Detach();
    return Hold(GetControlsFactory()->CreateGenericImp(window));
}

void CVNControl::Detach() {
    if (m_imp == nullptr)
        return;
    GetControlsFactory()->DestroyImp(m_imp);
    m_imp = nullptr;
}

bool CVNControl::Create(DWORD, DWORD, const RECT&, CWnd*, UINT) {
    // The plain wrapper makes no window; a typed wrapper overrides this.
    return false;
}

void CVNControl::SetDragDropHandler(IVNDragDropHandler* handler) {
    if (m_imp != nullptr)
        m_imp->SetDragDropHandler(handler);
}

void CVNControl::GetClientRect(RECT* rect) {
    if (m_imp != nullptr)
        m_imp->GetClientRect(rect);
}

int CVNControl::GetScrollPos(bool vertical) {
    return m_imp != nullptr ? m_imp->GetScrollPos(vertical) : 0;
}

void CVNControl::ScrollTo(bool vertical, int position) {
    if (m_imp != nullptr)
        m_imp->ScrollTo(vertical, position);
}

int CVNControl::GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position) {
    // Either range output may be null. Both are cleared first, so a caller without an
    // implementation reads an empty range rather than stale values.
    if (minimum != nullptr)
        *minimum = 0;
    if (maximum != nullptr)
        *maximum = 0;
    return m_imp != nullptr ? m_imp->GetScrollInfo(vertical, minimum, maximum, position) : 0;
}

void CVNControl::Enable(bool enable) {
    if (m_imp != nullptr)
        m_imp->Enable(enable);
}

bool CVNControl::IsEnabled() {
    return m_imp != nullptr && m_imp->IsEnabled();
}

void CVNControl::Show(bool show) {
    if (m_imp != nullptr)
        m_imp->Show(show);
}

bool CVNControl::IsVisible() {
    return m_imp != nullptr && m_imp->IsVisible();
}

void CVNControl::Redraw(bool updateNow) {
    if (m_imp != nullptr)
        m_imp->Redraw(updateNow);
}

void CVNControl::SetFocus() {
    if (m_imp != nullptr)
        m_imp->SetFocus();
}

void CVNControl::SetText(const CString& text) {
    if (m_imp != nullptr)
        m_imp->SetText(text);
}

void CVNControl::GetText(CString& text) {
    if (m_imp != nullptr)
        m_imp->GetText(text);
}

void CVNControl::SetFont(const CVNFontData& font) {
    if (m_imp != nullptr)
        m_imp->SetFont(font);
}

void CVNControl::MoveWindow(const RECT& rect) {
    if (m_imp != nullptr)
        m_imp->MoveWindow(rect);
}
