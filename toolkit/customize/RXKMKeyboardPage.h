#pragma once
// The "Keyboard" page of the customise sheet: shortcut keys of the commands, for the main
// frame's accelerator table ("Default") and for each document type's own. The page edits a
// copy of the chosen table; every Assign and Remove hands the whole copy to the keyboard
// manager, which installs and keeps it.

#include "platform/afx/Button.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/customize/KeyAssign.h"

#include <vector>

class CFrameWnd;
class CMultiDocTemplate;
class CRXKMToolbarButton;
class CRXKMToolbarCustomize;

class CRXKMKeyboardPage : public CPropertyPage {
    DECLARE_DYNAMIC(CRXKMKeyboardPage)

public:
    // bAutoSet: the document types' tables are offered as well as the frame's.
    explicit CRXKMKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CRXKMKeyboardPage() override;

    // The name of the category that holds every command (the sheet's).
    void SetAllCategory(LPCWSTR lpszCategory) { m_strAllCategory = lpszCategory; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnAssign();
    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeCommandsList();
    afx_msg void OnSelchangeCurrentKeysList();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();
    afx_msg void OnSelchangeViewType();
    afx_msg void OnUpdateNewShortcutKey();
    DECLARE_MESSAGE_MAP()

    // Lists the working copy's keys of the selected command.
    void AddKeyEntries();
    // Hands the working copy to the keyboard manager for the selected table.
    void InstallTable();
    CRXKMToolbarCustomize* Sheet() const;

protected:
    CStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CButton m_wndRemoveButton;
    CListBox m_wndCurrentKeysList;
    CListBox m_wndCommandsList;
    CComboBox m_wndCategoryList;
    CButton m_wndAssignButton;
    CString m_strDesrcription;
    CString m_strAssignedTo;

    HACCEL m_hAccelTable = nullptr;
    std::vector<ACCEL> m_lpAccel;
    CMultiDocTemplate* m_pSelTemplate = nullptr;
    CRXKMToolbarButton* m_pSelButton = nullptr;
    // Into m_lpAccel; reset whenever the copy changes.
    LPACCEL m_pSelEntry = nullptr;
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCategory;
};
