/*
 * Runs an icon-mode list view whose items show thumbnails. A raw image becomes a 32-bit bitmap in
 * MakeItemBitmap, is copied into the control's normal image list, and the item refers to it by
 * index. Items arrive either singly through InsertWithImage or in a batch: BeginInsert reserves
 * empty items, AddItem or SetItemAt fills them, and EndInsert closes the batch, with m_pending and
 * m_filled tracking the progress. SetImageSize has to come before any images, since it creates the
 * image list and sets the size that thumbnails are built for. Data objects, labels and dragging
 * are left to the list window in m_list.
 */
#include "framework/ListImageViewImpWin.h"

#include "framework/RawImage.h"
#include "framework/TreeCtrlImp.h"

#include "platform/afx/Edit.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDibSection.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Size of the buffer that carries a label when BeginInsert moves items; with the terminator, a
// moved label keeps at most 511 characters.
constexpr int kTextUnits = 512;
constexpr int kBytesPerPixel = 4;

} // namespace

CVNListImageViewImpWin::CVNListImageViewImpWin(HWND window)
    : CVNCtrlImpWin(window), m_list(std::make_unique<CVNListCtrlWnd>()) {
    if (window != nullptr)
        m_list->SubclassWindow(window);
}

CVNListImageViewImpWin::~CVNListImageViewImpWin() {
    if (m_list->GetSafeHwnd() == nullptr)
        return;
    // A window made by Create is destroyed here, and its destroy handler frees the items' data. An
    // attached window belongs to someone else, so it only loses its data objects and the
    // subclassing.
    if (m_created) {
        m_list->DestroyWindow();
    } else {
        m_list->DeleteAllUserData();
        m_list->UnsubclassWindow();
    }
}

bool CVNListImageViewImpWin::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                    UINT id) {
    // A second window is refused, whether the first was created or attached.
    if (m_list->GetSafeHwnd() != nullptr)
        return false;
    m_created = m_list->CreateEx(exStyle, style, rect, parent, id) != FALSE;
    // The base class sends its messages to its own handle, which must follow the new window.
    SetHwnd(m_list->GetSafeHwnd());
    return m_created;
}

void CVNListImageViewImpWin::SetContextMenu(UINT menuId) {
    m_list->SetContextMenuId(menuId);
}

void CVNListImageViewImpWin::SetDragDropHandler(IVNDragDropHandler* handler) {
    m_list->CVNDragDropPane::SetDragDropHandler(handler);
}

void CVNListImageViewImpWin::EnableDrop(bool enable) {
    if (enable)
        m_list->RegisterDropTarget(m_list.get());
    else
        m_list->RevokeDropTarget();
}

void CVNListImageViewImpWin::SetFocusListener(IVNFocusListener* listener, UINT id) {
    m_list->SetFocusListener(listener, static_cast<int>(id));
}

void CVNListImageViewImpWin::ScrollTo(bool vertical, int position) {
    // LVM_SCROLL moves by a distance, not to a position: going to 120 from 50 sends 70, with 0 for
    // the other axis.
    const int amount = position - CVNCtrlImpWin::GetScrollPos(vertical);
    Send(LVM_SCROLL, vertical ? 0 : static_cast<WPARAM>(amount),
         vertical ? static_cast<LPARAM>(amount) : 0);
}

HIMAGELIST CVNListImageViewImpWin::NormalImages() const {
    return reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, LVSIL_NORMAL));
}

// Replaces the image list with an empty one of the new size. The unnamed parameters have no
// effect.
void CVNListImageViewImpWin::SetImageSize(int width, int height, int, int, int) {
    m_thumbWidth = width;
    m_thumbHeight = height;
    HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR24, 4, 4);
    auto previous = reinterpret_cast<HIMAGELIST>(
        Send(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images)));
    // The control hands back the list it used before, which nothing else here would free.
    if (previous != nullptr && previous != images)
        ImageList_Destroy(previous);
}

