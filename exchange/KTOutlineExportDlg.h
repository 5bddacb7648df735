#pragma once
// Edits an OutlineExportOptions record; Cancel leaves it as it was.

#include "framework/ButtonControl.h"
#include "platform/afx/Dialog.h"

class OutlineExportOptions;

class CKTOutlineExportDlg : public CDialog {
public:
    CKTOutlineExportDlg(OutlineExportOptions& options, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    OutlineExportOptions& m_options;
    CVNButtonControl m_tabulation;
    CVNButtonControl m_space;
    CVNButtonControl m_includeSubprojects;
};
