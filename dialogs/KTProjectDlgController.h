#pragma once
// Edits one project, or makes a new one on OK when it has none. It follows the project's
// changes in the kernel and through undo while the dialog is open.

#include "dialogs/KTBaseDlgController_KU.h"

class CKTProjectDlgDataObject;
class IKTProject;

class CKTProjectDlgController : public CKTBaseDlgController_KU {
public:
    CKTProjectDlgController(CKTKernel* kernel, CSUUndoManager* undoManager);

    void SetTargetProject(IKTProject* project);
    IKTProject* GetTargetProject() const { return m_target; }

    CKTBaseDlgDataObject* CreateDataObject() override;
    // One update: the project (made when there is none), then its five fields.
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override { SetTarget(nullptr); }
    bool IsTargetInvalid() override;

    void OnObjectChanged(ISUUndoObject* object) override;
    void OnObjectVanished(ISUUndoObject* object) override;
    void OnObjectReappeared(ISUUndoObject* object) override { OnObjectChanged(object); }

private:
    CKTProjectDlgDataObject* Data();
    bool IsTarget(ISUUndoObject* object) const;
    void OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectUpdated(const CEvent<CKTKernelEventEnum>& event);

    void SetTarget(IKTProject* project);

    IKTProject* m_target = nullptr;
    LONG m_targetId = -1;
};
