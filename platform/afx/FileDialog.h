#pragma once
// The open or save file dialog of the class library, over GetOpenFileNameW and
// GetSaveFileNameW. While DoModal runs, the object is the file dialog's child dialog (the
// caller's template in m_ofn, or an empty one) and GetParent() the file dialog itself: the
// child's controls are the object's dialog items, and the dialog's notifications reach the
// overridables OnInitDone, OnFileNameChange, OnFolderChange, OnTypeChange and OnFileNameOK.
// The filter is given with '|' between its parts ("Plans (*.plan)|*.plan|All (*.*)|*.*||").

#include "platform/afx/Dialog.h"
#include "platform/base/List.h"
#include "platform/base/String.h"
#include "platform/commdlg/CommDlgTypes.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr,
                         LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

    // While the dialog runs: what is selected or typed now; afterwards: what was chosen.
    CString GetPathName() const;
    // The name with its extension, the extension without its dot, the name without it.
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The paths of a multiple selection in turn (one path when a single name was chosen).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    // Controls of the file dialog itself, by their ids (edt1, stc3, ...).
    void SetControlText(int nID, LPCWSTR lpsz);
    void HideControl(int nID);

    OPENFILENAMEW m_ofn{};

protected:
    // Return non-zero to refuse the chosen name and keep the dialog open.
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    wchar_t m_szFileTitle[64] = {};
    // As long as a path on this system may be.
    wchar_t m_szFileName[4096] = {};

private:
    static UINT_PTR HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A text the file dialog hands out for a CDM_GET* message.
    CString AskDialog(UINT message) const;
};
