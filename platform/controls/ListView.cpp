/*
 * Runs a list control in icon or row layout by answering the Windows LVM_* messages and reporting
 * to the parent through LVN_* and NM_* notifications. OnMessage is the entry point and turns
 * messages and input into changes to m_items, m_columns or the scroll offsets. Layout then places
 * the header child, clamps the offsets and asks for a repaint, while Paint and HitTest both take
 * their geometry from ItemRect, so drawing and clicking agree. Selection and focus are bits in an
 * item's state and, apart from what InsertItem sets, change through ChangeState. Notifications run
 * parent code that may insert or delete items, so several methods test an index again after
 * sending one.
 */
#include "platform/controls/ListView.h"

#include "platform/base/UpperCase.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Header.h"
#include "platform/controls/LabelEditor.h"
#include "platform/controls/MeasureDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Armed by OnButtonDown after a click on the current label and handled in WM_TIMER, which opens
// the editor.
constexpr UINT_PTR kEditTimer = 1;
constexpr int kHeaderId = 0;
// Applied on both sides of a text, so code that sizes a label or a highlight band adds it twice.
constexpr int kLabelMargin = 2;
constexpr int kDefaultIcon = 32;
// Size in characters of the buffer lent to the parent for callback text, terminating null
// included.
constexpr int kCallbackText = 260;

// The length test comes first so that substr takes exactly the prefix's length. An empty prefix
// matches any text.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

ListView::ListView(HWND hwnd, const CREATESTRUCTW&)
    : Control(hwnd), m_background(GetSysColor(COLOR_WINDOW)) {}

// The callback given to the editor in EditLabel captures this, so an editor still open must be
// told before the list goes away.
ListView::~ListView() {
    if (m_editor)
        m_editor->Discard();
}

// The index must already be valid, as it is used directly. Column 0 of a callback item has no
// stored text: the parent is asked through LVN_GETDISPINFOW on each call, so even drawing or
// measuring such an item runs parent code.
std::wstring ListView::Text(int index, int subItem) const {
    const Item& item = m_items[static_cast<std::size_t>(index)];
    if (subItem == 0 && item.callbackText) {
        wchar_t buffer[kCallbackText] = {};
        NMLVDISPINFOW info{};
        info.item.mask = LVIF_TEXT;
        info.item.iItem = index;
        info.item.pszText = buffer;
        info.item.cchTextMax = kCallbackText;
        info.item.lParam = item.data;
        Control::Notify(LVN_GETDISPINFOW, info.hdr);
        // The parent may fill the buffer or point pszText at a string of its own, so the result is
        // read through the pointer and not from the buffer. A null pointer gives an empty text.
        return info.item.pszText ? info.item.pszText : L"";
    }
    // An item holds texts for the columns known when it was inserted, plus those set later, so a
    // sub-item beyond the vector counts as empty.
    return static_cast<std::size_t>(subItem) < item.texts.size()
               ? item.texts[static_cast<std::size_t>(subItem)]
               : std::wstring();
}

// ---- Layout

int ListView::HeaderHeight() const {
    // A header that is hidden takes no room. IsWindowVisible also looks at the ancestors, so the
    // height is zero as well while the list itself is hidden.
    if (!m_header || !IsWindowVisible(m_header))
        return 0;
    CRect rect;
    GetWindowRect(m_header, &rect);
    return rect.Height();
}

// The taller of a text line and a small icon, plus two pixels. With a 13 pixel line and a 16 pixel
// icon a row is 18 high.
int ListView::RowHeight() const {
    int icon = 0;
    if (m_images[LVSIL_SMALL]) {
        int cx = 0;
        ImageList_GetIconSize(m_images[LVSIL_SMALL], &cx, &icon);
    }
    return std::max(LineHeight(), icon) + 2;
}

// The cell leaves 16 pixels around the icon but is at least 75 wide, and has room below for two
// text lines. A 32 by 32 icon with a 13 pixel line gives max(48, 75) = 75 by 32 + 26 + 10 = 68.
SIZE ListView::CellSize() const {
    int cx = kDefaultIcon;
    int cy = kDefaultIcon;
    if (m_images[LVSIL_NORMAL])
        ImageList_GetIconSize(m_images[LVSIL_NORMAL], &cx, &cy);
    return SIZE{std::max(cx + 16, 75), cy + 2 * LineHeight() + 10};
}

// Never below 1, because ItemRect and UpdateScrollBars divide by it. A client 320 wide with cells
// of 75 holds 4.
int ListView::PerRow() const {
    return std::max(1, static_cast<int>(Client().Width() / CellSize().cx));
}

int ListView::TotalWidth() const {
    int width = 0;
    for (const Column& column : m_columns)
        width += column.width;
    return width;
}

// Counts whole rows below the header, since the division drops a partly shown last row, and stays
// at least 1 even when the header fills the client. Icon view scrolls by pixels and has no row
// count.
int ListView::VisibleRows() const {
    if (IsIconView())
        return 0;
    const int height = Client().Height() - HeaderHeight();
    return std::max(1, height / RowHeight());
}

// Call this after a change to items, columns, images, font, style or size. The style is recorded
// first because OnMessage compares it with the current one: messages that arrive while the header
// is created or moved would otherwise start another Layout.
void ListView::Layout() {
    m_viewStyle = Style();
    const bool report = View() == LVS_REPORT;
    const bool wantHeader = report && !(Style() & LVS_NOCOLUMNHEADER);
    // The header is created the first time the report view needs it and is later hidden, not
    // destroyed. Columns may have been inserted before it existed, so SyncHeader copies them in at
    // once.
    if (wantHeader && !m_header) {
        m_header = CreateWindowExW(
            0, WC_HEADERW, L"", WS_CHILD | ((Style() & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS), 0, 0,
            0, 0, Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHeaderId)), nullptr,
            nullptr);
        SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(SetFontHandle()), FALSE);
        SyncHeader();
    }
    if (m_header) {
        if (wantHeader) {
            const auto* header = dynamic_cast<Header*>(Control::From(m_header));
            const CRect client = Client();
            const int height = header ? header->IdealHeight() : 0;
            // The header is a child window and does not scroll with the rows, so it is shifted
            // left by m_scrollX and widened by the same amount to still reach the right edge. With
            // a client of 300, a scroll of 50 and columns of 350 it spans -50 to 300.
            SetWindowPos(m_header, nullptr, -m_scrollX, 0,
                         std::max<int>(client.Width() + m_scrollX, TotalWidth()), height,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ShowWindow(m_header, SW_HIDE);
        }
    }
    // Has to follow the showing or hiding of the header, because the number of visible rows
    // depends on the header's height.
    UpdateScrollBars();
    Invalidate();
}