HBITMAP CVNListImageViewImpWin::MakeItemBitmap(const RawImage* image, bool* owned, COLORREF fill) {
    if (image == nullptr) {
        // The default picture is loaded at first need and kept in m_defaultImage, so the caller
        // must not delete the handle.
        if (m_defaultImage.GetSafeHandle() == nullptr)
            m_defaultImage.LoadBitmap(kDefaultImageId);
        *owned = false;
        return static_cast<HBITMAP>(m_defaultImage.GetSafeHandle());
    }
    *owned = true;
    // From here on owned is true even when the result is null, which is why callers test both
    // before deleting.
    if (!image->IsUsable())
        return nullptr;
    // The bitmap is a square canvas on which the image is centred without scaling. With thumbnails
    // of 96 × 96, a 64 × 48 image gets side 96, left 16 and top 24. An image of exactly the
    // thumbnail size is copied from the corner, with no border to fill.
    int side = std::max(image->width, image->height);
    const bool exact = image->width == m_thumbWidth && image->height == m_thumbHeight;
    if (!exact)
        side = std::max({side, m_thumbWidth, m_thumbHeight});
    DWORD* pixels = nullptr;
    HBITMAP bitmap = RXKMCreateDibSection32(side, side, &pixels);
    auto* bits = reinterpret_cast<std::uint8_t*>(pixels);
    if (bitmap == nullptr || bits == nullptr)
        return nullptr;
    // Rows of 32-bit pixels need no padding, so side 96 gives 384 bytes a row.
    const std::size_t rowBytes = static_cast<std::size_t>(side) * kBytesPerPixel;
    const int left = exact ? 0 : (side - image->width) / 2;
    const int top = exact ? 0 : (side - image->height) / 2;
    // Each byte gets the low byte of the fill colour; the 0xFFFFFF passed by the callers here
    // gives white.
    if (!exact)
        std::memset(bits, static_cast<int>(fill & 0xFF), rowBytes * side);
    // Only the image's own pixels of each row: its stride may be padded past them.
    const std::size_t copy = static_cast<std::size_t>(image->width) * kBytesPerPixel;
    // The two sides step differently: the target by rowBytes, the source by its stride. In the 64
    // × 48 example the first row starts at byte 24 * 384 + 16 * 4 = 9280.
    for (int r = 0; r < image->height; ++r)
        std::memcpy(bits + (top + r) * rowBytes + static_cast<std::size_t>(left) * kBytesPerPixel,
                    image->Pixels() + static_cast<std::size_t>(r) * image->stride, copy);
    return bitmap;
}

// Puts the picture in the slot asked for if it exists, otherwise appends it. The answer is the
// index to store in the item, which may differ from the request: with 5 images, slot 3 is
// replaced, but slot 7 becomes index 5.
int CVNListImageViewImpWin::PlaceImage(int imageIndex, const RawImage* image) {
    bool owned = false;
    HBITMAP bitmap = MakeItemBitmap(image, &owned, 0xFFFFFF);
    HIMAGELIST images = NormalImages();
    int index = imageIndex;
    if (imageIndex < ImageList_GetImageCount(images))
        ImageList_Replace(images, imageIndex, bitmap, nullptr);
    else
        index = ImageList_Add(images, bitmap, nullptr);
    // The image list keeps its own copy of the pixels, so an owned bitmap can go at once.
    if (owned && bitmap != nullptr)
        DeleteObject(bitmap);
    return index;
}

// Writes the label, image and data of an item that already exists. A data object the item held
// before is not deleted; reserved items have none.
void CVNListImageViewImpWin::FillItem(int index, int imageIndex, const CString& text,
                                      CVNDBItemUserData* data) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    item.iImage = imageIndex;
    Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    m_list->SetItemUserData(index, data, false);
}

