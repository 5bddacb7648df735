/*
 * Keeps a vector of items plus a top index, a focus item and an anchor, and answers the LB_
 * messages, input and painting from them. User input from the keys, characters and mouse goes
 * through UserSelect, which changes the selection, scrolls the item into view and tells the owner,
 * while the LB_ messages write the state directly and report nothing. Item positions are not
 * stored: they are summed from the item heights, starting at the top index. The top index
 * therefore has to stay within MaxTop, and SetTop and Delete clamp it whenever items or the view
 * change.
 */
#include "platform/controls/ListBox.h"

#include "platform/base/UpperCase.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

constexpr int kTextIndent = 2;

// The size test comes first, so a text shorter than the prefix is refused before anything is cut
// from it.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

// The WS_VSCROLL bit is remembered here because Windows clears it from the window style while the
// bar is hidden, so the live style cannot tell whether the list was meant to scroll.
ListBox::ListBox(HWND hwnd, const CREATESTRUCTW& create)
    : Control(hwnd), m_scrolls((create.style & WS_VSCROLL) != 0) {
    m_itemHeight = LineHeight();
}

// Maps the bar to item indices: the range is 0 to Count() - 1, the page is the number of whole
// items shown and the position is m_top. With 20 equal items and 5 showing, the range is 0 to 19
// and the page 5, so the thumb stops at 15, which is also what MaxTop gives.
void ListBox::UpdateScrollBar() {
    if (!m_scrolls)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Without this flag Windows hides the bar when the page covers the range; with it the bar
    // stays and is disabled.
    if (Style() & LBS_DISABLENOSCROLL)
        info.fMask |= SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(0, Count() - 1);
    // The page is what shows from the top item; a bar appears only when items are hidden.
    const int shown = VisibleCount();
    info.nPage = static_cast<UINT>(m_top == 0 && shown >= Count() ? Count() : shown);
    info.nPos = m_top;
    SetScrollInfo(Window(), SB_VERT, &info, TRUE);
}

// An owner-drawn list without LBS_HASSTRINGS holds only a data value per item. The add, find and
// get-text messages then treat lParam or the result as that value instead of as text.
bool ListBox::HasStrings() const {
    return !IsOwnerDrawn() || (Style() & LBS_HASSTRINGS);
}

// Focus changes reach the owner whatever the style; the other codes need LBS_NOTIFY.
void ListBox::Notify(WORD code) const {
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (always || (Style() & LBS_NOTIFY))
        Command(code);
}

// ---- Items

int ListBox::SortedPosition(const std::wstring& text) const {
    // Walks past each key that is less than or equal to the new one, so a text equal to an
    // existing one lands after it: "PEAR" added to "apple", "Pear" gets position 2. The walk stops
    // at the first greater key, so the result is in order only if the list already was.
    const std::wstring key = ToUpperInvariant(text);
    int position = 0;
    while (position < Count() &&
           ToUpperInvariant(m_items[static_cast<std::size_t>(position)].text) <= key)
        ++position;
    return position;
}

