#pragma once
// A list box whose items have check boxes: an owner-drawn list box with strings
// (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS). A click on an item's box or
// the space bar changes the check of an enabled item and tells the parent with
// CLBN_CHKCHANGE; disabled items are drawn grey and keep their check. Each item's check, state
// and the program's own item data live together in the item's data, so they follow the item
// when the list sorts itself.

#include "platform/afx/ListBox.h"

constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)

public:
    CCheckListBox() = default;
    // The window goes first, while the items can still let go of their state.
    ~CCheckListBox() override;
    CCheckListBox(const CCheckListBox&) = delete;
    CCheckListBox& operator=(const CCheckListBox&) = delete;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE; the automatic
    // styles change the check on a click.
    void SetCheckStyle(UINT nStyle) { m_nStyle = nStyle; }
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

    // The program's own data of an item.
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }

    // The check box's place in an item's rectangle.
    virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
    void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) override;
    void DeleteItem(DELETEITEMSTRUCT* lpDeleteItemStruct) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    // The item whose check box is at the point, or -1.
    int CheckBoxAt(CPoint point) const;

    DECLARE_MESSAGE_MAP()

private:
    struct ItemState;
    ItemState* StateOf(int nIndex) const;
    ItemState* MakeState(int nIndex);
    void ClickCheck(int nIndex);

    UINT m_nStyle = BS_AUTOCHECKBOX;
};