// Appends the empty items first, then moves the tail up to open the gap. With 5 items, a count of
// 2 and position 3, items 5 and 6 are added, 4 moves to 6 and 3 to 5, leaving 3 and 4 empty.
void CVNListImageViewImpWin::BeginInsert(int count, int position) {
    m_pending = count;
    m_filled = 0;
    const int before = GetItemCount();
    // Tells the control the coming total, so it can allocate once instead of growing at each
    // insertion.
    Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(before + count));
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = before + i;
        item.pszText = const_cast<LPWSTR>(L"");
        Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Outside the old items nothing has to move, and the reserved ones stay at the end.
    if (position < 0 || position >= before)
        return;
    std::vector<wchar_t> text(kTextUnits);
    // Going from the last item down means a target has been emptied before anything is written to
    // it.
    for (int i = before - 1; i >= position; --i) {
        std::fill(text.begin(), text.end(), L'\0');
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = text.data();
        item.cchTextMax = kTextUnits;
        Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Guarantees a terminator even when the label filled the whole buffer.
        text.back() = L'\0';
        item.iItem = i + count;
        item.pszText = text.data();
        Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The target's data is null by now, so nothing is deleted. Until the source is cleared
        // below, two items hold the same pointer; that clearing must not delete it, as the object
        // has only moved.
        m_list->SetItemUserData(i + count, m_list->GetItemUserData(i), true);
        LVITEMW empty{};
        empty.mask = LVIF_TEXT | LVIF_IMAGE;
        empty.iItem = i;
        empty.pszText = const_cast<LPWSTR>(L"");
        Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&empty));
        m_list->SetItemUserData(i, nullptr, false);
    }
}

// If the batch makes up the whole list, it is repainted and the answer is that of InvalidateRect.
// Otherwise the answer is the number of items before the batch: 7 items with 2 pending give 5.
int CVNListImageViewImpWin::EndInsert(int) {
    const int count = GetItemCount();
    const int pending = m_pending;
    m_pending = 0;
    if (count == pending)
        return ::InvalidateRect(GetHwnd(), nullptr, TRUE);
    return count - pending;
}

void CVNListImageViewImpWin::AddItem(const CString& text, const RawImage* image,
                                     CVNDBItemUserData* data) {
    const int imageIndex = PlaceImage(m_filled, image);
    // Fills the reserved items at the end in order: with 5 items before and 2 pending, the count
    // is 7 and the calls hit 5, then 6. After an insertion in the middle, use SetItemAt with the
    // index instead.
    FillItem(GetItemCount() + m_filled - m_pending, imageIndex, text, data);
    ++m_filled;
}

void CVNListImageViewImpWin::SetItemAt(int index, const CString& text, const RawImage* image,
                                       CVNDBItemUserData* data) {
    const int count = GetItemCount();
    // Image slots continue after one per earlier item: with 5 items before the batch, the first
    // picture asks for slot 5.
    const int imageIndex = PlaceImage(m_filled + count - m_pending, image);
    // An index outside the list falls back to the next reserved item at the end.
    const int itemIndex = index >= 0 && index < count ? index : count + m_filled - m_pending;
    FillItem(itemIndex, imageIndex, text, data);
    ++m_filled;
}

void CVNListImageViewImpWin::SetItemImage(int index, const RawImage* image) {
    bool owned = false;
    HBITMAP bitmap = MakeItemBitmap(image, &owned, 0xFFFFFF);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    // The item is asked for its image index, as that need not equal its position. Replacing in
    // place keeps the other items' indexes valid.
    if (Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) == 1)
        ImageList_Replace(NormalImages(), item.iImage, bitmap, nullptr);
    if (owned && bitmap != nullptr)
        DeleteObject(bitmap);
}

