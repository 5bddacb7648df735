#pragma once
// "Resource": the fields of one resource in a record the resource sheet fills before and reads
// after. The cost is read by the cost editor's rules and shown again in the workspace's
// currency form; the unit of the cost applies to workers only.

#include "dialogs/KTResourceCostEdit.h"
#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/EditControl.h"
#include "framework/VNDialog.h"

class CKTResourceViewController;
struct CKTResourceDlgData;

class CKTResourceEditDlg : public CVNDialog {
    DECLARE_DYNAMIC(CKTResourceEditDlg)

public:
    CKTResourceEditDlg(CKTResourceViewController* controller, CKTResourceDlgData& record,
                       CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnTypeChanged();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowRecord();
    void EnableUnit();

    CKTResourceDlgData& m_record;
    CVNEditControl m_name;
    CVNEditControl m_email;
    CVNEditControl m_note;
    CKTResourceCostEdit m_cost;
    CVNComboBoxControl m_type;
    CVNComboBoxControl m_accrual;
    CVNComboBoxControl m_unit;
};