// Gives the item the common height, then lets the owner replace it when heights are variable. The
// item must already be in m_items, since its index and data go to the owner.
void ListBox::MeasureItem(int index) {
    Item& item = m_items[static_cast<std::size_t>(index)];
    item.height = m_itemHeight;
    if (!(Style() & LBS_OWNERDRAWVARIABLE))
        return;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(Id());
    measure.itemID = static_cast<UINT>(index);
    measure.itemWidth = static_cast<UINT>(Client().Width());
    // The height is filled in beforehand, so an owner that leaves the structure alone gets the
    // common height.
    measure.itemHeight = static_cast<UINT>(m_itemHeight);
    measure.itemData = item.data;
    if (HWND target = NotifyTarget())
        SendMessageW(target, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // At least one pixel, so that every measured item takes up room in the height sums that ItemAt
    // and VisibleCount make.
    item.height = std::max(1, static_cast<int>(measure.itemHeight));
}

// Expects an index from 0 to Count(); the callers check it. The caret and anchor move up with the
// items behind the new one, so they stay on the same item. In a list that was empty they stay at
// 0, which is now the new item.
int ListBox::Insert(int index, std::wstring text, ULONG_PTR data) {
    Item item;
    item.text = std::move(text);
    item.data = data;
    m_items.insert(m_items.begin() + index, std::move(item));
    MeasureItem(index);
    if (m_caret >= index && Count() > 1)
        ++m_caret;
    if (m_anchor >= index && Count() > 1)
        ++m_anchor;
    UpdateScrollBar();
    Invalidate();
    return index;
}

// Expects a valid index. The caret and anchor follow their item when something before it goes; if
// their own item was the last one, they step back to the new last. With five items and the caret
// at 4, deleting item 4 leaves the caret at 3.
void ListBox::Delete(int index) {
    // A copy, because the item is erased before the owner hears of it and its data must still be
    // there for WM_DELETEITEM.
    const Item item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    if (m_caret > index || m_caret >= Count())
        m_caret = std::max(0, m_caret - 1);
    if (m_anchor > index || m_anchor >= Count())
        m_anchor = std::max(0, m_anchor - 1);
    // Fewer items can lower MaxTop, so the old top might now leave empty space below the last
    // item.
    m_top = std::clamp(m_top, 0, MaxTop());
    if (item.data || IsOwnerDrawn()) {
        DELETEITEMSTRUCT deleted{};
        deleted.CtlType = ODT_LISTBOX;
        deleted.CtlID = static_cast<UINT>(Id());
        deleted.itemID = static_cast<UINT>(index);
        deleted.hwndItem = Window();
        deleted.itemData = item.data;
        if (HWND target = NotifyTarget())
            SendMessageW(target, WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
    }
    UpdateScrollBar();
    Invalidate();
}

// Goes through Delete so that the owner gets its WM_DELETEITEM messages. Working from the end
// keeps the remaining indices unchanged and moves no items in the vector.
void ListBox::Reset() {
    while (Count() > 0)
        Delete(Count() - 1);
    m_top = m_caret = m_anchor = 0;
    UpdateScrollBar();
}

// Searches in a circle from the item after `start`, which is itself tested last: with five items
// and start 3 the order is 4, 0, 1, 2, 3. A start outside the list, such as -1, begins at item 0.
int ListBox::Find(int start, LPCWSTR text, bool exact) const {
    if (Count() == 0)
        return static_cast<int>(LB_ERR);
    const int first = (start < 0 || start >= Count()) ? 0 : start + 1;
    for (int n = 0; n < Count(); ++n) {
        const int i = (first + n) % Count();
        const Item& item = m_items[static_cast<std::size_t>(i)];
        if (!HasStrings()) {
            // Without strings the pointer is not read as text; its value is compared with the item
            // data.
            if (item.data == reinterpret_cast<ULONG_PTR>(text))
                return i;
            continue;
        }
        const std::wstring_view wanted = text ? text : L"";
        if (exact ? EqualsNoCase(item.text, wanted) : StartsWithNoCase(item.text, wanted))
            return i;
    }
    return static_cast<int>(LB_ERR);
}

// ---- Geometry

CRect ListBox::ItemRect(int index) const {
    // Starts at the top item and adds the heights down to `index`, or subtracts them when `index`
    // lies above. With 16-pixel items and top 2, item 0 begins 32 pixels above the client area. An
    // index without an item gets the common height, which serves LB_GETITEMRECT on an empty list.
    const CRect client = Client();
    int y = client.top;
    if (index >= m_top) {
        for (int i = m_top; i < index; ++i)
            y += m_items[static_cast<std::size_t>(i)].height;
    } else {
        for (int i = index; i < m_top; ++i)
            y -= m_items[static_cast<std::size_t>(i)].height;
    }
    const int height =
        IsValid(index) ? m_items[static_cast<std::size_t>(index)].height : m_itemHeight;
    return CRect(client.left, y, client.right, y + height);
}

// Returns -1 only for an empty list; otherwise a point off the items gives a near one and
// `outside` tells the difference. Above the client area that is the item before the top one, which
// lets a drag scroll upwards. Below the last item it is the last item.
int ListBox::ItemAt(POINT client, bool* outside) const {
    const CRect area = Client();
    if (outside)
        *outside = !area.PtInRect(client);
    if (Count() == 0)
        return -1;
    if (client.y < area.top)
        return std::max(0, m_top - 1);
    int y = area.top;
    for (int i = m_top; i < Count(); ++i) {
        y += m_items[static_cast<std::size_t>(i)].height;
        if (client.y < y)
            return i;
    }
    if (outside)
        *outside = true;
    return Count() - 1;
}

// Counts the items that fit completely from m_top down, so the answer can change with the top
// index when heights vary. It is at least 1, even when the top item is taller than the view, so
// paging always moves.
int ListBox::VisibleCount() const {
    const int height = Client().Height();
    int used = 0;
    int count = 0;
    for (int i = m_top; i < Count(); ++i) {
        used += m_items[static_cast<std::size_t>(i)].height;
        if (used > height)
            break;
        ++count;
    }
    return std::max(1, count);
}

int ListBox::MaxTop() const {
    // The last item shows at the bottom, never above empty space.
    const int height = Client().Height();
    // Adds heights from the end until they overflow. With ten 16-pixel items in 50 pixels, items
    // 9, 8 and 7 use 48 and item 6 would make 64, so the top is 7. The min covers a last item that
    // is taller than the view by itself: it becomes the top.
    int used = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        used += m_items[static_cast<std::size_t>(i)].height;
        if (used > height)
            return std::min(Count() - 1, i + 1);
    }
    return 0;
}

void ListBox::FitHeight() {
    // Unless asked otherwise a list box shows whole items only: its height shrinks to the
    // last item that fits completely (at least one).
    if ((Style() & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || m_fitting)
        return;
    const int client = Client().Height();
    // With a client height of 100 and 16-pixel items, 6 rows need 96, so the window loses 4
    // pixels. A client area lower than one item grows to one row instead.
    const int rows = std::max(1, client / m_itemHeight);
    if (client <= 0 || client == rows * m_itemHeight)
        return;
    CRect window;
    GetWindowRect(Window(), &window);
    // SetWindowPos sends WM_SIZE before it returns, and that handler calls this method again; the
    // flag stops the nested call.
    m_fitting = true;
    SetWindowPos(Window(), nullptr, 0, 0, window.Width(),
                 window.Height() - client + rows * m_itemHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fitting = false;
}

// Callers may pass any index, since it is clamped here; the scroll and wheel handlers rely on this
// at both ends of the list.
void ListBox::SetTop(int index) {
    index = std::clamp(index, 0, MaxTop());
    if (index != m_top) {
        m_top = index;
        UpdateScrollBar();
        Invalidate();
    }
}

void ListBox::EnsureVisible(int index) {
    if (!IsValid(index))
        return;
    if (index < m_top) {
        SetTop(index);
        return;
    }
    // Scrolls down one item at a time, because with variable heights each new top can change how
    // many items fit. The loop ends at `index` itself, so an item taller than the view is not
    // pushed out at the top, and also when SetTop no longer moves.
    while (index >= m_top + VisibleCount() && m_top < index) {
        const int top = m_top;
        SetTop(m_top + 1);
        if (m_top == top)
            break;
    }
}

// ---- Selection

int ListBox::CurrentSelection() const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].selected)
            return i;
    }
    return -1;
}

