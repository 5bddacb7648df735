#pragma once
// The options of the outline text export: indentation by tab or by space, and whether
// inserted projects are included. The record owns the dialog that edits it.

#include <memory>

#include "platform/base/WinTypes.h"

class CKTOutlineExportDlg;
class CWnd;

class OutlineExportOptions {
public:
    enum Indent { kTabulation = 0, kSpace = 1 };

    explicit OutlineExportOptions(CWnd* parent = nullptr);
    ~OutlineExportOptions();

    INT_PTR DoModal();
    CKTOutlineExportDlg* GetDialog() const { return m_dialog.get(); }

    int m_indent = kTabulation;
    bool m_includeSubprojects = true;

private:
    std::unique_ptr<CKTOutlineExportDlg> m_dialog;
};