int CVNListImageViewImpWin::GetItemCount() {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

void CVNListImageViewImpWin::DeleteAllItems() {
    m_list->DeleteAllItems();
    HIMAGELIST images = NormalImages();
    // Runs after the items are gone, so no item is left referring to a removed image. Without an
    // image list the loop does not start.
    while (images != nullptr && ImageList_GetImageCount(images) > 0)
        ImageList_Remove(images, 0);
}

// Common path of both single insertions. Unlike the batch calls, a missing image is refused with
// -1 rather than shown as the default picture, and the data object then stays with the caller.
int CVNListImageViewImpWin::InsertWithImage(int index, const CString& text, const RawImage* image,
                                            CVNDBItemUserData* data, bool selected) {
    if (image == nullptr)
        return -1;
    bool owned = false;
    HBITMAP bitmap = MakeItemBitmap(image, &owned, 0xFFFFFF);
    HIMAGELIST images = NormalImages();
    // Taken before the picture is added, so it is the index the new image will get.
    const int imageIndex = ImageList_GetImageCount(images);
    ImageList_Add(images, bitmap, nullptr);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    item.iImage = imageIndex;
    if (selected) {
        item.mask |= LVIF_STATE;
        item.state = item.stateMask = LVIS_SELECTED;
        // For a selected item, -1 means the end: the image count equals the item count as long as
        // there is one image per item.
        if (index == -1)
            item.iItem = imageIndex;
    }
    const int at = static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // Uses the position the control answered, which may differ from the one requested.
    m_list->SetItemUserData(at, data, false);
    if (owned && bitmap != nullptr)
        DeleteObject(bitmap);
    return at;
}

int CVNListImageViewImpWin::InsertSelectedItem(int index, const CString& text,
                                               const RawImage* image, CVNDBItemUserData* data) {
    return InsertWithImage(index, text, image, data, true);
}

int CVNListImageViewImpWin::InsertItem(int index, const CString& text, const RawImage* image,
                                       CVNDBItemUserData* data) {
    return InsertWithImage(index, text, image, data, false);
}

CVNDBItemUserData* CVNListImageViewImpWin::GetItemData(int index) {
    return m_list->GetItemUserData(index);
}

void CVNListImageViewImpWin::SetItemData(int index, CVNDBItemUserData* data, bool deleteOld) {
    m_list->SetItemUserData(index, data, deleteOld);
}

void CVNListImageViewImpWin::SelectItem(int index) {
    m_list->SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
    // Making the item hot as well lets GetHotItem report it.
    Send(LVM_SETHOTITEM, static_cast<WPARAM>(index));
}

void CVNListImageViewImpWin::DeselectAll() {
    for (int i = GetItemCount() - 1; i >= 0; --i)
        m_list->SetItemState(i, 0, LVIS_SELECTED);
}

void CVNListImageViewImpWin::SelectAll() {
    // With single selection each step would undo the one before, so the call does nothing.
    if (!IsMultiSelect())
        return;
    for (int i = GetItemCount() - 1; i >= 0; --i)
        m_list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CVNListImageViewImpWin::EnsureVisible(int index, bool partialOk) {
    Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk ? TRUE : FALSE);
}

int CVNListImageViewImpWin::GetHotItem() {
    const int hot = static_cast<int>(Send(LVM_GETHOTITEM));
    return hot >= 0 && hot < GetItemCount() ? hot : -1;
}

int CVNListImageViewImpWin::GetFirstSelected() {
    return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Moves the caller's index on and also returns it. With items 2 and 5 selected, starting at -1
// gives 2, 5, then -1; a further call would begin again, so stop at the first negative answer.
int CVNListImageViewImpWin::GetNextSelected(int& index) {
    index = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED));
    return index;
}

void CVNListImageViewImpWin::SetMultiSelect(bool multiple) {
    m_list->SetMultiSelect(multiple);
}

bool CVNListImageViewImpWin::IsMultiSelect() {
    return m_list->IsMultiSelect();
}

bool CVNListImageViewImpWin::SetItemText(int index, const CString& text) {
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == 1;
}

void CVNListImageViewImpWin::GetItemText(int index, CString& text) {
    text = m_list->GetSafeHwnd() != nullptr ? m_list->CListCtrl::GetItemText(index, 0) : CString();
}