// Clamps the scroll offsets as well as setting the bars, so callers may leave m_top or m_scrollX
// too large. m_top is a pixel offset in icon view but the index of the first shown row in the
// other views. Code that touches it has to know which view is active.
void ListView::UpdateScrollBars() {
    if (Style() & LVS_NOSCROLL)
        return;
    const CRect client = Client();
    SCROLLINFO vertical{sizeof(vertical), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    SCROLLINFO horizontal = vertical;
    if (IsIconView()) {
        // Rounds up to count a last row that is not full: 10 items at 4 per row give (10 + 3) / 4
        // = 3 rows.
        const int rows = (Count() + PerRow() - 1) / PerRow();
        // nMax is inclusive, hence the minus one here and the plus one in the clamp. Three rows of
        // 68 pixels give nMax 203, and with a client 150 high m_top can reach 203 + 1 - 150 = 54.
        vertical.nMax = std::max(0, rows * CellSize().cy - 1);
        vertical.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.Height())));
        m_top =
            std::clamp(m_top, 0, std::max(0, vertical.nMax + 1 - static_cast<int>(vertical.nPage)));
        vertical.nPos = m_top;
        horizontal.nMax = 0;
    } else {
        // Here the vertical range is in rows while the horizontal one stays in pixels. With 100
        // items and 20 visible rows, nMax is 99 and m_top stops at 80, which puts the last item on
        // the bottom row.
        vertical.nMax = std::max(0, Count() - 1);
        vertical.nPage = static_cast<UINT>(VisibleRows());
        m_top = std::clamp(m_top, 0, std::max(0, Count() - VisibleRows()));
        vertical.nPos = m_top;
        horizontal.nMax = std::max(0, TotalWidth() - 1);
        horizontal.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.Width())));
        m_scrollX =
            std::clamp(m_scrollX, 0, std::max(0, TotalWidth() - static_cast<int>(client.Width())));
        horizontal.nPos = m_scrollX;
    }
    SetScrollInfo(Window(), SB_VERT, &vertical, TRUE);
    SetScrollInfo(Window(), SB_HORZ, &horizontal, TRUE);
}

// Returns client coordinates with the scroll offsets already subtracted, so an item out of view
// gets a rectangle outside the client. The code picks icon, label, select bounds or, by default,
// the whole bounds. In icon view the label is sized from the item's text, so the index must be
// valid and a callback item causes a notification.
CRect ListView::ItemRect(int index, int code) const {
    if (IsIconView()) {
        const SIZE cell = CellSize();
        const int column = index % PerRow();
        const int row = index / PerRow();
        const CRect bounds(column * cell.cx - m_scrollX, row * cell.cy - m_top,
                           (column + 1) * cell.cx - m_scrollX, (row + 1) * cell.cy - m_top);
        int cx = kDefaultIcon;
        int cy = kDefaultIcon;
        if (m_images[LVSIL_NORMAL])
            ImageList_GetIconSize(m_images[LVSIL_NORMAL], &cx, &cy);
        const int iconLeft = bounds.left + (bounds.Width() - cx) / 2;
        const CRect icon(iconLeft, bounds.top + 2, iconLeft + cx, bounds.top + 2 + cy);
        // The label is as wide as its text plus margins but stays four pixels narrower than the
        // cell, so long names do not touch their neighbours. Paint then ends them with an
        // ellipsis.
        const int textWidth = std::min<int>(
            MeasureDc(Font()).Width(Text(index, 0)) + 2 * kLabelMargin, bounds.Width() - 4);
        const int labelLeft = bounds.left + (bounds.Width() - textWidth) / 2;
        const CRect label(labelLeft, icon.bottom + 2, labelLeft + textWidth,
                          icon.bottom + 2 + LineHeight());
        switch (code) {
        case LVIR_ICON:
            return icon;
        case LVIR_LABEL:
            return label;
        case LVIR_SELECTBOUNDS:
            return icon | label;
        default:
            return bounds;
        }
    }
    const int rowHeight = RowHeight();
    // Rows above m_top get a top edge above the header's bottom. With a header of 20, rows of 18
    // and m_top 3, item 5 starts at 20 + 2 * 18 = 56 and item 2 at 2.
    const int top = HeaderHeight() + (index - m_top) * rowHeight;
    const int left = -m_scrollX;
    const CRect bounds(left, top, left + TotalWidth(), top + rowHeight);
    int iconWidth = 0;
    if (m_images[LVSIL_SMALL]) {
        int cy = 0;
        ImageList_GetIconSize(m_images[LVSIL_SMALL], &iconWidth, &cy);
    }
    // The indent is counted in icon widths, so it has no effect without a small image list. With
    // 16 pixel icons, an indent of 2 moves icon and label 32 pixels right.
    const int indent =
        IsValid(index) ? m_items[static_cast<std::size_t>(index)].indent * iconWidth : 0;
    const CRect icon(left + 2 + indent, top, left + 2 + indent + iconWidth, top + rowHeight);
    // The label takes what the icon leaves of the first column, or of the client width when there
    // are no columns.
    const int firstWidth = m_columns.empty() ? Client().Width() : m_columns.front().width;
    const CRect label(icon.right + (iconWidth ? 2 : 0), top,
                      std::max<int>(icon.right, left + firstWidth), top + rowHeight);
    switch (code) {
    case LVIR_ICON:
        return icon;
    case LVIR_LABEL:
        return label;
    case LVIR_SELECTBOUNDS:
        return (m_exStyle & LVS_EX_FULLROWSELECT) ? bounds : (icon | label);
    default:
        return bounds;
    }
}

// subItem is a position in m_columns here, not the Column::subItem that selects the text. Column 0
// covers the first column in full, icon and indent included. A position past the last column gives
// an empty rectangle.
CRect ListView::SubItemRect(int index, int subItem) const {
    const CRect row = ItemRect(index, LVIR_BOUNDS);
    int x = row.left;
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        const int width = m_columns[static_cast<std::size_t>(i)].width;
        if (i == subItem)
            return CRect(x, row.top, x + width, row.bottom);
        x += width;
    }
    return {};
}

// Computes the one item that could lie under the point, then accepts it only if its icon or label
// contains the point, so blank space beside a label gives -1. wholeRow, or the full row select
// style, accepts the rest of the row too. Either output pointer may be null.
int ListView::HitTest(POINT point, UINT* flags, int* subItem, bool wholeRow) const {
    UINT found = LVHT_NOWHERE;
    int result = -1;
    int column = -1;
    const CRect client = Client();
    // The header strip counts as above the list. This test also keeps the row division further
    // down from seeing a negative distance.
    if (point.y < HeaderHeight())
        found = LVHT_ABOVE;
    else if (point.y >= client.bottom)
        found = LVHT_BELOW;
    else if (point.x < client.left)
        found = LVHT_TOLEFT;
    else if (point.x >= client.right)
        found = LVHT_TORIGHT;
    if (found == LVHT_NOWHERE) {
        int candidate = -1;
        if (IsIconView()) {
            const SIZE cell = CellSize();
            const int col = (point.x + m_scrollX) / cell.cx;
            const int row = (point.y + m_top) / cell.cy;
            // The strip right of the last full cell belongs to no item. In a client 320 wide with
            // cells of 75, x = 310 gives column 4 of 0 to 3. Without the test that would name the
            // first item of the next row.
            if (col < PerRow())
                candidate = row * PerRow() + col;
        } else {
            candidate = m_top + (point.y - HeaderHeight()) / RowHeight();
        }
        if (IsValid(candidate)) {
            if (ItemRect(candidate, LVIR_ICON).PtInRect(point)) {
                found = LVHT_ONITEMICON;
                result = candidate;
            } else if (ItemRect(candidate, LVIR_LABEL).PtInRect(point) ||
                       (!IsIconView() && (wholeRow || (m_exStyle & LVS_EX_FULLROWSELECT)) &&
                        ItemRect(candidate, LVIR_BOUNDS).PtInRect(point))) {
                found = LVHT_ONITEMLABEL;
                result = candidate;
            }
            // The column is looked up even when neither icon nor label was hit, but it is reported
            // below only if an item was found.
            if (!IsIconView()) {
                for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
                    if (SubItemRect(candidate, i).PtInRect(point))
                        column = i;
                }
            }
        }
    }
    if (flags)
        *flags = found;
    // -1 means no item. In icon view, or right of the last column, an item that was hit reports
    // sub-item 0.
    if (subItem)
        *subItem = result >= 0 ? std::max(column, 0) : -1;
    return result;
}

