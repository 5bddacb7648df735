#pragma once
// A property sheet: pages behind a tab control, with OK, Cancel and (unless PSH_NOAPPLYNOW)
// Apply, or in wizard mode pages one after the other with Back, Next/Finish and Cancel.
// Pages are made when first shown; leaving a page asks it (PSN_KILLACTIVE) and may be
// refused; OK and Apply ask every page made so far to apply (PSN_APPLY) and the sheet closes
// only when all of them agree. The sheet is a dialog window the library builds itself.

#include "platform/afx/PropertyPage.h"

class CTabCtrl;

#include <cstdint>
#include <set>
#include <span>
#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADERW m_psh{
        sizeof(PROPSHEETHEADERW), PSH_PROPSHEETPAGE, nullptr, nullptr, nullptr, 0, 0};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    // Before the sheet shows: the page it starts with.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCWSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCWSTR lpszText);
    BOOL PressButton(int nButton);
    CTabCtrl* GetTabControl() const;
    void EndDialog(int nEndID);

    // IDOK, IDCANCEL or (wizards) ID_WIZFINISH.
    virtual INT_PTR DoModal();
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1),
                        DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    // Ctrl+Tab and Ctrl+PageDown (with Shift, Ctrl+PageUp) change pages; the rest is the
    // dialog manager's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The caption of a dialog template resource.
    static CString TemplateCaption(LPCWSTR lpszTemplateName);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnchanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetWizButtons(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTabControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelToClose(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    std::vector<WORD> BuildTemplate(DWORD style, DWORD exStyle) const;
    void CreateButtons();
    void Layout();
    bool CreatePage(int index);
    LRESULT Notify(CPropertyPage* page, UINT code);
    // Asks the active page to let go; false when it refuses.
    bool LeaveActivePage();
    // Shows the page (made first if need be) once it agrees; the old one must have let go.
    bool ShowPage(int index);
    bool ApplyAll();
    void UpdateApplyButton();
    void Turn(bool forward);

    std::vector<CPropertyPage*> m_pages;
    std::set<CPropertyPage*> m_changed;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    int m_active = -1;
    bool m_modeless = false;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_finishText;
    HWND m_tab = nullptr;
    CRect m_pageRect;
};
