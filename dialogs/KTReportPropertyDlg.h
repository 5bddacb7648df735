#pragma once
// "Report Property": the wizard over one report's parameters, one page per parameter in the
// report's order. Finishing stores the visited pages and tells the controller.

#include "dialogs/KTDialogManipulator.h"

#include "framework/VNPropertySheet.h"

#include <map>
#include <memory>

class CKTReportPropertyDlgPage;

class CKTReportPropertyDlg : public CVNPropertySheet, public CKTDialogManipulator {
    DECLARE_DYNAMIC(CKTReportPropertyDlg)

public:
    explicit CKTReportPropertyDlg(CWnd* parent = nullptr);
    ~CKTReportPropertyDlg() override;

    // Every page shows the new data object.
    void SetDataObject(CKTBaseDlgDataObject* dataObject) override;
    // The pages of the data object's items, in its order.
    void DataToControls() override;
    void ControlsToData() override;
    // Modal from the first page.
    void Show() override;
    void Close() override {}
    bool IsShown() override { return false; }
    void ReleaseResources() override;

    // Finish from any page: every visited page must agree; then the data object is marked
    // accepted and committed. False keeps the wizard open.
    bool Finish();
    // Null for a kind without a page.
    CKTReportPropertyDlgPage* GetPageOfKind(int kind) const;

private:
    std::map<int, std::unique_ptr<CKTReportPropertyDlgPage>> m_pages;
};
