#pragma once
// Edits an OutlineExportOptions record; Cancel leaves it as it was.

#include "framework/ButtonControl.h"
#include "framework/VNDialog.h"

class OutlineExportOptions;

class CKTOutlineExportDlg : public CVNDialog {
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
