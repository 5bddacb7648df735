#pragma once
// The report wizard's controller: it copies a report's parameters into the data object and
// writes the changed ones back when the wizard is finished.

#include "dialogs/KTBaseDlgController.h"

class CKTKernel;
class IKTRParamManager;

class CKTReportPropertyDlgController : public CKTBaseDlgController {
public:
    explicit CKTReportPropertyDlgController(CKTKernel* kernel) : m_kernel(kernel) {}

    // Not owned; a manager with parameters loads the data object and shows it, any other is
    // stored as null.
    void SetParamManager(IKTRParamManager* manager);
    IKTRParamManager* GetParamManager() const { return m_manager; }

    CKTBaseDlgDataObject* CreateDataObject() override;
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override {}
    bool IsTargetInvalid() override { return false; }

private:
    CKTKernel* m_kernel;
    IKTRParamManager* m_manager = nullptr;
};