// dy is in the units of m_top, pixels in icon view and rows elsewhere, while dx is in pixels. The
// lower bound is applied here and the upper one when Layout reaches UpdateScrollBars.
void ListView::ScrollBy(int dx, int dy) {
    m_scrollX = std::max(0, m_scrollX + dx);
    m_top = std::max(0, m_top + dy);
    Layout();
}

// Scrolls by the least amount that brings the item in. partial matters only in icon view, where a
// cell cut off at the bottom edge is then left as it is.
void ListView::EnsureVisible(int index, bool partial) {
    if (!IsValid(index))
        return;
    if (IsIconView()) {
        const CRect bounds = ItemRect(index, LVIR_BOUNDS);
        const CRect client = Client();
        // The rectangle already has m_top subtracted, so its distance past the client edge is
        // exactly the amount to add.
        if (bounds.top < client.top)
            m_top += bounds.top - client.top;
        else if (bounds.bottom > client.bottom && !(partial && bounds.top < client.bottom))
            m_top += bounds.bottom - client.bottom;
    } else {
        // With m_top 0 and 10 visible rows, item 12 gives m_top 12 - 10 + 1 = 3, so rows 3 to 12
        // show. Layout clamps the result.
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + VisibleRows())
            m_top = index - VisibleRows() + 1;
    }
    Layout();
}

// ---- Items

int ListView::InsertItem(const LVITEMW& source) {
    // Creates whole items, so a sub-item is refused with -1; SetItem fills those in. The return
    // value is the position really used, which can differ from the one asked for.
    if (source.iSubItem != 0)
        return -1;
    Item item;
    // At least one text exists even without columns, and SetItem only grows the vector. Code
    // elsewhere relies on texts[0] being there.
    item.texts.resize(std::max<std::size_t>(1, m_columns.size()));
    if (source.mask & LVIF_TEXT) {
        if (source.pszText == LPSTR_TEXTCALLBACKW)
            item.callbackText = true;
        else if (source.pszText)
            item.texts[0] = source.pszText;
    }
    if (source.mask & LVIF_IMAGE)
        item.image = source.iImage;
    if (source.mask & LVIF_PARAM)
        item.data = source.lParam;
    if (source.mask & LVIF_INDENT)
        item.indent = source.iIndent;
    // The initial state is stored directly, so inserting a selected item sends LVN_INSERTITEM but
    // no state change notifications.
    if (source.mask & LVIF_STATE)
        item.state = source.state & source.stateMask;
    // A position past the end appends and a negative one goes to the front.
    int index = std::clamp(source.iItem, 0, Count());
    // A sorted list ignores the requested position and scans for the first item that belongs after
    // the new one, comparing in upper case. Equal texts do not stop the scan, so a new item goes
    // behind its equals in both directions. Adding C to B, D ascending stops at D and gives 1.
    if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool down = (Style() & LVS_SORTDESCENDING) != 0;
        const std::wstring key = ToUpperInvariant(item.texts[0]);
        index = 0;
        while (index < Count()) {
            const std::wstring other = ToUpperInvariant(Text(index, 0));
            if (down ? other < key : other > key)
                break;
            ++index;
        }
    }
    // Keeps at most one selected item in a single selection list, and the next block does the same
    // for focus. The bits are cleared directly, without notifications for the items that lose
    // them.
    if ((item.state & LVIS_SELECTED) && IsSingleSelect()) {
        for (Item& other : m_items)
            other.state &= ~LVIS_SELECTED;
    }
    if (item.state & LVIS_FOCUSED) {
        for (Item& other : m_items)
            other.state &= ~LVIS_FOCUSED;
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    // These members hold item indexes and must follow their items. With an insert at 2, an anchor
    // of 3 becomes 4 and a hot item of 1 stays. The value -1 for none is below any index and is
    // left alone. An index member added later belongs in this list and in the one in DeleteItem.
    for (int* shifted : {&m_anchor, &m_hot, &m_selectionMark, &m_editing, &m_pendingEdit}) {
        if (*shifted >= index)
            ++*shifted;
    }
    // Sent once the item is stored and the indexes are shifted, so a handler that queries the list
    // sees the finished result.
    NotifyItem(LVN_INSERTITEM, index);
    Layout();
    return index;
}

// Returns true once the index and sub-item pass the first test, even if the parent refuses a state
// change.
bool ListView::SetItem(const LVITEMW& source) {
    if (!IsValid(source.iItem) || source.iSubItem < 0)
        return false;
    Item& item = m_items[static_cast<std::size_t>(source.iItem)];
    if (source.mask & LVIF_TEXT) {
        if (source.iSubItem == 0 && source.pszText == LPSTR_TEXTCALLBACKW) {
            item.callbackText = true;
        } else {
            // A sub-item may be set before its column exists. The gap is filled with empty texts.
            if (item.texts.size() <= static_cast<std::size_t>(source.iSubItem))
                item.texts.resize(static_cast<std::size_t>(source.iSubItem) + 1);
            // Callback text is supported for sub-item 0 alone. For other sub-items the callback
            // marker, like a null pointer, stores an empty text.
            item.texts[static_cast<std::size_t>(source.iSubItem)] =
                source.pszText && source.pszText != LPSTR_TEXTCALLBACKW ? source.pszText : L"";
            if (source.iSubItem == 0)
                item.callbackText = false;
        }
    }
    // Image, data, indent and state belong to the item, not to a sub-item. State comes last
    // because ChangeState notifies the parent, whose handler may change m_items and leave the item
    // reference dangling.
    if (source.iSubItem == 0) {
        if (source.mask & LVIF_IMAGE)
            item.image = source.iImage;
        if (source.mask & LVIF_PARAM)
            item.data = source.lParam;
        if (source.mask & LVIF_INDENT)
            item.indent = source.iIndent;
        if (source.mask & LVIF_STATE)
            ChangeState(source.iItem, source.state, source.stateMask);
    }
    Invalidate();
    return true;
}

// Copies the text into the caller's buffer and leaves pszText pointing there. With cchTextMax 5,
// "Folder" is cut to "Fold" plus the null. Image, data, indent and state come from the item
// whatever the sub-item.
bool ListView::GetItem(LVITEMW& target) const {
    if (!IsValid(target.iItem) || target.iSubItem < 0)
        return false;
    const Item& item = m_items[static_cast<std::size_t>(target.iItem)];
    if (target.mask & LVIF_TEXT) {
        if (target.pszText && target.cchTextMax > 0) {
            const std::wstring text = Text(target.iItem, target.iSubItem);
            const std::size_t count =
                std::min(text.size(), static_cast<std::size_t>(target.cchTextMax) - 1);
            std::copy_n(text.data(), count, target.pszText);
            target.pszText[count] = 0;
        }
    }
    if (target.mask & LVIF_IMAGE)
        target.iImage = item.image;
    if (target.mask & LVIF_PARAM)
        target.lParam = item.data;
    if (target.mask & LVIF_INDENT)
        target.iIndent = item.indent;
    if (target.mask & LVIF_STATE)
        target.state = item.state & target.stateMask;
    return true;
}