std::vector<bool> ListBox::SelectionState() const {
    std::vector<bool> state;
    state.reserve(m_items.size());
    for (const Item& item : m_items)
        state.push_back(item.selected);
    return state;
}

// An index that matches no item, such as -1, clears the selection and leaves the caret and anchor
// where they are.
void ListBox::SetSingleSelection(int index) {
    for (int i = 0; i < Count(); ++i)
        m_items[static_cast<std::size_t>(i)].selected = i == index;
    if (IsValid(index))
        m_caret = m_anchor = index;
    Invalidate();
}

// The state is copied first and compared at the end, so clicking an item that is already the only
// selected one moves the caret but sends no LBN_SELCHANGE. The owner is told last, when selection,
// caret and scroll position are all in place.
void ListBox::UserSelect(int index, bool shift, bool ctrl) {
    if (!IsValid(index) || (Style() & LBS_NOSEL))
        return;
    const std::vector<bool> before = SelectionState();
    const DWORD style = Style();
    if (style & LBS_MULTIPLESEL) {
        if (!shift) {
            auto& item = m_items[static_cast<std::size_t>(index)];
            item.selected = !item.selected;
        }
    } else if (style & LBS_EXTENDEDSEL) {
        if (shift) {
            // The anchor is not moved here, so successive Shift selections turn around the same
            // item. With anchor 2, going to 5 selects 2 to 5, and then going to 1 selects 1 to 2.
            // With Ctrl the items outside the range keep their state.
            const int low = std::min(m_anchor, index);
            const int high = std::max(m_anchor, index);
            for (int i = 0; i < Count(); ++i) {
                auto& item = m_items[static_cast<std::size_t>(i)];
                if (i >= low && i <= high)
                    item.selected = true;
                else if (!ctrl)
                    item.selected = false;
            }
        } else if (ctrl) {
            auto& item = m_items[static_cast<std::size_t>(index)];
            item.selected = !item.selected;
            m_anchor = index;
        } else {
            SetSingleSelection(index);
        }
    } else {
        SetSingleSelection(index);
    }
    m_caret = index;
    EnsureVisible(index);
    Invalidate();
    if (SelectionState() != before)
        Notify(LBN_SELCHANGE);
}

