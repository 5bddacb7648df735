/*
 * Links a dialog to the data object it listens to; the broadcaster it has joined is that object,
 * so no second pointer has to be kept in step.
 */
#include "dialogs/KTDialogManipulator.h"

#include "dialogs/KTBaseDlgDataObject.h"

CKTBaseDlgDataObject* CKTDialogManipulator::GetDataObject() const {
    return static_cast<CKTBaseDlgDataObject*>(GetBroadcaster());
}

void CKTDialogManipulator::NotifyOthers() {
    if (CKTBaseDlgDataObject* dataObject = GetDataObject())
        dataObject->NotifyListeners(this);
}

void CKTDialogManipulator::CommitAndClose() {
    Commit();
    Close();
}

void CKTDialogManipulator::Commit() {
    // The data must be stored before the others are told, since they read it when notified.
    ControlsToData();
    NotifyOthers();
}

void CKTDialogManipulator::Revert() {
    DataToControls();
    if (CKTBaseDlgDataObject* dataObject = GetDataObject())
        dataObject->SetChanged(false);
}

// The join comes before DataToControls because the controls find their data through GetDataObject.
// Null only leaves the old object.
void CKTDialogManipulator::SetDataObject(CKTBaseDlgDataObject* dataObject) {
    CKTBaseDlgDataObject* current = GetDataObject();
    if (dataObject == current)
        return;
    if (current != nullptr)
        current->RemoveListener(this);
    if (dataObject != nullptr) {
        dataObject->AddListener(this);
        DataToControls();
    }
}
