/*
 * Carries parameter values between a report's parameter manager and the wizard's data object,
 * pairing the two by kind. SetParamManager loads the data object and then notifies the listeners;
 * ApplyToKernel walks the same manager again and lets each item store into its parameter. The
 * manager must therefore outlive its use here.
 */
#include "dialogs/KTReportPropertyDlgController.h"

#include "dialogs/KTReportPropertyDlgDataObject.h"

#include "reports/KTRParam.h"
#include "reports/KTRParamManager.h"

void CKTReportPropertyDlgController::SetParamManager(IKTRParamManager* manager) {
    if (manager == nullptr || manager->GetCount() == 0) {
        m_manager = nullptr;
        return;
    }
    m_manager = manager;
    LoadFromKernel();
    NotifyListeners();
}

CKTBaseDlgDataObject* CKTReportPropertyDlgController::CreateDataObject() {
    return new CKTReportPropertyDlgDataObject;
}

void CKTReportPropertyDlgController::LoadFromKernel() {
    auto* data = static_cast<CKTReportPropertyDlgDataObject*>(GetDataObject());
    // Items of an earlier report go first; GetOrCreateItem would otherwise find them again and
    // keep their old order.
    data->Clear();
    if (m_manager != nullptr)
        for (int i = 0; i < m_manager->GetCount(); ++i) {
            IKTRParam* param = m_manager->GetParam(i);
            // A kind without an item class answers null and is left out of the wizard.
            if (CKTReportParamDOItem* item = data->GetOrCreateItem(param->GetKind()))
                item->LoadIfKind(param, m_kernel);
        }
    // Acceptance belongs to one run of the wizard, so a fresh load withdraws it.
    data->SetAccepted(false);
    // The sheet rebuilds its pages even when no item marked itself changed.
    data->SetChanged();
}

void CKTReportPropertyDlgController::ApplyToKernel() {
    auto* data = static_cast<CKTReportPropertyDlgDataObject*>(GetDataObject());
    if (m_manager == nullptr)
        return;
    for (int i = 0; i < m_manager->GetCount(); ++i) {
        IKTRParam* param = m_manager->GetParam(i);
        // A parameter whose kind has no item is left untouched.
        if (CKTReportParamDOItem* item = data->FindItem(param->GetKind()))
            item->StoreIfKind(param);
    }
}