// The parent is told while the item is still stored, so the notification can carry its data value.
// The index is then tested again because the handler may itself have removed items.
bool ListView::DeleteItem(int index) {
    if (!IsValid(index))
        return false;
    // Only an editor open on this very item is dropped. One open on another item stays, and
    // m_editing is shifted with the other indexes below.
    if (m_editing == index && m_editor) {
        m_editor->Abandon();
        m_editor = nullptr;
        m_editing = -1;
    }
    NotifyItem(LVN_DELETEITEM, index);
    if (!IsValid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    // After deleting item 2, a member holding 2 becomes -1, one holding 5 becomes 4 and one
    // holding 1 stays.
    for (int* shifted : {&m_anchor, &m_hot, &m_selectionMark, &m_editing, &m_pendingEdit}) {
        if (*shifted == index)
            *shifted = -1;
        else if (*shifted > index)
            --*shifted;
    }
    Layout();
    return true;
}

// Abandons an open edit, then notifies before clearing, so that handlers can still read the items
// and their data.
void ListView::DeleteAll() {
    if (m_editor) {
        m_editor->Abandon();
        m_editor = nullptr;
        m_editing = -1;
    }
    if (Count() > 0) {
        // A parent that answers LVN_DELETEALLITEMS with non-zero hears of no single item.
        const bool quiet = NotifyItem(LVN_DELETEALLITEMS, -1) != 0;
        if (!quiet) {
            for (int i = 0; i < Count(); ++i)
                NotifyItem(LVN_DELETEITEM, i);
        }
    }
    m_items.clear();
    m_anchor = m_hot = m_selectionMark = m_pendingEdit = -1;
    m_top = 0;
    Layout();
}

// ---- Columns

void ListView::SyncHeader() {
    // m_columns is the master copy and the header is rebuilt from it in full. Does nothing before
    // Layout has created the header, which calls this again then.
    if (!m_header)
        return;
    while (SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0) > 0)
        SendMessageW(m_header, HDM_DELETEITEM, 0, 0);
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        const Column& column = m_columns[static_cast<std::size_t>(i)];
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        // HDITEMW has no const text pointer. Inserting only reads the text, so the cast does not
        // lead to a write.
        item.pszText = const_cast<LPWSTR>(column.text.c_str());
        item.cxy = column.width;
        // The list-view and header constants for left, right and center have the same values, so
        // the justify bits carry over unchanged.
        item.fmt = (column.format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
        SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
}

// An index past the end appends, a negative one is refused. Items are not touched: Text gives an
// empty string where they have no text for the new column.
int ListView::InsertColumn(int index, const LVCOLUMNW& source) {
    if (index < 0)
        return -1;
    index = std::min(index, static_cast<int>(m_columns.size()));
    Column column;
    if ((source.mask & LVCF_TEXT) && source.pszText)
        column.text = source.pszText;
    if (source.mask & LVCF_WIDTH)
        column.width = std::max(0, source.cx);
    if (source.mask & LVCF_FMT)
        column.format = source.fmt;
    // subItem, not the position, selects the text a column shows, so existing columns keep their
    // texts when another is inserted before them. The default is the position after clamping.
    column.subItem = (source.mask & LVCF_SUBITEM) ? source.iSubItem : index;
    m_columns.insert(m_columns.begin() + index, std::move(column));
    SyncHeader();
    Layout();
    return index;
}

bool ListView::DeleteColumn(int index) {
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    // The items keep their texts for the removed column, and the remaining columns keep their
    // subItem, so they go on showing the same data.
    m_columns.erase(m_columns.begin() + index);
    SyncHeader();
    Layout();
    return true;
}

// Takes a width in pixels or one of the two LVSCW_AUTOSIZE values, which are negative and measured
// from the content. Other negative widths end up as zero.
bool ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    Column& column = m_columns[static_cast<std::size_t>(index)];
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        MeasureDc measure(Font());
        // The 12 pixels leave room around the text. Autosizing measures the column's text in each
        // item, which asks the parent for each callback item in column 0.
        int widest = width == LVSCW_AUTOSIZE_USEHEADER ? measure.Width(column.text) + 12 : 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, measure.Width(Text(i, column.subItem)) + 12);
        // The last column given the header's width fills the rest of the view.
        if (width == LVSCW_AUTOSIZE_USEHEADER && index + 1 == static_cast<int>(m_columns.size()))
            widest = std::max(widest,
                              static_cast<int>(Client().Width()) + (column.width - TotalWidth()));
        // The last column's share is the client width less the other columns. With a client of 400
        // and columns of 100, 80 and 50 it is 400 + (50 - 230) = 220, unless the header or an item
        // text needs more.
        width = widest;
    }
    column.width = std::max(0, width);
    // The header keeps its own copy of the width and has to be told, or its dividers would no
    // longer match the cells.
    if (m_header) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = column.width;
        SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
    }
    Layout();
    return true;
}

// ---- State and notifications

LRESULT ListView::NotifyItem(UINT code, int index, int subItem, UINT newState, UINT oldState,
                             UINT changed, POINT action) {
    // NMITEMACTIVATE starts with the same fields as NMLISTVIEW, so one structure serves click,
    // activation and state notifications. An index of -1, used for clicks on empty space and for
    // column clicks, sends a data value of zero. The parent's answer is returned.
    NMITEMACTIVATE notice{};
    notice.iItem = index;
    notice.iSubItem = subItem;
    notice.uNewState = newState;
    notice.uOldState = oldState;
    notice.uChanged = changed;
    notice.ptAction = action;
    notice.lParam = IsValid(index) ? m_items[static_cast<std::size_t>(index)].data : 0;
    return Control::Notify(code, notice.hdr);
}

// Sets the bits in mask to those in state and reports whether that happened: false means a bad
// index, no difference or a refusal by the parent. To keep one focus item, and one selected item
// in a single selection list, the others are cleared first through this same method, so the parent
// hears of them too. Those inner calls pass state 0 and so go no deeper.
bool ListView::ChangeState(int index, UINT state, UINT mask) {
    if (!IsValid(index))
        return false;
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && IsSingleSelect()) {
        for (int i = 0; i < Count(); ++i) {
            if (i != index && (m_items[static_cast<std::size_t>(i)].state & LVIS_SELECTED))
                ChangeState(i, 0, LVIS_SELECTED);
        }
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
        for (int i = 0; i < Count(); ++i) {
            if (i != index && (m_items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED))
                ChangeState(i, 0, LVIS_FOCUSED);
        }
    }
    // Clearing the other items sent notifications, and a handler may have deleted items meanwhile.
    if (!IsValid(index))
        return false;
    const UINT old = m_items[static_cast<std::size_t>(index)].state;
    // Bits outside the mask survive. A focused item (1) given state 2 with mask 2 becomes 3.
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old)
        return false;
    // A non-zero answer vetoes the change. The item is then looked up afresh by index, since the
    // handler may have moved the storage.
    if (NotifyItem(LVN_ITEMCHANGING, index, 0, next, old, LVIF_STATE))
        return false;
    if (!IsValid(index))
        return false;
    m_items[static_cast<std::size_t>(index)].state = next;
    // The mark follows an item that becomes selected. Deselecting, or a change of focus alone,
    // leaves it.
    if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED))
        m_selectionMark = index;
    Invalidate();
    NotifyItem(LVN_ITEMCHANGED, index, 0, next, old, LVIF_STATE);
    return true;
}

