#pragma once
// The dialog's side of a data dialog: it moves values between the data object and the
// controls and shows itself. Committing stores the controls and tells the other listeners.

#include "dialogs/KTBaseDlgDataObjectListener.h"

class CKTBaseDlgDataObject;

class CKTDialogManipulator : public CKTBaseDlgDataObjectListener {
public:
    void OnDataChanged() override { DataToControls(); }
    virtual void NotifyOthers();
    virtual void CommitAndClose();
    virtual void Commit();
    // The controls show the data object again and its changed flag is cleared.
    virtual void Revert();
    // Auxiliary objects made for the controls go, just before the dialog object is deleted.
    virtual void ReleaseResources() {}
    // Joins the new data object and shows it; controls without a window ignore it.
    virtual void SetDataObject(CKTBaseDlgDataObject* dataObject);
    virtual void DataToControls() = 0;
    virtual void ControlsToData() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool IsShown() = 0;

    // The data object it joined; null once that object went first.
    CKTBaseDlgDataObject* GetDataObject() const;
};
