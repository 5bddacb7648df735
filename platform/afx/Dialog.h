#pragma once
// A dialog of the class library, made from a dialog template resource. DoModal runs it in
// the library's own modal loop (so messages still pass PreTranslateMessage, where the dialog
// manager's keys are handled) with its owner disabled, and answers the id EndDialog was
// given. Create makes it modeless. OnInitDialog moves the data into the controls
// (UpdateData(FALSE)); OK moves it back (UpdateData(TRUE)) and ends with IDOK unless a
// check failed; Cancel ends with IDCANCEL.

#include "platform/afx/Wnd.h"
#include "platform/user/DialogTypes.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    // A null parent means the application's main window.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCWSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The template of m_lpszTemplateName; null when there is none.
    LPCDLGTEMPLATEW LoadTemplate() const;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
