#pragma once
// A modal data dialog from a template: it binds its control wrappers when its window opens,
// fills them from the data object, and on OK stores them only when they validate.

#include "dialogs/KTDialogManipulator.h"

#include "framework/VNDialog.h"

#include <string>

class CKTBaseDlg : public CVNDialog, public CKTDialogManipulator {
    DECLARE_DYNAMIC(CKTBaseDlg)

public:
    explicit CKTBaseDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void Show() override;
    void Close() override {}
    bool IsShown() override { return false; }
    virtual void AttachControls() = 0;
    virtual void DetachControls() = 0;
    // False keeps the dialog open; a non-empty error is shown in a message box first.
    virtual bool Validate(std::wstring& error) = 0;

protected:
    void OnOK() override;
};