// Deselects the others first, then selects and focuses the item. An invalid index just clears the
// selection. Items whose state does not change cause no notification.
void ListView::SelectOnly(int index) {
    for (int i = 0; i < Count(); ++i) {
        if (i != index && (m_items[static_cast<std::size_t>(i)].state & LVIS_SELECTED))
            ChangeState(i, 0, LVIS_SELECTED);
    }
    if (IsValid(index))
        ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Leaves the selection as it is; ChangeState takes the focus bit away from the previous item.
void ListView::FocusItem(int index) {
    if (IsValid(index))
        ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
}

// The focus position is not stored but found by scanning the state bits, so it needs no adjusting
// when items are inserted or deleted.
int ListView::FocusIndex() const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED)
            return i;
    }
    return -1;
}

// Searches from the neighbour of start, which is itself not examined, so a start of -1 begins at
// item 0. All wanted bits must be set, and with none wanted the first item reached matches. In
// icon view, above and below step by a row: with 4 per row, above from 9 tries 5, then 1.
int ListView::NextItem(int start, LPARAM flags) const {
    const UINT wanted =
        ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
    int step = 1;
    int first = start + 1;
    if (flags & LVNI_ABOVE) {
        step = IsIconView() ? -PerRow() : -1;
        first = start + step;
    } else if (flags & LVNI_BELOW) {
        step = IsIconView() ? PerRow() : 1;
        first = start + step;
    } else if (flags & LVNI_TOLEFT) {
        step = -1;
        first = start - 1;
    } else if (flags & LVNI_TORIGHT) {
        step = 1;
        first = start + 1;
    }
    for (int i = first; i >= 0 && i < Count(); i += step) {
        if ((m_items[static_cast<std::size_t>(i)].state & wanted) == wanted)
            return i;
    }
    return -1;
}

// ---- Label editing

HWND ListView::EditLabel(int index) {
    // An edit in progress is ended first, with its text accepted. The index is tested after that
    // because ending an edit can notify the parent, who may delete items.
    if (m_editor)
        m_editor->End(true);
    if (!IsValid(index))
        return nullptr;
    // Scrolls first, because the editor is placed at the label's rectangle in client coordinates.
    EnsureVisible(index, false);
    std::wstring label = Text(index, 0);
    NMLVDISPINFOW begin{};
    begin.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    begin.item.iItem = index;
    begin.item.pszText = label.data();
    begin.item.cchTextMax = static_cast<int>(label.size()) + 1;
    begin.item.lParam = m_items[static_cast<std::size_t>(index)].data;
    begin.item.state = m_items[static_cast<std::size_t>(index)].state;
    // The parent refuses the edit with a non-zero answer. The index is tested again because the
    // handler may have deleted the item.
    if (Control::Notify(LVN_BEGINLABELEDITW, begin.hdr) || !IsValid(index))
        return nullptr;
    CRect rect = ItemRect(index, LVIR_LABEL);
    // The box is at least 16 pixels wider than the text, so there is room to type, and grows one
    // pixel on each side.
    rect.right = std::max<LONG>(rect.right, rect.left + TextWidth(label) + 16);
    rect.InflateRect(1, 1);
    // Set before the editor opens and taken back below if opening fails. While the edit lasts,
    // inserts and deletes shift this index, so the callback stores the text in the right item.
    m_editing = index;
    m_editor = LabelEditor::Open(
        Window(), rect, label, Font(), [this](bool accepted, const std::wstring& text) {
            // The index is copied and both members are reset before the parent is notified, so a
            // handler that deletes the item or starts another edit finds no edit in progress.
            const int edited = m_editing;
            m_editor = nullptr;
            m_editing = -1;
            std::wstring buffer = text;
            NMLVDISPINFOW end{};
            end.item.mask = LVIF_TEXT;
            end.item.iItem = edited;
            // A null text tells the parent that the edit was cancelled.
            end.item.pszText = accepted ? buffer.data() : nullptr;
            end.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
            end.item.lParam = IsValid(edited) ? m_items[static_cast<std::size_t>(edited)].data : 0;
            const LRESULT keep = Control::Notify(LVN_ENDLABELEDITW, end.hdr);
            // The text is stored only if the parent answers non-zero. It is read back through the
            // structure because the handler may have changed it, and from then on it replaces any
            // callback text.
            if (accepted && keep && IsValid(edited)) {
                Item& item = m_items[static_cast<std::size_t>(edited)];
                item.texts[0] = end.item.pszText ? end.item.pszText : L"";
                item.callbackText = false;
            }
            Invalidate();
        });
    if (!m_editor) {
        m_editing = -1;
        return nullptr;
    }
    return m_editor->Window();
}

// ---- Input

