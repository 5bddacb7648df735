#pragma once
// A page of a property sheet: a child dialog made from its template when the sheet first
// shows it. Its data moves into the controls on creation and again each time it becomes
// active; leaving it moves the data back and may be refused when a value is wrong. OK and
// Apply call OnApply on every page that was made.

#include "platform/afx/Dialog.h"
#include "platform/afx/PropertySheetTypes.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // The tab shows the template's caption unless nIDCaption names a string.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0,
                           DWORD dwSize = sizeof(PROPSHEETPAGEW));
    explicit CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0,
                           DWORD dwSize = sizeof(PROPSHEETPAGEW));

    PROPSHEETPAGEW m_psp{};

    // Tells the sheet whether the page has changes to apply (the Apply button follows).
    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();
    CPropertySheet* GetParentSheet() const;
    // The tab's text.
    CString GetCaption() const;

    // The sheet's questions; each answers TRUE to go on.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // 0: the neighbouring page; -1: stay; else the template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    // OK and Cancel belong to the sheet: a page only keeps or drops its changes.
    void OnOK() override;
    void OnCancel() override;
    // Dialog keys are the sheet's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    friend class CPropertySheet;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;
};
