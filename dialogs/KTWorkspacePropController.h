#pragma once
// Reads the workspace's settings into the workspace properties' data object and writes them
// back in one update; a scheduling constant is written only when it differs from the
// kernel's.

#include "dialogs/KTBaseDlgController_KU.h"

class CKTDocumentProperty;
class CKTFormatManager;

class CKTWorkspacePropController : public CKTBaseDlgController_KU {
public:
    CKTWorkspacePropController(CKTKernel* kernel, CSUUndoManager* undoManager,
                               CKTFormatManager* formatManager);

    void SetDocumentProperty(CKTDocumentProperty* property);

    CKTBaseDlgDataObject* CreateDataObject() override;
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override {}
    bool IsTargetInvalid() override { return false; }
    void OnObjectChanged(ISUUndoObject*) override {}
    void OnObjectVanished(ISUUndoObject*) override {}
    void OnObjectReappeared(ISUUndoObject*) override {}

private:
    CKTFormatManager* m_formatManager;
    CKTDocumentProperty* m_property = nullptr;
};
