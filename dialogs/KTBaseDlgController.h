#pragma once
// The controller of a data dialog: it owns the data object, loads it from its target and
// writes it back when the dialog announces a change. Controller and dialog never call each
// other for data; both listen to the data object.

#include "dialogs/KTBaseDlgDataObjectListener.h"

#include <memory>
#include <utility>

class CKTBaseDlgDataObject;
class CKTDialogManipulator;

class CKTBaseDlgController : public CKTBaseDlgDataObjectListener {
public:
    CKTBaseDlgController();
    ~CKTBaseDlgController() override;

    void OnDataChanged() override {
        m_applied = true;
        ApplyToKernel();
    }
    // A new target: the data object at its defaults, shown.
    virtual void ShowForNew();
    // The target loaded and shown; nothing at all when the target is not usable.
    virtual void ShowForEdit();
    virtual void Show();
    virtual void Close();
    virtual CKTBaseDlgDataObject* CreateDataObject() = 0;
    // Writes the data object to the target, creating the target when there is none.
    virtual void ApplyToKernel() = 0;
    virtual void LoadFromKernel() = 0;
    virtual void ResetTarget() = 0;
    virtual bool IsTargetInvalid() = 0;
    // The data object's notification with this controller left out.
    virtual void NotifyListeners();

    // Made, joined and reset on first use.
    CKTBaseDlgDataObject* GetDataObject();
    void SetManipulator(CKTDialogManipulator* manipulator) { m_manipulator = manipulator; }
    CKTDialogManipulator* GetManipulator() const { return m_manipulator; }
    // Whether the dialog wrote a change back since the last call: the data object tells its
    // controller only of values that differ, so a Cancel or an OK without an edit answers
    // false, and the document stays as its file has it.
    bool TakeApplied() { return std::exchange(m_applied, false); }

private:
    CKTDialogManipulator* m_manipulator = nullptr;
    bool m_applied = false;
    std::unique_ptr<CKTBaseDlgDataObject> m_dataObject;
};