// ---- Input

void ListBox::OnKeyDown(UINT vk) {
    // The owner is asked first, even when the list is empty. An answer of -2 means it has dealt
    // with the key, a valid index selects that item, and anything else falls through to the normal
    // handling.
    if (Style() & LBS_WANTKEYBOARDINPUT) {
        if (HWND target = NotifyTarget()) {
            const LRESULT answer =
                SendMessageW(target, WM_VKEYTOITEM,
                             MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(m_caret)),
                             reinterpret_cast<LPARAM>(Window()));
            if (answer == -2)
                return;
            if (answer >= 0 && IsValid(static_cast<int>(answer))) {
                UserSelect(static_cast<int>(answer), false, false);
                return;
            }
        }
    }
    if (Count() == 0)
        return;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // One less than the items shown, so one item of the old page stays in view after a page move.
    const int page = std::max(1, VisibleCount() - 1);
    int target = m_caret;
    switch (vk) {
    case VK_UP:
        target = m_caret - 1;
        break;
    case VK_DOWN:
        target = m_caret + 1;
        break;
    case VK_PRIOR:
        target = m_caret - page;
        break;
    case VK_NEXT:
        target = m_caret + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_SPACE:
        // Passing `ctrl` for an extended list makes Space toggle the focus item as a Ctrl click
        // does, instead of selecting it alone. In a single selection list Space changes nothing.
        if (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            UserSelect(m_caret, false, (Style() & LBS_EXTENDEDSEL) != 0);
        return;
    default:
        return;
    }
    // Moves past either end stop at the first or last item; they do not wrap.
    target = std::clamp(target, 0, Count() - 1);
    // With several selected items the arrows move the focus item only; a plain arrow in an
    // extended list selects as a click does.
    if ((Style() & LBS_MULTIPLESEL) || ((Style() & LBS_EXTENDEDSEL) && ctrl && !shift)) {
        m_caret = target;
        EnsureVisible(target);
        Invalidate();
        return;
    }
    UserSelect(target, shift, false);
}

void ListBox::OnChar(wchar_t ch) {
    if (Style() & LBS_WANTKEYBOARDINPUT) {
        if (HWND target = NotifyTarget()) {
            const LRESULT answer =
                SendMessageW(target, WM_CHARTOITEM,
                             MAKEWPARAM(static_cast<WORD>(ch), static_cast<WORD>(m_caret)),
                             reinterpret_cast<LPARAM>(Window()));
            if (answer == -2)
                return;
            if (answer >= 0 && IsValid(static_cast<int>(answer))) {
                UserSelect(static_cast<int>(answer), false, false);
                return;
            }
        }
    }
    if (ch < L' ' || !HasStrings())
        return;
    const wchar_t prefix[2] = {ch, 0};
    // The search starts after the caret, so repeating a letter steps through the matches. In
    // "Ant", "Bee", "Bat", "Cow" with the caret on 1, "b" goes to 2 and a second "b" wraps round
    // to 1.
    const int found = Find(m_caret, prefix, false);
    if (found >= 0)
        UserSelect(found, false, false);
}

