/*
 * Drives a dialog through its data object: each ShowFor call first brings the data up to date,
 * then notifies the listeners, and shows the dialog last.
 */
#include "dialogs/KTBaseDlgController.h"

#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTDialogManipulator.h"

CKTBaseDlgController::CKTBaseDlgController() = default;

// The data object goes first and lets its listeners go; the base then finds nothing to leave.
CKTBaseDlgController::~CKTBaseDlgController() {
    m_dataObject.reset();
}

CKTBaseDlgDataObject* CKTBaseDlgController::GetDataObject() {
    if (m_dataObject == nullptr) {
        // Made here and not in the constructor, where the derived class's CreateDataObject could
        // not yet be called.
        m_dataObject.reset(CreateDataObject());
        m_dataObject->AddListener(this);
        m_dataObject->Reset();
    }
    return m_dataObject.get();
}

void CKTBaseDlgController::ShowForNew() {
    ResetTarget();
    GetDataObject()->Reset();
    NotifyListeners();
    Show();
}

void CKTBaseDlgController::ShowForEdit() {
    if (IsTargetInvalid())
        return;
    LoadFromKernel();
    NotifyListeners();
    Show();
}

void CKTBaseDlgController::Show() {
    // CKTBaseDlg's own IsShown answers false, so such a dialog is shown on every call and Close()
    // below passes it by.
    if (m_manipulator != nullptr && !m_manipulator->IsShown())
        m_manipulator->Show();
}

void CKTBaseDlgController::Close() {
    if (m_manipulator != nullptr && m_manipulator->IsShown())
        m_manipulator->Close();
}

void CKTBaseDlgController::NotifyListeners() {
    GetDataObject()->NotifyListeners(this);
}