void ListView::OnButtonDown(POINT point, bool doubleClick) {
    // Read before SetFocus, which would make it true. A click that merely brings the focus to the
    // list must not count as a second click on the current item.
    const bool hadFocus = HasFocus();
    if (m_editor)
        m_editor->End(true);
    SetFocus(Window());
    // A new press cancels a waiting edit, which is how the second press of a double click keeps
    // the editor from opening.
    KillTimer(Window(), kEditTimer);
    m_pendingEdit = -1;
    UINT flags = 0;
    int subItem = 0;
    const int index = HitTest(point, &flags, &subItem);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // A click on empty space clears the selection unless Ctrl or Shift is held, and is still
    // reported, with item -1.
    if (index < 0) {
        if (!ctrl && !shift) {
            for (int i = 0; i < Count(); ++i) {
                if (m_items[static_cast<std::size_t>(i)].state & LVIS_SELECTED)
                    ChangeState(i, 0, LVIS_SELECTED);
            }
        }
        NotifyItem(doubleClick ? NM_DBLCLK : NM_CLICK, -1, subItem, 0, 0, 0, point);
        return;
    }
    const Item& item = m_items[static_cast<std::size_t>(index)];
    // Has to be worked out before the selection code below, which would set both bits on the
    // clicked item.
    const bool wasCurrent = hadFocus && (item.state & LVIS_FOCUSED) && (item.state & LVIS_SELECTED);
    if (ctrl && !IsSingleSelect()) {
        ChangeState(index, (item.state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        FocusItem(index);
        m_anchor = index;
    } else if (shift && !IsSingleSelect() && IsValid(m_anchor)) {
        // Selects the range between anchor and click and deselects the rest. The anchor stays, so
        // later Shift clicks turn around it: with anchor 2, a click on 5 selects 2 to 5, and one
        // on 3 then leaves 2 to 3.
        const int low = std::min(m_anchor, index);
        const int high = std::max(m_anchor, index);
        for (int i = 0; i < Count(); ++i)
            ChangeState(i, (i >= low && i <= high) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        FocusItem(index);
    } else {
        SelectOnly(index);
        m_anchor = index;
    }
    // A double click is reported as such and as an activation, then returns before the timer could
    // be armed.
    if (doubleClick) {
        NotifyItem(NM_DBLCLK, index, subItem, 0, 0, 0, point);
        NotifyItem(LVN_ITEMACTIVATE, index, subItem, 0, 0, 0, point);
        return;
    }
    NotifyItem(NM_CLICK, index, subItem, 0, 0, 0, point);
    // A second click on the current item's label opens the editor, unless it turns out to be
    // a double click.
    if (wasCurrent && (Style() & LVS_EDITLABELS) && flags == LVHT_ONITEMLABEL && !ctrl && !shift) {
        // WM_TIMER opens the editor once the double click time has passed, if the list still has
        // the focus. The index is stored in a member that inserts and deletes adjust meanwhile.
        m_pendingEdit = index;
        SetTimer(Window(), kEditTimer, GetDoubleClickTime(), nullptr);
    }
}

// The parent hears of each key first, whether or not the list acts on it. The key then gives a
// target item, and Ctrl and Shift decide how focus and selection move there.
void ListView::OnKeyDown(UINT vk) {
    NMLVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    Control::Notify(LVN_KEYDOWN, key.hdr);
    if (vk == VK_F2) {
        if (Style() & LVS_EDITLABELS)
            EditLabel(FocusIndex());
        return;
    }
    if (vk == VK_RETURN) {
        Control::Notify(NM_RETURN);
        return;
    }
    // Without items there is no target, and the clamp to Count() - 1 below would have its limits
    // reversed.
    if (Count() == 0)
        return;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int current = std::max(FocusIndex(), 0);
    const int across = IsIconView() ? PerRow() : 1;
    // In icon view a page is as many items as fit in whole rows. In the other views it is one row
    // less than is visible, so a row stays in sight: 20 visible rows move by 19.
    const int page =
        IsIconView() ? PerRow() * std::max(1, static_cast<int>(Client().Height() / CellSize().cy))
                     : std::max(1, VisibleRows() - 1);
    int target = current;
    switch (vk) {
    case VK_UP:
        target = current - across;
        break;
    case VK_DOWN:
        target = current + across;
        break;
    case VK_LEFT:
        // Left and right move between neighbours in icon view and do nothing in the row views.
        if (!IsIconView())
            return;
        target = current - 1;
        break;
    case VK_RIGHT:
        if (!IsIconView())
            return;
        target = current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_SPACE:
        // Ctrl with Space toggles the focus item without moving, which completes choosing separate
        // items from the keyboard.
        if (ctrl && !IsSingleSelect()) {
            const Item& item = m_items[static_cast<std::size_t>(current)];
            ChangeState(current, (item.state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        }
        return;
    default:
        return;
    }
    // Without a focus item the first move lands on the first item.
    if (FocusIndex() < 0 && vk != VK_END)
        target = 0;
    // Moves past either end stop there. With 4 per row, Up from item 2 gives -2 and lands on 0.
    target = std::clamp(target, 0, Count() - 1);
    // Ctrl moves the focus alone, Shift selects from the anchor to the target and keeps the
    // anchor, and a plain key selects the target and makes it the new anchor.
    if (ctrl && !IsSingleSelect()) {
        FocusItem(target);
    } else if (shift && !IsSingleSelect() && IsValid(m_anchor)) {
        const int low = std::min(m_anchor, target);
        const int high = std::max(m_anchor, target);
        for (int i = 0; i < Count(); ++i)
            ChangeState(i, (i >= low && i <= high) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        FocusItem(target);
    } else {
        SelectOnly(target);
        m_anchor = target;
    }
    EnsureVisible(target, false);
}

// ---- Messages

LRESULT ListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A view or style changed from outside (SetWindowLong) takes effect at the next message.
    if (m_viewStyle != 0xFFFFFFFF && m_viewStyle != Style() && message != WM_NCDESTROY &&
        IsWindow(Window()))
        Layout();
    switch (message) {
    case WM_CREATE:
        // The first Layout creates the header if the style asks for one, and records the style
        // that the check above compares with.
        Layout();
        return 0;
    case WM_DESTROY:
        if (m_editor) {
            m_editor->Abandon();
            m_editor = nullptr;
        }
        // The list owns its image lists unless the style says they are shared. The handles are
        // cleared because DeleteAll below runs Layout, which would otherwise ask a destroyed list
        // for its icon size.
        if (!(Style() & LVS_SHAREIMAGELISTS)) {
            for (HIMAGELIST& list : m_images) {
                if (list)
                    ImageList_Destroy(list);
                list = nullptr;
            }
        }
        DeleteAll();
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        Layout();
        return 0;
    // The base class handles the font first, since Layout then measures rows with it. The header
    // gets the same font so that its height fits.
    case WM_SETFONT: {
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        if (m_header)
            SendMessageW(m_header, WM_SETFONT, wParam, lParam);
        Layout();
        return result;
    }
    case WM_ERASEBKGND:
        // With CLR_NONE nothing is filled, but the answer still tells Windows that the erasing is
        // done.
        if (m_background != CLR_NONE) {
            FillColor(reinterpret_cast<HDC>(wParam), Client(), m_background);
        }
        return 1;
    case WM_GETDLGCODE:
        // Inside a dialog, this makes arrow keys and characters reach the list instead of moving
        // between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // The selection's colours, and whether it shows, depend on the focus, so gaining or losing
        // it needs a repaint.
        Invalidate();
        Control::Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Invalidate();
        Control::Notify(NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(CPoint(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    // A right click on a selected item keeps a multiple selection, so a menu can act on the whole
    // of it. An unselected item becomes the only one selected, and empty space changes nothing.
    case WM_RBUTTONDOWN: {
        SetFocus(Window());
        const CPoint point(lParam);
        const int index = HitTest(point, nullptr, nullptr);
        if (IsValid(index) && !(m_items[static_cast<std::size_t>(index)].state & LVIS_SELECTED))
            SelectOnly(index);
        NotifyItem(NM_RCLICK, index, 0, 0, 0, 0, point);
        return 0;
    }
    case WM_TIMER:
        // Windows timers repeat, so this one is stopped at its first tick. The pending index is
        // cleared before the edit starts.
        if (wParam == kEditTimer) {
            KillTimer(Window(), kEditTimer);
            const int index = m_pendingEdit;
            m_pendingEdit = -1;
            if (IsValid(index) && HasFocus())
                EditLabel(index);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        // Jumps to the next item that starts with the typed character, skipping spaces and control
        // characters. The search begins after the focus item and wraps around to end on it: with 5
        // items and focus on 3 the order is 4, 0, 1, 2, 3. Typing the same letter again therefore
        // walks through the matches.
        if (wParam > L' ' && Count() > 0) {
            const wchar_t prefix[2] = {static_cast<wchar_t>(wParam), 0};
            const int start = std::max(FocusIndex(), 0);
            for (int n = 1; n <= Count(); ++n) {
                const int i = (start + n) % Count();
                if (StartsWithNoCase(Text(i, 0), prefix)) {
                    SelectOnly(i);
                    m_anchor = i;
                    EnsureVisible(i, false);
                    break;
                }
            }
        }
        return 0;
    case WM_MOUSEWHEEL:
        // One notch is a WHEEL_DELTA of 120, positive when turned away from the user, so the sign
        // is reversed. It scrolls half a cell in icon view and three rows in the others.
        if (IsIconView())
            ScrollBy(0, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * CellSize().cy / 2);
        else
            ScrollBy(0, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const bool vertical = message == WM_VSCROLL;
        // Steps must be in the units of the offset they change: pixels, except for vertical
        // scrolling in the row views, which counts rows.
        const int line = vertical ? (IsIconView() ? CellSize().cy / 2 : 1) : 16;
        const int page = vertical
                             ? (IsIconView() ? static_cast<int>(Client().Height()) : VisibleRows())
                             : static_cast<int>(Client().Width());
        int delta = 0;
        // The left and right scroll codes have the same values as the up and down ones, so one
        // switch serves both bars.
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            delta = -line;
            break;
        case SB_LINEDOWN:
            delta = line;
            break;
        case SB_PAGEUP:
            delta = -page;
            break;
        case SB_PAGEDOWN:
            delta = page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The position in wParam has just 16 bits, so the full thumb position is fetched from
            // the scroll bar and turned into the distance that ScrollBy expects.
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(Window(), vertical ? SB_VERT : SB_HORZ, &info);
            delta = info.nTrackPos - (vertical ? m_top : m_scrollX);
            break;
        }
        default:
            return 0;
        }
        vertical ? ScrollBy(0, delta) : ScrollBy(delta, 0);
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the list's own header is listened to. The test for a null m_header keeps a
        // notification without a sender window from matching a header that does not exist.
        if (!header || header->hwndFrom != m_header || !m_header)
            return 0;
        const auto* change = reinterpret_cast<const NMHEADERW*>(lParam);
        if (header->code == HDN_ITEMCHANGEDW && change->pitem &&
            (change->pitem->mask & HDI_WIDTH) && change->iItem >= 0 &&
            change->iItem < static_cast<int>(m_columns.size())) {
            // The user resized a column. The scroll bars are updated without a full Layout, so the
            // header is not moved while its own notification is running.
            m_columns[static_cast<std::size_t>(change->iItem)].width = change->pitem->cxy;
            UpdateScrollBars();
            Invalidate();
        } else if (header->code == HDN_ITEMCLICKW) {
            NotifyItem(LVN_COLUMNCLICK, -1, change->iItem);
        }
        return 0;
    }
    case LVM_GETITEMCOUNT:
        return Count();
    // The count is merely a hint for reserving storage, so it is accepted and nothing is done.
    case LVM_SETITEMCOUNT:
        return TRUE;
    case LVM_INSERTITEMW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        return item ? InsertItem(*item) : -1;
    }
    case LVM_SETITEMW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        return item && SetItem(*item) ? TRUE : FALSE;
    }
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        return item && GetItem(*item) ? TRUE : FALSE;
    }
    case LVM_SETITEMTEXTW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        // The message carries the item index in wParam and uses just the sub-item and text of the
        // structure. A fresh one with the text mask keeps the caller's other fields, mask
        // included, out of SetItem.
        LVITEMW change{};
        change.mask = LVIF_TEXT;
        change.iItem = static_cast<int>(wParam);
        change.iSubItem = item->iSubItem;
        change.pszText = item->pszText;
        return SetItem(change) ? TRUE : FALSE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        const int index = static_cast<int>(wParam);
        // Returns the number of characters copied, without the null, which is zero for a bad index
        // or an unusable buffer.
        if (!item || !IsValid(index) || !item->pszText || item->cchTextMax <= 0)
            return 0;
        const std::wstring text = Text(index, item->iSubItem);
        const std::size_t count =
            std::min(text.size(), static_cast<std::size_t>(item->cchTextMax) - 1);
        std::copy_n(text.data(), count, item->pszText);
        item->pszText[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case LVM_GETITEMSTATE: {
        const int index = static_cast<int>(wParam);
        return IsValid(index)
                   ? m_items[static_cast<std::size_t>(index)].state & static_cast<UINT>(lParam)
                   : 0;
    }
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        const int index = static_cast<int>(wParam);
        // An index of -1 applies the change to the whole list, item by item, so the parent is
        // asked and told about each one that changes.
        if (index == -1) {
            for (int i = 0; i < Count(); ++i)
                ChangeState(i, item->state, item->stateMask);
            return TRUE;
        }
        if (!IsValid(index))
            return FALSE;
        ChangeState(index, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        DeleteAll();
        return TRUE;
    case LVM_GETNEXTITEM:
        return NextItem(static_cast<int>(wParam), lParam);
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_items.begin(), m_items.end(),
                             [](const Item& item) { return (item.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return m_selectionMark;
    case LVM_SETSELECTIONMARK: {
        const int previous = m_selectionMark;
        m_selectionMark = static_cast<int>(lParam);
        return previous;
    }
    case LVM_GETHOTITEM:
        return m_hot;
    case LVM_SETHOTITEM: {
        const int previous = m_hot;
        m_hot = static_cast<int>(wParam);
        return previous;
    }
    case LVM_FINDITEMW: {
        // Starts after the given index, so -1 searches from the top. With LVFI_WRAP the start item
        // is examined last: from 2 in a list of 5 the order is 3, 4, 0, 1, 2.
        const auto* find = reinterpret_cast<const LVFINDINFOW*>(lParam);
        if (!find || Count() == 0)
            return -1;
        const int start = static_cast<int>(wParam);
        for (int n = 0; n < Count(); ++n) {
            int i = start + 1 + n;
            if (i >= Count()) {
                if (!(find->flags & LVFI_WRAP))
                    break;
                i %= Count();
            }
            const Item& item = m_items[static_cast<std::size_t>(i)];
            if ((find->flags & LVFI_PARAM) && item.data == find->lParam)
                return i;
            if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz) {
                const std::wstring text = Text(i, 0);
                if ((find->flags & LVFI_PARTIAL) ? StartsWithNoCase(text, find->psz)
                                                 : EqualsNoCase(text, find->psz))
                    return i;
            }
        }
        return -1;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int subItem = 0;
        // The sub-item variant accepts a hit anywhere in the row, since cells other than the first
        // lie outside icon and label.
        info->iItem = HitTest(info->pt, &info->flags, &subItem, message == LVM_SUBITEMHITTEST);
        if (message == LVM_SUBITEMHITTEST)
            info->iSubItem = subItem;
        return info->iItem;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        // rect->left holds the requested part on input, so it is read as an argument before the
        // result overwrites it.
        if (!rect || !IsValid(index))
            return FALSE;
        *rect = ItemRect(index, rect->left);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        // On input, rect->top is the sub-item and rect->left the part. Sub-item 0 goes through
        // ItemRect, which can tell icon, label and bounds apart; the others have a single cell
        // rectangle.
        if (!rect || !IsValid(index))
            return FALSE;
        *rect = rect->top == 0 ? ItemRect(index, rect->left) : SubItemRect(index, rect->top);
        return TRUE;
    }
    case LVM_GETITEMPOSITION: {
        auto* point = reinterpret_cast<POINT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!point || !IsValid(index))
            return FALSE;
        *point = ItemRect(index, LVIR_BOUNDS).TopLeft();
        return TRUE;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(static_cast<int>(wParam), lParam != 0);
        return IsValid(static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_SCROLL:
        if (IsIconView()) {
            ScrollBy(static_cast<int>(wParam), static_cast<int>(lParam));
        } else {
            // The distance arrives in pixels and the row views scroll by whole rows: 40 pixels
            // with rows of 18 give 2 rows.
            const int rows = static_cast<int>(lParam) / std::max(1, RowHeight());
            ScrollBy(static_cast<int>(wParam), rows);
        }
        return TRUE;
    case LVM_GETTOPINDEX:
        // In icon view m_top is a pixel offset and must not be returned as an index.
        return IsIconView() ? 0 : m_top;
    case LVM_GETCOUNTPERPAGE:
        return IsIconView() ? Count() : VisibleRows();
    case LVM_REDRAWITEMS:
    case LVM_ARRANGE:
        Invalidate();
        return TRUE;
    case LVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(EditLabel(static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor ? m_editor->Window() : nullptr);
    case LVM_GETIMAGELIST:
        return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(m_images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
        if (wParam > LVSIL_STATE)
            return 0;
        // The old list is handed back to the caller, not destroyed. The new one is destroyed with
        // the window unless the style marks it as shared.
        const HIMAGELIST previous = m_images[wParam];
        m_images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        Layout();
        return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_INSERTCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        return column ? InsertColumn(static_cast<int>(wParam), *column) : -1;
    }
    case LVM_DELETECOLUMN:
        return DeleteColumn(static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNW: {
        auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!column || index < 0 || index >= static_cast<int>(m_columns.size()))
            return FALSE;
        const Column& source = m_columns[static_cast<std::size_t>(index)];
        if (column->mask & LVCF_WIDTH)
            column->cx = source.width;
        if (column->mask & LVCF_FMT)
            column->fmt = source.format;
        if (column->mask & LVCF_SUBITEM)
            column->iSubItem = source.subItem;
        // Copies at most cchTextMax - 1 characters, which leaves room for the null.
        if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0) {
            const std::size_t count =
                std::min(source.text.size(), static_cast<std::size_t>(column->cchTextMax) - 1);
            std::copy_n(source.text.data(), count, column->pszText);
            column->pszText[count] = 0;
        }
        return TRUE;
    }
    case LVM_SETCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!column || index < 0 || index >= static_cast<int>(m_columns.size()))
            return FALSE;
        Column& target = m_columns[static_cast<std::size_t>(index)];
        if ((column->mask & LVCF_TEXT) && column->pszText)
            target.text = column->pszText;
        if (column->mask & LVCF_FMT)
            target.format = column->fmt;
        if (column->mask & LVCF_WIDTH)
            target.width = std::max(0, column->cx);
        // Rebuilds the header from m_columns, so new text, format and width reach it together.
        SyncHeader();
        Layout();
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
        const int index = static_cast<int>(wParam);
        return index >= 0 && index < static_cast<int>(m_columns.size())
                   ? m_columns[static_cast<std::size_t>(index)].width
                   : 0;
    }
    case LVM_SETCOLUMNWIDTH:
        // The cast to SHORT keeps the sign of the low word, so 0xFFFE arrives as -2, which is
        // LVSCW_AUTOSIZE_USEHEADER.
        return SetColumnWidth(static_cast<int>(wParam), static_cast<SHORT>(LOWORD(lParam))) ? TRUE
                                                                                            : FALSE;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = m_exStyle;
        // A mask of zero means that all style bits are replaced. Otherwise the bits outside the
        // mask keep their values.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        Invalidate();
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_exStyle;
    case LVM_GETBKCOLOR:
        return m_background;
    case LVM_SETBKCOLOR:
        m_background = static_cast<COLORREF>(lParam);
        Invalidate();
        return TRUE;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

// Fills the background, draws the items over it and the vertical grid lines last, so that no
// selection band covers them.
void ListView::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    if (m_background != CLR_NONE)
        FillColor(dc, client, m_background);
    SetBkMode(dc, TRANSPARENT);
    const bool focused = HasFocus();
    const COLORREF text = m_textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_textColor;
    const int top = HeaderHeight();
    // Keeps rows from drawing over the header strip.
    IntersectClipRect(dc, client.left, top, client.right, client.bottom);
    for (int i = 0; i < Count(); ++i) {
        const CRect bounds = ItemRect(i, LVIR_BOUNDS);
        // Items wholly outside the view are skipped before their text is fetched, so in the row
        // views the parent is asked for callback text just for rows in sight.
        if (bounds.bottom <= top || bounds.top >= client.bottom)
            continue;
        const Item& item = m_items[static_cast<std::size_t>(i)];
        // Without the focus a selection shows only if the style asks for it. The item being edited
        // is an exception, because the focus is then in the edit box.
        const bool selected = (item.state & LVIS_SELECTED) &&
                              (focused || (Style() & LVS_SHOWSELALWAYS) || m_editing == i);
        const COLORREF selectedBack = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        const COLORREF selectedText = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        const HIMAGELIST images = IsIconView() ? m_images[LVSIL_NORMAL] : m_images[LVSIL_SMALL];
        const CRect icon = ItemRect(i, LVIR_ICON);
        if (images && !icon.IsRectEmpty())
            ImageList_Draw(images, item.image, dc, icon.left, icon.top,
                           ILD_TRANSPARENT | (selected && focused ? ILD_BLEND50 : 0));
        CRect label = ItemRect(i, LVIR_LABEL);
        const std::wstring caption = Text(i, 0);
        if (IsIconView()) {
            if (selected)
                FillColor(dc, label, selectedBack);
            SetTextColor(dc, selected ? selectedText : text);
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), label,
                      DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            if (focused && (item.state & LVIS_FOCUSED))
                DrawFocus(dc, label);
            continue;
        }
        const bool wholeRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
        if (selected) {
            // Without full row select the highlight covers just the caption and its margins, cut
            // at the edge of the label.
            CRect band = label;
            band.right =
                std::min<LONG>(label.right, label.left + TextWidth(caption) + 2 * kLabelMargin);
            FillColor(dc, wholeRow ? bounds : band, selectedBack);
        }
        // The loop runs at least once, so the caption is drawn even when there are no columns.
        for (int column = 0; column < std::max(1, static_cast<int>(m_columns.size())); ++column) {
            const int subItem =
                m_columns.empty() ? 0 : m_columns[static_cast<std::size_t>(column)].subItem;
            // The first column uses the label rectangle, so its text starts after indent and icon.
            CRect cell = column == 0 ? label : SubItemRect(i, column);
            cell.DeflateRect(kLabelMargin, 0);
            const int justify =
                m_columns.empty()
                    ? LVCFMT_LEFT
                    : m_columns[static_cast<std::size_t>(column)].format & LVCFMT_JUSTIFYMASK;
            // Column 0 reuses the caption fetched above, which saves asking the parent twice. The
            // other columns look up their text by subItem, not by position.
            const std::wstring value = column == 0 ? caption : Text(i, subItem);
            // The highlight text colour is used just where the highlight was painted: in the first
            // column, or across the row with full row select.
            SetTextColor(dc, selected && (column == 0 || wholeRow) ? selectedText : text);
            DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), cell,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                          (justify == LVCFMT_RIGHT    ? DT_RIGHT
                           : justify == LVCFMT_CENTER ? DT_CENTER
                                                      : DT_LEFT));
        }
        if (m_exStyle & LVS_EX_GRIDLINES) {
            const RECT line{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
            FillColor(dc, line, GetSysColor(COLOR_BTNFACE));
        }
        if (focused && (item.state & LVIS_FOCUSED))
            DrawFocus(dc, wholeRow ? bounds : ItemRect(i, LVIR_SELECTBOUNDS));
    }
    // Each line takes the last pixel of its column and runs to the bottom of the client, below the
    // last item too. Unscrolled columns of 100 and 80 give lines at x = 99 and 179.
    if ((m_exStyle & LVS_EX_GRIDLINES) && !IsIconView()) {
        int x = -m_scrollX;
        for (const Column& column : m_columns) {
            x += column.width;
            const RECT line{x - 1, top, x, client.bottom};
            FillColor(dc, line, GetSysColor(COLOR_BTNFACE));
        }
    }
}

} // namespace platform::controls