LRESULT ListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // A fixed-height list asks the owner once, here, for the height that all items share;
        // variable heights are asked for item by item in MeasureItem. This has to precede
        // FitHeight, which counts rows with m_itemHeight.
        if (Style() & LBS_OWNERDRAWFIXED) {
            MEASUREITEMSTRUCT measure{};
            measure.CtlType = ODT_LISTBOX;
            measure.CtlID = static_cast<UINT>(Id());
            measure.itemWidth = static_cast<UINT>(Client().Width());
            measure.itemHeight = static_cast<UINT>(m_itemHeight);
            if (HWND target = NotifyTarget())
                SendMessageW(target, WM_MEASUREITEM, measure.CtlID,
                             reinterpret_cast<LPARAM>(&measure));
            m_itemHeight = std::max(1, static_cast<int>(measure.itemHeight));
        }
        FitHeight();
        return 0;
    case WM_DESTROY:
        // Turns UpdateScrollBar into a no-op, so that emptying the list does not work on the bar
        // of a window being destroyed.
        m_scrolls = false;
        Reset();
        return 0;
    case WM_SIZE:
        FitHeight();
        // A taller view lowers MaxTop, so the same top index is clamped again. SetTop refreshes
        // the bar only when the index changes, but the page size may differ anyway, hence the
        // separate call after it.
        SetTop(m_top);
        UpdateScrollBar();
        return 0;
    case WM_SETFONT: {
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        // Owner-drawn items keep the heights their owner chose. For the others the stored heights
        // are rewritten too, because the geometry reads the height of each item and not
        // m_itemHeight.
        if (!IsOwnerDrawn()) {
            m_itemHeight = LineHeight();
            for (Item& item : m_items)
                item.height = m_itemHeight;
        }
        FitHeight();
        UpdateScrollBar();
        return result;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: {
        const bool strings = HasStrings();
        std::wstring text = strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // Without strings lParam is itself the item data. Such a list has no text to compare, so
        // LBS_SORT has no effect and the item goes to the end.
        const ULONG_PTR data = strings ? 0 : static_cast<ULONG_PTR>(lParam);
        const int index = (Style() & LBS_SORT) && strings ? SortedPosition(text) : Count();
        return Insert(index, std::move(text), data);
    }
    case LB_INSERTSTRING: {
        int index = static_cast<int>(wParam);
        // -1 appends, and Count() is accepted as the position just past the end. LBS_SORT is not
        // consulted here: the caller's position stands.
        if (index == -1)
            index = Count();
        if (index < 0 || index > Count())
            return LB_ERR;
        const bool strings = HasStrings();
        std::wstring text = strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return Insert(index, std::move(text), strings ? 0 : static_cast<ULONG_PTR>(lParam));
    }
    case LB_DELETESTRING: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return LB_ERR;
        Delete(index);
        return Count();
    }
    case LB_RESETCONTENT:
        Reset();
        return LB_OKAY;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index) || !lParam)
            return LB_ERR;
        const Item& item = m_items[static_cast<std::size_t>(index)];
        if (!HasStrings()) {
            // The caller's buffer receives the data value itself, so it needs room for a
            // ULONG_PTR. For text it needs one character more than LB_GETTEXTLEN reports, for the
            // closing null.
            std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof(item.data));
            return sizeof(item.data);
        }
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        std::copy(item.text.begin(), item.text.end(), buffer);
        buffer[item.text.size()] = 0;
        return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return LB_ERR;
        return HasStrings()
                   ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].text.size())
                   : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam),
                    message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        if (IsMultiple())
            return LB_ERR;
        const int found = Find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), false);
        if (found >= 0) {
            SetSingleSelection(found);
            EnsureVisible(found);
        }
        return found;
    }
    case LB_SETCURSEL: {
        if (IsMultiple())
            return LB_ERR;
        const int index = static_cast<int>(wParam);
        // An index outside the list clears the selection and still returns LB_ERR, so a caller
        // clearing with -1 gets LB_ERR back.
        SetSingleSelection(IsValid(index) ? index : -1);
        EnsureVisible(index);
        return IsValid(index) ? index : LB_ERR;
    }
    case LB_GETCURSEL:
        // With several selected items there is no single answer, so the focus item is returned,
        // whether or not it is selected.
        if (IsMultiple())
            return Count() ? m_caret : LB_ERR;
        return CurrentSelection();
    case LB_SETSEL: {
        if (!IsMultiple())
            return LB_ERR;
        const int index = static_cast<int>(lParam);
        // -1 sets or clears all items and leaves the caret alone; a single index also moves the
        // caret there.
        if (index == -1) {
            for (Item& item : m_items)
                item.selected = wParam != 0;
        } else if (IsValid(index)) {
            m_items[static_cast<std::size_t>(index)].selected = wParam != 0;
            m_caret = index;
        } else {
            return LB_ERR;
        }
        Invalidate();
        return LB_OKAY;
    }
    case LB_SELITEMRANGE: {
        if (!IsMultiple())
            return LB_ERR;
        const int first = std::max(0, static_cast<int>(LOWORD(lParam)));
        // Both ends are cut to the list: in a list of five, 3 to 9 changes items 3 and 4. A first
        // index beyond the last changes nothing.
        const int last = std::min(Count() - 1, static_cast<int>(HIWORD(lParam)));
        for (int i = first; i <= last; ++i)
            m_items[static_cast<std::size_t>(i)].selected = wParam != 0;
        Invalidate();
        return LB_OKAY;
    }
    case LB_GETSEL: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return LB_ERR;
        return m_items[static_cast<std::size_t>(index)].selected ? 1 : 0;
    }
    case LB_GETSELCOUNT: {
        if (!IsMultiple())
            return LB_ERR;
        return std::count_if(m_items.begin(), m_items.end(),
                             [](const Item& item) { return item.selected; });
    }
    case LB_GETSELITEMS: {
        if (!IsMultiple())
            return LB_ERR;
        auto* indices = reinterpret_cast<int*>(lParam);
        int found = 0;
        // wParam is the room in the caller's array, and the search stops once it is full.
        for (int i = 0; i < Count() && found < static_cast<int>(wParam); ++i) {
            if (m_items[static_cast<std::size_t>(i)].selected)
                indices[found++] = i;
        }
        return found;
    }
    case LB_GETITEMDATA: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return LB_ERR;
        return static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].data);
    }
    case LB_SETITEMDATA: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return LB_ERR;
        m_items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (Count() > 0 && !IsValid(static_cast<int>(wParam)))
            return LB_ERR;
        SetTop(static_cast<int>(wParam));
        return LB_OKAY;
    case LB_GETITEMRECT: {
        const int index = static_cast<int>(wParam);
        // Index 0 is accepted for an empty list and gives the place where a first item would go.
        if (!lParam || (!IsValid(index) && !(index == 0 && Count() == 0)))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT: {
        const int index = static_cast<int>(wParam);
        if ((Style() & LBS_OWNERDRAWVARIABLE) && IsValid(index))
            return m_items[static_cast<std::size_t>(index)].height;
        return m_itemHeight;
    }
    case LB_SETITEMHEIGHT: {
        const int height = LOWORD(lParam);
        if (height <= 0 || height > 255)
            return LB_ERR;
        const int index = static_cast<int>(wParam);
        if ((Style() & LBS_OWNERDRAWVARIABLE) && IsValid(index)) {
            // Only a variable-height list can change one item; otherwise the common height and the
            // stored heights change together so that they agree.
            m_items[static_cast<std::size_t>(index)].height = height;
        } else {
            m_itemHeight = height;
            for (Item& item : m_items)
                item.height = height;
        }
        UpdateScrollBar();
        Invalidate();
        return LB_OKAY;
    }
    case LB_SETCARETINDEX:
        if (!IsValid(static_cast<int>(wParam)))
            return LB_ERR;
        m_caret = static_cast<int>(wParam);
        EnsureVisible(m_caret);
        Invalidate();
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return m_caret;
    case LB_SETANCHORINDEX:
        if (!IsValid(static_cast<int>(wParam)))
            return LB_ERR;
        m_anchor = static_cast<int>(wParam);
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int index = ItemAt(CPoint(lParam), &outside);
        // The index goes in the low word and the outside mark in the high word. The -1 of an empty
        // list becomes 0.
        return MAKELRESULT(static_cast<WORD>(std::max(0, index)), outside ? 1 : 0);
    }
    case WM_SETFOCUS:
        Invalidate();
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Invalidate();
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Taking the focus first means the owner hears LBN_SETFOCUS before any LBN_SELCHANGE from
        // this click.
        SetFocus(Window());
        bool outside = false;
        const int index = ItemAt(CPoint(lParam), &outside);
        if (index >= 0 && !outside)
            UserSelect(index, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
        if (message == WM_LBUTTONDBLCLK) {
            // A double click ends here without capture, so no drag selection starts from it.
            Notify(LBN_DBLCLK);
            return 0;
        }
        SetCapture(Window());
        m_tracking = true;
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking && !(Style() & LBS_MULTIPLESEL)) {
            const CPoint point(lParam);
            const CRect client = Client();
            int index = ItemAt(point);
            if (point.y >= client.bottom)
                index = std::min(Count() - 1, m_top + VisibleCount());
            // Skipping the caret item avoids selecting again for each small movement. Passing
            // `shift` for an extended list stretches the range from the anchor set by the click.
            if (index >= 0 && index != m_caret)
                UserSelect(index, (Style() & LBS_EXTENDEDSEL) != 0, false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture can be lost without a button release, for instance to another window, and
        // the drag has to end then too.
        m_tracking = false;
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // A positive delta turns away from the user and scrolls up: one notch of 120 lowers the
        // top index by three items.
        SetTop(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case WM_VSCROLL:
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            SetTop(m_top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(m_top + 1);
            break;
        case SB_PAGEUP:
            SetTop(m_top - VisibleCount());
            break;
        case SB_PAGEDOWN:
            SetTop(m_top + VisibleCount());
            break;
        case SB_TOP:
            SetTop(0);
            break;
        case SB_BOTTOM:
            SetTop(Count() - VisibleCount());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The position is fetched from the bar because the scroll message carries only 16 bits
            // of it. Since the bar counts in items, it serves directly as the top index.
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(Window(), SB_VERT, &info);
            SetTop(info.nTrackPos);
            break;
        }
        default:
            break;
        }
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ListBox::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    const HBRUSH brush = ControlColor(WM_CTLCOLORLISTBOX, dc, COLOR_WINDOW);
    FillRect(dc, &client, brush);
    // Read after ControlColor, since the owner may set the text colour while answering that
    // message. It is kept because selected items change the colour in the DC and the next plain
    // item needs it back.
    const COLORREF text = IsEnabled() ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const bool focused = HasFocus();
    for (int i = m_top; i < Count(); ++i) {
        const CRect rect = ItemRect(i);
        // Items are laid out downwards, so the first one starting below the client area ends the
        // painting. An item that is only partly visible is still drawn.
        if (rect.top >= client.bottom)
            break;
        const Item& item = m_items[static_cast<std::size_t>(i)];
        if (IsOwnerDrawn()) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = static_cast<UINT>(Id());
            draw.itemID = static_cast<UINT>(i);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = (item.selected ? ODS_SELECTED : 0) |
                             (focused && i == m_caret ? ODS_FOCUS : 0) |
                             (IsEnabled() ? 0 : ODS_DISABLED);
            draw.hwndItem = Window();
            draw.hDC = dc;
            draw.rcItem = rect;
            draw.itemData = item.data;
            if (HWND target = NotifyTarget())
                SendMessageW(target, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
            // The owner paints the whole item, selection and focus mark included, from itemState;
            // none of the drawing below is added to it.
            continue;
        }
        if (item.selected) {
            FillColor(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, text);
        }
        CRect textRect = rect;
        textRect.left += kTextIndent;
        SetBkMode(dc, TRANSPARENT);
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                            ((Style() & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0);
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &textRect, format);
        if (focused && i == m_caret)
            DrawFocus(dc, rect);
    }
}

} // namespace platform::controls
