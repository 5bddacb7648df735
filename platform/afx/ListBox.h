/*
 * Wraps the list box control: nearly every method packs its arguments into one LB_ message and
 * returns the control's answer, so the items and the selection live in the window, not in the
 * object. Owner-draw messages take the other direction: OnChildNotify passes them to
 * OwnerDrawNotify, which calls the matching virtual function. That template needs only four
 * functions of its control type, so other controls can use it too.
 */
#pragma once
// A list box control of the class library; owner-drawn list boxes draw, measure and let go of
// their items in the virtual DrawItem, MeasureItem and DeleteItem.

#include "platform/afx/Wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Items
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // Returns the index the item got, which in a sorted list box need not be the last, or a
    // negative error code.
    int AddString(LPCWSTR lpszItem) {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Index -1 appends. The item goes exactly where asked, even in a list box with LBS_SORT.
    int InsertString(int nIndex, LPCWSTR lpszItem) {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Returns the number of items left. Later items move down by one, so a loop that deletes
    // several should run from the end.
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // The buffer must hold GetTextLen characters plus the terminating null; the control is not
    // told its size.
    int GetText(int nIndex, LPWSTR lpszBuffer) const {
        return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const {
        return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    // Returns LB_ERR on failure, which cannot be told apart from stored data of -1.
    DWORD_PTR GetItemData(int nIndex) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex),
                                            static_cast<LPARAM>(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    // Matches the beginning of an item, ignoring case. The search starts after nStartAfter and
    // wraps round to the top; -1 searches from the first item.
    int FindString(int nStartAfter, LPCWSTR lpszItem) const {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Like FindString, but the whole item text must match.
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
        return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                            reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Searches as FindString does and selects the item it finds; a failed search leaves the
    // selection alone.
    int SelectString(int nStartAfter, LPCWSTR lpszItem) {
        return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszItem)));
    }

    // ---- Selection
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // Index -1 clears the selection, and LB_ERR is then the normal result, not a failure.
    int SetCurSel(int nSelect) {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    // Positive when selected, zero when not, and LB_ERR on error, so test for greater than zero.
    int GetSel(int nIndex) const {
        return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
    }
    // Multiple-selection list boxes only; nIndex -1 means every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE) {
        // This message takes the state in wParam and the index in lParam, the reverse of the usual
        // order.
        return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
    }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    // rgIndex needs room for nMaxItems entries; the result is the number actually filled in.
    int GetSelItems(int nMaxItems, int* rgIndex) const {
        return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                                            reinterpret_cast<LPARAM>(rgIndex)));
    }
    // Both indexes share one lParam, first in the low word and last in the high word, so each must
    // fit 16 bits.
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
        return static_cast<int>(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                                            MAKELONG(nFirstItem, nLastItem)));
    }
    void SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex)); }
    int GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
    // With bScroll nonzero it is enough that the item becomes partly visible; with zero it is
    // scrolled fully into view.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
        return static_cast<int>(
            SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELONG(bScroll, 0)));
    }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }

    // ---- Geometry
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) {
        return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpRect)));
    }
    // The index matters only for LBS_OWNERDRAWVARIABLE list boxes, where heights differ; otherwise
    // pass 0.
    int GetItemHeight(int nIndex) const {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return static_cast<int>(
            SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
    }
    // The item nearest the client point; bOutside tells whether the point is off every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    // ---- Owner drawing
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct);
    // Negative, zero or positive as the first item sorts before, with or after the second.
    virtual int CompareItem(COMPAREITEMSTRUCT* lpCompareItemStruct);
    virtual void DeleteItem(DELETEITEMSTRUCT* lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

namespace platform::afx {

// Hands an owner-draw message of a list or combo box to the control's virtual function;
// false for any other message.
template <class Control>
bool OwnerDrawNotify(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    // TRUE tells the sender the message was handled; WM_COMPAREITEM alone replaces it with an
    // ordering.
    LRESULT result = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        break;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        break;
    case WM_COMPAREITEM:
        result = control.CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        break;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        break;
    default:
        // Leaves pResult untouched, so the caller can go on to its base class.
        return false;
    }
    if (pResult)
        *pResult = result;
    return true;
}

} // namespace platform::afx