HWND CVNListImageViewImpWin::EditLabel(int index) {
    return reinterpret_cast<HWND>(Send(LVM_EDITLABELW, static_cast<WPARAM>(index)));
}

bool CVNListImageViewImpWin::IsEditingLabel() {
    return m_list->IsEditing();
}

bool CVNListImageViewImpWin::IsLabelModified() {
    return m_list->IsLabelModified();
}

void CVNListImageViewImpWin::EndEditLabel(bool cancel) {
    m_list->EndLabelEdit(cancel);
}

void CVNListImageViewImpWin::SetLabelsReadOnly(bool readOnly) {
    m_list->SetLabelsReadOnly(readOnly);
}

void CVNListImageViewImpWin::EnableDrag(bool enable) {
    m_list->SetDragEnabled(enable);
}

void CVNListImageViewImpWin::SetDragListener(IVNDragStartListener* listener) {
    m_list->CVNDragDropPane::SetDragListener(listener);
}

int CVNListImageViewImpWin::HitTest(const POINT& point, bool exact) {
    LVHITTESTINFO info{};
    info.pt = point;
    Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int item = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A direct hit serves both modes. The rest looks for the place of a drop that fell between or
    // beside items, and relies on the items being laid out row by row in index order.
    if (item >= 0 || exact)
        return item;
    const int count = GetItemCount();
    int i = 0;
    RECT rect{};
    // Finds the first item whose bottom edge reaches the point, which is the start of its row.
    for (; i < count; ++i) {
        GetItemRect(i, &rect);
        if (rect.bottom >= point.y)
            break;
    }
    if (i == count)
        return item;
    // Walks along that row. With items of 100 × 100, three to a row, x = 320 and y = 50 pass items
    // 0 to 2; item 3 has its bottom at 200 instead of 100, so the row is over and the answer is 3.
    for (; i < count; ++i) {
        GetItemRect(i, &rect);
        if (rect.right >= point.x)
            return i;
        if (i + 1 < count) {
            RECT next{};
            GetItemRect(i + 1, &next);
            if (next.bottom > rect.bottom)
                return i + 1;
        }
    }
    // The point lies to the right of the last item, with no item after it.
    return -1;
}

bool CVNListImageViewImpWin::GetItemRect(int index, RECT* rect) {
    // The message reads the wanted part of the item from left before overwriting the rectangle, so
    // this must be set for each query.
    rect->left = LVIR_BOUNDS;
    return Send(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
}

bool CVNListImageViewImpWin::Cut() {
    return m_list->CutLabel();
}

bool CVNListImageViewImpWin::Clear() {
    return m_list->ClearLabel();
}

bool CVNListImageViewImpWin::Copy() {
    return m_list->CopyLabel();
}

bool CVNListImageViewImpWin::Paste() {
    return m_list->PasteLabel();
}

bool CVNListImageViewImpWin::CanCut() {
    return m_list->LabelHasSelection();
}

bool CVNListImageViewImpWin::CanClear() {
    // An open editor is enough, because ClearLabel deletes the next character when nothing is
    // selected.
    return m_list->IsEditing();
}

bool CVNListImageViewImpWin::CanCopy() {
    return m_list->LabelHasSelection();
}

bool CVNListImageViewImpWin::CanPaste() {
    return m_list->CanPasteLabel();
}

bool CVNListImageViewImpWin::LoadDefaultImage(UINT resourceId) {
    // The old bitmap goes first. If the new one fails to load, the object stays empty and
    // MakeItemBitmap falls back to kDefaultImageId at the next need.
    m_defaultImage.DeleteObject();
    return m_defaultImage.LoadBitmap(resourceId) != FALSE;
}

bool CVNListImageViewImpWin::SetBackgroundBitmap(UINT resourceId) {
    return m_list->SetBackgroundBitmap(resourceId);
}
