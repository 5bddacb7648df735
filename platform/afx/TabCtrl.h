/*
 * Maps each method to one TCM_ message, so that items, selection and layout are kept by the
 * control and nothing is cached here. Items are addressed by zero-based index, which shifts for
 * later tabs when one is inserted or deleted.
 */
#pragma once
// A tab control of the class library.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommonControlTypes.h"

// Only pointers to it appear here, so the full definition is left to the source file.
class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCWSTR lpszItem);
    LONG InsertItem(int nItem, LPCWSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem) {
        return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    // The caller sets the record's mask first to choose the fields wanted; for text it must also
    // supply a buffer and its length.
    BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEMW* pTabCtrlItem) {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    // Gives -1 when no tab is selected, so check it before using it as an index.
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int nItem) {
        return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
    }
    int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
    // Focus is separate from selection: with button-style tabs the two can be on different items.
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(lpRect)));
    }
    // The caller fills in the point, in the control's client coordinates; the result is the tab's
    // index or -1, and the record's flags tell which part was hit.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const {
        return static_cast<int>(
            SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    // bLarger: from a display area to the whole control; otherwise the other way round.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) {
        // The rectangle is changed in place, so pass a copy if the original is still needed.
        SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
    }
    CSize SetItemSize(CSize size);
    int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
};
