#pragma once
// The editable list box on a list view of one column without a header: items are renamed in
// place (a second click on the selected item, Space or F2), created by New or a double click
// in the empty list, and the caption buttons' keys work while the list has the focus.

#include "platform/afx/ListCtrl.h"
#include "platform/base/Rect.h"
#include "toolkit/customize/RXKMEditListBase.h"
#include "toolkit/customize/RXKMEditListEdit.h"

class CRXKMEditListBox : public CRXKMEditListBase {
    DECLARE_DYNAMIC(CRXKMEditListBox)

public:
    // The list view's child id.
    static constexpr UINT kListId = 1;

    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    BOOL RemoveItem(int iIndex) override;
    int GetCount() const override;
    int GetSelItem() const override;
    BOOL SelectItem(int iItem) override;
    CString GetItemText(int iIndex) const override;
    void SetItemText(int iIndex, const CString& strText) override;
    DWORD_PTR GetItemData(int iIndex) const override;
    void SetItemData(int iIndex, DWORD_PTR dwData) override;
    BOOL EditItem(int iIndex) override;
    CWnd* GetListWindow() const override;

    // The caption buttons' keys and the held second click reach the list through here.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsEditing() const;

protected:
    BOOL CreateList() override;
    void AdjustColumnWidth() override;

    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

protected:
    // The list is read by the const getters of the base; CListCtrl asks through messages.
    mutable CListCtrl m_wndList;
    CRXKMEditListEdit m_wndEdit;
    // Where a click on the selected item went down, waiting for its release; (-1, -1) none.
    CPoint m_ptClick{-1, -1};
};
