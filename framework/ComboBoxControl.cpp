/*
 * Forwards combo box calls to the typed interface that As finds in the held implementation, so
 * holding none, or one of another kind, gives -1. Attach wraps an existing window. Create instead
 * starts from an implementation without a window, registers this wrapper for key presses and then
 * has the windows made.
 */
#include "framework/ComboBoxControl.h"

#include "framework/ComboBoxCtrlImpWin.h"
#include "framework/ControlsFactory.h"

CVNCtrlImp* CVNComboBoxControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateComboBoxImp(window));
}

bool CVNComboBoxControl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id) {
    if (GetImp() != nullptr)
        return false;
    CVNComboBoxCtrlImp* combo = GetControlsFactory()->CreateComboBoxImp(nullptr);
    // Held before any window exists, so a failed Create still leaves an implementation behind, and
    // another Create answers false until Detach.
    Hold(combo);
    if (combo == nullptr)
        return false;
    // This must come before Create: it makes the owner window object, without which the Windows
    // implementation refuses to create anything.
    combo->SetOwnerControl(this);
    return combo->Create(exStyle, style, rect, parent, id);
}

bool CVNComboBoxControl::ProcessKey(UINT) {
    return false;
}

void CVNComboBoxControl::ResetContent() {
    if (auto* imp = As<CVNComboBoxCtrlImp>())
        imp->ResetContent();
}

int CVNComboBoxControl::GetCount() {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->GetCount() : -1;
}

int CVNComboBoxControl::SetCurSel(int index) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->SetCurSel(index) : -1;
}

int CVNComboBoxControl::GetCurSel() {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->GetCurSel() : -1;
}

int CVNComboBoxControl::AddString(const CString& text) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->AddString(text) : -1;
}

int CVNComboBoxControl::DeleteString(int index) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->DeleteString(index) : -1;
}

int CVNComboBoxControl::SetItemData(int index, DWORD data) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->SetItemData(index, data) : -1;
}

int CVNComboBoxControl::GetItemData(int index) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    // Item data of 0xFFFFFFFF comes back as -1 and cannot be told from the answer without an
    // implementation.
    return imp != nullptr ? static_cast<int>(imp->GetItemData(index)) : -1;
}

int CVNComboBoxControl::GetLBText(int index, CString& text) {
    auto* imp = As<CVNComboBoxCtrlImp>();
    return imp != nullptr ? imp->GetLBText(index, text) : -1;
}
