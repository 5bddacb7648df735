/*
 * Declares the CWnd class through which a program drives a list view: columns, items and their
 * subitems, selection, geometry and label editing. Rows and columns are addressed by zero-based
 * index, and subitem 0 is the item itself. An index is a position and not an identity, so
 * inserting, deleting or sorting can make a kept one stand for another row; a value stored with
 * SetItemData moves with its item.
 */
#pragma once
// A list view control of the class library.

#include "platform/afx/Wnd.h"
#include "platform/base/CollectionElements.h"
#include "platform/controls/CommonControlTypes.h"

class CEdit;
class CImageList;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Columns
    int InsertColumn(int nCol, const LVCOLUMNW* pColumn);
    // The default nFormat of 0 is LVCFMT_LEFT.
    int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = 0, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMNW* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMNW* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);

    // ---- Items
    int GetItemCount() const;
    // For a list with LVS_OWNERDATA this sets how many rows there are; for others it only reserves
    // room and adds none.
    void SetItemCount(int nItems);
    int InsertItem(const LVITEMW* pItem);
    int InsertItem(int nItem, LPCWSTR lpszItem);
    int InsertItem(int nItem, LPCWSTR lpszItem, int nImage);
    // nMask holds the LVIF_ bits that say which of the other arguments count.
    int InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask,
                   int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEMW* pItem) const;
    BOOL SetItem(const LVITEMW* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    // The whole text however long it is.
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    // nMask picks the bits to change and nState gives their new values: 0 with LVIS_SELECTED
    // deselects the item.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    BOOL SetItemState(int nItem, LVITEMW* pItem);
    int FindItem(LVFINDINFOW* pFindInfo, int nStart = -1) const;

    // ---- Selection
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    // Walks the selected items: the position is the item's index plus one, 0 after the last.
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the item pos stands for and moves pos on, so a loop runs while pos is not null. The
    // added one keeps item 0 (position 1) apart from the end.
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    int GetHotItem() const;
    int SetHotItem(int iIndex);

    // ---- Geometry and scrolling
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    // nCode LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // For subitem 0, LVIR_BOUNDS gives the rectangle of the whole row, not of the first column.
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL Scroll(CSize size);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Arrange(UINT nCode);

    // ---- Labels, images, styles, colours
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    CImageList* GetImageList(int nImageList) const;
    // Without LVS_SHAREIMAGELISTS the control destroys its image lists when it is destroyed
    // itself.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    DWORD GetExtendedStyle() const;
    // These are the list view's own LVS_EX_ bits, apart from the window's WS_EX_ style.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
};
