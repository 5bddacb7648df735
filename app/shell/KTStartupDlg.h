#pragma once
// The dialog shown at start-up when no file was named: three picture buttons start a new
// workspace, open a file, or open the most recent file (offered only when there is one), and a
// picture beside them says what the button under the mouse does. Closing it otherwise chooses
// nothing.

#include "framework/FocusedButtonControl.h"
#include "framework/ImageControl.h"
#include "framework/VNDialog.h"

class CKTStartupDlg : public CVNDialog {
    DECLARE_DYNAMIC(CKTStartupDlg)

public:
    explicit CKTStartupDlg(CWnd* parent = nullptr);
    ~CKTStartupDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // 0 none, 1 new workspace, 2 open a file, 3 the most recent file.
    int m_choice = 0;
    bool m_recentFileAvailable = true;

protected:
    void OnOK() override;
    afx_msg void OnNew();
    afx_msg void OnOpen();
    afx_msg void OnRecent();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The description of the button under the mouse, or none.
    void Hover(int buttonId);
    void Choose(int choice);

    CVNFocusedButtonControl m_newButton;
    CVNFocusedButtonControl m_openButton;
    CVNFocusedButtonControl m_recentButton;
    CVNImageControl m_description;
    int m_hovered = 0;
};
