#pragma once
// The report list's controller: it copies the report manager's groups into the data object
// and, for the report chosen, runs the report's wizard and then the report.

#include "dialogs/KTBaseDlgController.h"

class CKTDlgControllerFactory;
class CKTKernel;
class IKTReportManager;

class CKTReportListDlgController : public CKTBaseDlgController {
public:
    CKTReportListDlgController(CKTKernel* kernel, CKTDlgControllerFactory* factory)
        : m_kernel(kernel), m_factory(factory) {}

    // Not owned; a manager given loads the data object and shows it.
    void SetReportManager(IKTReportManager* manager);
    IKTReportManager* GetReportManager() const { return m_manager; }

    CKTBaseDlgDataObject* CreateDataObject() override;
    // The chosen report's wizard, and the report when the wizard was finished. A report that
    // could not be written is reported with its path; the last good file stays.
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override {}
    bool IsTargetInvalid() override { return false; }

private:
    CKTKernel* m_kernel;
    CKTDlgControllerFactory* m_factory;
    IKTReportManager* m_manager = nullptr;
};
