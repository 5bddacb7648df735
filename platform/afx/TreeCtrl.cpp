/*
 * Wraps the system tree view: the items live in the control, and this class turns calls into TVM_
 * messages and handles back into typed results. The many item calls narrow down to a few: the
 * insert overloads end in the one taking a structure, and the setters end in SetItem, where a mask
 * says which fields count. Getters fill a zeroed TVITEMW with one item and a mask and send it
 * through GetItem. Edit and image list handles that come back are wrapped in library objects.
 */
#include "platform/afx/TreeCtrl.h"

#include "platform/afx/Edit.h"
#include "platform/afx/ImageList.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID) {
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// ---- Items

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTW* lpInsertStruct) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}

// Only the fields named in nMask are used by the control; the remaining arguments are copied in
// but have no effect.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCWSTR lpszItem, int nImage, int nSelectedImage,
                                UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPWSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // With TVIF_TEXT alone, the zeros for images, state and data are placeholders that the control
    // ignores.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage,
                      0, 0, 0, hParent, hInsertAfter);
}

// The children of the item go with it. TVI_ROOT removes everything, which is how DeleteAllItems
// works.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::GetItem(TVITEMW* pItem) const {
    return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEMW* pItem) {
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

// The same mask rule as for inserting: a field outside nMask keeps its present value in the item,
// whatever is passed for it.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCWSTR lpszItem, int nImage,
                        int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam) {
    TVITEMW item{};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // The buffer doubles until the text leaves room to spare.
    std::vector<WCHAR> buffer(256);
    // The control cuts a long text without saying so, so a text that fills the buffer is taken as
    // possibly cut. With 300 characters, the first pass yields at most 255, which is not below
    // 255; the buffer grows to 512, and 300 is below 511, so the text is returned.
    for (;;) {
        buffer[0] = 0;
        // The structure is built anew in each pass because resizing can move the buffer and
        // changes its size.
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        // A failed query gives an empty string, which the caller cannot tell from an item with an
        // empty label.
        if (!GetItem(&item))
            return CString();
        const CString text(buffer.data());
        if (text.GetLength() < static_cast<int>(buffer.size()) - 1)
            return text;
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCWSTR lpszItem) {
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    // The zeroed structure matters because the result of GetItem is not looked at: if nothing is
    // filled in, the answer is 0, the same as for an item that stores 0.
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    // The item goes in wParam and the mask in lParam, unlike the other item messages here, which
    // carry the item in lParam.
    return static_cast<UINT>(
        SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// Only bits in nStateMask change. A state of 0 with mask TVIS_BOLD clears bold, TVIS_BOLD for both
// sets it, and the other state bits stay.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    const BOOL found = GetItem(&item);
    // Both outputs are written even when the query fails, so the caller must look at the result
    // before using them.
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return found;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0,
                   0);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    GetItem(&item);
    // The item's own children flag is read, not the list of children. An item can be marked as
    // having children before they are inserted, so GetChildItem may still find none.
    return item.cChildren != 0;
}

UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}

// How many items fit in the window at its present height, not how many are expanded or exist.
UINT CTreeCtrl::GetVisibleCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT));
}

// ---- Walking the tree

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    // nCode gives the direction or the special item wanted. The walking helpers in the header all
    // come through here, and null means there is no such item.
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

// ---- Selection, expansion, scrolling

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
    // One message serves three purposes, chosen by nCode: the selection, the drop highlight, or
    // the item at the top of the window. A null item with TVGN_CARET removes the selection.
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    // The result tells whether the control scrolled, so FALSE does not by itself mean failure.
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
}

// hItem is the parent whose children are put in order by their text.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(hItem)));
}

// A null item takes the insertion mark away.
BOOL CTreeCtrl::SetInsertMark(HTREEITEM hItem, BOOL fAfter) {
    return static_cast<BOOL>(SendMessage(TVM_SETINSERTMARK, static_cast<WPARAM>(fAfter),
                                         reinterpret_cast<LPARAM>(hItem)));
}

// ---- Geometry

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    // The item goes in through the rectangle itself.
    std::memcpy(lpRect, &hItem, sizeof(hItem));
    // On FALSE, for example when the item lies under a collapsed parent, the rectangle still
    // starts with the bytes of the handle and must not be used as coordinates.
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly),
                                         reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    // The flags are filled in by the message, so they can be read only after this call. They also
    // tell where a point lies that hit no item.
    HTREEITEM item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

UINT CTreeCtrl::GetIndent() const {
    return static_cast<UINT>(SendMessage(TVM_GETINDENT));
}

void CTreeCtrl::SetIndent(UINT nIndent) {
    SendMessage(TVM_SETINDENT, nIndent);
}

SHORT CTreeCtrl::GetItemHeight() const {
    return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT));
}

SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) {
    // The cast extends the sign, so -1 arrives as -1, which asks for the default height again. The
    // result is the previous height.
    return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight)));
}

// ---- Labels and images

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
    // The tree must have the focus before editing starts. The edit control belongs to the tree and
    // goes away when editing ends, so the returned pointer is not for keeping.
    return CWnd::FromHandleAs<CEdit>(
        reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() const {
    return CWnd::FromHandleAs<CEdit>(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)));
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave) {
    // TRUE drops what was typed, FALSE keeps it.
    return static_cast<BOOL>(
        SendMessage(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(fCancelWithoutSave)));
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, nImageList)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // The returned object stands for the list that was set before. A null argument takes the
    // images away. The tree view does not destroy its normal image list, so the list must live as
    // long as the tree uses it.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}
