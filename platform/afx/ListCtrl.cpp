/*
 * Drives a list view control through LVM_ messages; columns, items and selection are kept by the
 * control, and no copy is held here. The convenience overloads fill a zeroed LVCOLUMNW or LVITEMW
 * and pass it to the overload taking the structure, which sends the message. Selected items are
 * walked with GetFirstSelectedItemPosition followed by repeated GetNextSelectedItem calls. Edit
 * controls and image lists come back as objects looked up from their handles, which may be
 * temporary.
 */
#include "platform/afx/ListCtrl.h"

#include "platform/afx/Edit.h"
#include "platform/afx/ImageList.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID) {
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// ---- Columns

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    // -1 means the argument was not given: its mask bit stays clear and the control ignores the
    // field. Width 80 with nSubItem -1 sets the text, format and width bits only.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}

// The caller sets the mask in pColumn to choose what is fetched; for text it also supplies pszText
// and cchTextMax.
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMNW* pColumn) const {
    return static_cast<BOOL>(
        SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMNW* pColumn) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // The width travels in the low word, so LVSCW_AUTOSIZE (-1) is sent as 0xFFFF, just as the
    // ListView_SetColumnWidth macro sends it.
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

// ---- Items

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

void CListCtrl::SetItemCount(int nItems) {
    // In an LVS_OWNERDATA list this sets the number of items; in any other it only reserves memory
    // ahead of insertions.
    SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems));
}

// Returns the index the item really got, or -1. In a sorted list it can differ from iItem, so use
// the result for later calls.
int CListCtrl::InsertItem(const LVITEMW* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
    // The zeros are ignored, because the mask names the text alone.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam) {
    // Every field is filled in, but the control reads only those nMask selects.
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// Items after nItem move down by one, so indexes held by a caller go stale.
BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::GetItem(LVITEMW* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItem(const LVITEMW* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // The buffer doubles until the text leaves room to spare.
    std::vector<WCHAR> buffer(256);
    for (;;) {
        const int copied =
            GetItemText(nItem, nSubItem, buffer.data(), static_cast<int>(buffer.size()));
        // A cut-off text and one that just fits look alike. With 256 characters at most 255 are
        // copied: a result of 254 is surely complete, while 255 leads to another try with 512.
        if (copied < static_cast<int>(buffer.size()) - 1)
            return CString(buffer.data(), copied);
        buffer.resize(buffer.size() * 2);
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const {
    LVITEMW item{};
    // Needs no mask or iItem: the message always fetches text and takes the item from wParam.
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    // Zeroed, so if GetItem fails the result is 0, the same as for an item whose data is 0.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // With LVIF_PARAM alone the null text and the zero image and state are not applied.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

// Only the bits in nMask are meaningful in the result.
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

// Only the bits in nMask change, each to its value in nState. Item -1 applies the change to every
// item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEMW* pItem) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
}

// The search begins after nStart, or at the first item when it is -1; the result is -1 if nothing
// matches.
int CListCtrl::FindItem(LVFINDINFOW* pFindInfo, int nStart) const {
    return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart),
                                        reinterpret_cast<LPARAM>(pFindInfo)));
}

// ---- Selection

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // nItem itself is left out of the search, so -1 starts at the first item; -1 also comes back
    // when there is no further match.
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // A position is the item index plus one, so item 0 gives a non-null value and "none" (-1)
    // becomes null.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // pos must not be null here. With items 0 and 3 selected the walk starts at position 1: the
    // first call returns 0 and sets pos to 4, the second returns 3 and sets pos to null, which
    // ends the loop.
    const int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    const int next = GetNextItem(item, LVNI_SELECTED);
    // The next item is found before the current one is returned. Deleting the returned item during
    // the walk shifts the later ones, and pos then no longer matches.
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

int CListCtrl::GetSelectionMark() const {
    return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
}

int CListCtrl::SetSelectionMark(int iIndex) {
    // The result is the previous mark, or -1 if there was none.
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex));
}

int CListCtrl::GetHotItem() const {
    return static_cast<int>(SendMessage(LVM_GETHOTITEM));
}

int CListCtrl::SetHotItem(int iIndex) {
    return static_cast<int>(SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(iIndex)));
}

// ---- Geometry and scrolling

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

// Returns -1 when the point, in client coordinates, is on no item; the flags then tell where it
// lies.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

// Also fills iSubItem in pInfo, which HitTest does not report.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // The message reads the wanted part (an LVIR_ code) from left before it overwrites the
    // rectangle.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    // Here too the rectangle carries input: the subitem in top and the part in left, both replaced
    // by the result.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem),
                                         reinterpret_cast<LPARAM>(static_cast<RECT*>(&ref))));
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(lpPoint)));
}

// With bPartialOK nonzero, an item already partly in view causes no scrolling.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
}

// The size is a distance to move by, not a position to reach.
BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

// Only marks the items for repainting; they are drawn with the next paint, or at once after
// UpdateWindow.
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}

BOOL CListCtrl::Arrange(UINT nCode) {
    return static_cast<BOOL>(SendMessage(LVM_ARRANGE, nCode));
}

// ---- Labels, images, styles, colours

CEdit* CListCtrl::EditLabel(int nItem) {
    // The edit window belongs to the list view and goes away when editing ends, so do not keep the
    // pointer.
    return CWnd::FromHandleAs<CEdit>(
        reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(nItem))));
}

CEdit* CListCtrl::GetEditControl() const {
    return CWnd::FromHandleAs<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

// Returns the list that was set before; a null pImageList removes the current one. Unless the
// control has LVS_SHAREIMAGELISTS it destroys its image lists along with itself, so the handle
// must not be owned by a CImageList as well.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    // A zero wParam means no mask, so the whole set of extended styles is replaced. To add one,
    // combine it with GetExtendedStyle first. The result is the previous set.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

COLORREF CListCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}

// Affects the control's background only; the colour behind item text is a separate setting of the
// list view.
BOOL CListCtrl::SetBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr));
}
