#pragma once
// Asks for the name of a new or renamed toolbar; OK only while the name is not empty.

#include "platform/afx/Dialog.h"

class CToolbarNameDlg : public CDialog {
public:
    explicit CToolbarNameDlg(CWnd* pParent = nullptr);

    CString m_strToolbarName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnUpdateToolbarName();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateOk();
};
