/*
 * Runs a combo box as a frame around a list window, which holds the items and the selection, and
 * an optional edit control. CB_ messages for the items are passed on as LB_ messages through
 * ToList, and the field shows the text of the list's selection. DropDown opens the popup list and
 * CloseList hides it; meanwhile m_savedSelection holds the choice that counts, so that cancelling
 * can bring it back. Keys reach OnKey from EditProc when the edit control has the focus and from
 * OnMessage otherwise. Create must have set the item height and made the windows before the other
 * parts can work.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/ComboList.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/NonClient.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int kEditId = 1001;
constexpr int kListId = 1000;
// The field is as high as an item plus its frame and padding.
constexpr int kFieldPadding = 8;

} // namespace

ComboBox::ComboBox(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

// ---- Parts

LRESULT ComboBox::ToList(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Without a list the answer is CB_ERR, which is -1, so Selection then reports that nothing is
    // selected.
    return m_list ? SendMessageW(m_list, message, wParam, lParam) : CB_ERR;
}

int ComboBox::Count() const {
    return static_cast<int>(ToList(LB_GETCOUNT, 0, 0));
}

int ComboBox::Selection() const {
    return static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
}

std::wstring ComboBox::ItemText(int index) const {
    // An index without an item, such as -1, gives a negative length and so an empty text.
    const LRESULT length = ToList(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    // One character more than the text, because LB_GETTEXT also writes a terminating null; the
    // resize below removes it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ToList(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// OnFocus uses this to tell a move between the combo box's own windows from really losing the
// focus.
bool ComboBox::Owns(HWND hwnd) const {
    return hwnd && (hwnd == Window() || hwnd == m_edit || hwnd == m_list);
}

int ComboBox::FieldHeight() const {
    return m_itemHeight + kFieldPadding;
}

CRect ComboBox::ButtonRect() const {
    if (IsSimple())
        return {};
    const CRect client = Client();
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // Lies inside the two-pixel frame, and its height comes from the field, not the client area.
    // With a client width of 100, a scroll bar width of 17 and a field height of 24 it is 81,2 to
    // 98,22.
    return CRect(client.right - 2 - width, 2, client.right - 2, FieldHeight() - 2);
}

CRect ComboBox::FieldRect() const {
    // Reaches from the frame to the drop-down button, or across the whole width in a simple combo
    // box, which has no button.
    CRect field(2, 2, IsSimple() ? Client().right - 2 : ButtonRect().left, FieldHeight() - 2);
    field.DeflateRect(1, 1);
    return field;
}

void ComboBox::Create(const CREATESTRUCTW& create) {
    // Comes first, because FieldHeight is computed from it, and both the resize and Layout below
    // need that height.
    m_itemHeight = LineHeight();
    // The height given at creation covers the field and the open list together.
    m_droppedHeight = create.cy;
    const DWORD style = static_cast<DWORD>(create.style);
    if (HasEdit()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT | ES_NOHIDESEL;
        if (style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE)
            editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE)
            editStyle |= ES_LOWERCASE;
        m_edit = CreateWindowExW(0, WC_EDITW, L"", editStyle, 0, 0, 0, 0, Window(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                                 create.hInstance, nullptr);
        // Puts EditProc in front of the edit control's own procedure, which is kept because
        // EditProc passes on to it whatever it doesn't handle itself.
        m_editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    }
    DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (style & WS_VSCROLL);
    if (style & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    // The combo box sizes its list itself.
    listStyle |= LBS_NOINTEGRALHEIGHT;
    if (IsSimple()) {
        // A simple combo box shows its list all the time, as a child below the field.
        m_list = CreateWindowExW(0, WC_COMBOLBOXW, L"",
                                 listStyle | WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0,
                                 Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                 create.hInstance, Window());
    } else {
        // A popup, because the open list reaches beyond the combo box's own area. It is created
        // without WS_VISIBLE and stays hidden until DropDown.
        m_list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOXW, L"",
                                 listStyle | WS_POPUP | WS_BORDER, 0, 0, 0, 0, Window(), nullptr,
                                 create.hInstance, Window());
        platform::user::SetWindowType(m_list, platform::backend::WindowType::Combo);
        // Shrinks the window to its field. The new height equals FieldHeight, so the
        // WM_WINDOWPOSCHANGING handler leaves m_droppedHeight as it was set above.
        SetWindowPos(Window(), nullptr, 0, 0, create.cx, FieldHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout();
}

// Places the edit control inside the frame and, in a simple combo box, gives the list the rest of
// the height. A popup list is not touched here; DropDown places it each time it opens.
void ComboBox::Layout() {
    const CRect client = Client();
    if (m_edit) {
        if (IsSimple())
            MoveWindow(m_edit, 3, 3, client.Width() - 6, FieldHeight() - 6, TRUE);
        else
            MoveWindow(m_edit, 3, 3, std::max(0, ButtonRect().left - 3), FieldHeight() - 6, TRUE);
    }
    if (IsSimple() && m_list)
        MoveWindow(m_list, 0, FieldHeight(), client.Width(),
                   std::max(0, client.Height() - FieldHeight()), TRUE);
}

// ---- Selection

void ComboBox::SetEditText(const std::wstring& text) {
    // The edit control sends EN_UPDATE and EN_CHANGE while its text is being set. The flag makes
    // the WM_COMMAND handler ignore them, so the parent gets edit notifications only for changes
    // that don't come from here.
    m_settingText = true;
    SetWindowTextW(m_edit, text.c_str());
    m_settingText = false;
}

void ComboBox::ShowSelectionText() {
    if (m_edit) {
        // With nothing selected the edit control is emptied; otherwise it gets the item's text,
        // all of it selected so that typing replaces it.
        const int index = Selection();
        SetEditText(index >= 0 ? ItemText(index) : std::wstring());
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
    }
    Invalidate();
}

// Sends no notification, since programs get here through CB_SETCURSEL too. The callers that act
// for the user send CBN_SELCHANGE themselves; an index of -1 clears the selection.
void ComboBox::SetSelection(int index) {
    ToList(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowSelectionText();
}

void ComboBox::KeySelect(int index) {
    if (Count() == 0)
        return;
    // Callers may pass an index beyond either end: in a list of 5, Down on item 4 asks for 5 and
    // gets 4, which changes nothing. The empty list is turned away above, because clamp needs an
    // upper bound that is not below the lower one.
    index = std::clamp(index, 0, Count() - 1);
    // While the list is open its highlight can differ from the saved selection, for instance after
    // typing in the field. The key is ignored only when both are already at the index.
    const int previous = m_dropped ? m_savedSelection : Selection();
    if (index == previous && Selection() == index)
        return;
    SetSelection(index);
    if (m_dropped) {
        // A selection made by key counts at once even while the list is open, so a later Escape
        // returns to this item and not to the one at opening. It is set before CBN_SELCHANGE
        // because CB_GETCURSEL answers from it.
        m_savedSelection = index;
        if (auto* list = dynamic_cast<ComboList*>(Control::From(m_list)))
            list->ScrollTo(index);
    }
    Command(CBN_SELCHANGE);
}

// For the simple combo box, whose list has already moved its selection when its notification
// arrives; only the field and the parent have to follow.
void ComboBox::ListSelectionChanged() {
    ShowSelectionText();
    Command(CBN_SELCHANGE);
}

// ---- The list

void ComboBox::DropDown(bool byPress) {
    if (m_dropped || IsSimple() || !m_list)
        return;
    const HWND self = Window();
    // Sent before the list is searched and measured, so a parent can fill it at this moment. The
    // handler may also destroy the combo box, hence the IsWindow test on the local copy of the
    // handle.
    Command(CBN_DROPDOWN);
    if (!IsWindow(self))
        return;
    // With an edit control the typed text decides what is selected on opening. If no item matches
    // it exactly, the match is -1 and the selection is cleared.
    if (m_edit) {
        const int length = GetWindowTextLengthW(m_edit);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(m_edit, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        const LRESULT match = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str()));
        ToList(LB_SETCURSEL, static_cast<WPARAM>(match), 0);
    }
    // What cancelling goes back to, and what CB_GETCURSEL reports while the list is open.
    m_savedSelection = Selection();

    CRect screen;
    GetWindowRect(self, &screen);
    const int width = std::max<int>(screen.Width(), m_droppedWidth);
    // An empty list still opens with one row, and the clamp below keeps a valid range.
    const int items = std::max(1, Count());
    const int border = 2;
    // Whole items only, all of them when they fit.
    const int rows =
        std::clamp((m_droppedHeight - FieldHeight() - border) / m_itemHeight, 1, items);
    // With a dropped height of 200, a field of 24 and items of 16 there is room for (200 - 24 - 2)
    // / 16 = 10 rows. Twenty items then give a list 162 high, while three items give 50.
    const int height = rows * m_itemHeight + border;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(self, MONITOR_DEFAULTTONEAREST), &monitor);
    // The list opens below the field. It goes above only when it would pass the bottom of the work
    // area and fits above.
    int top = screen.bottom;
    if (top + height > monitor.rcWork.bottom && screen.top - height >= monitor.rcWork.top)
        top = screen.top - height;
    // Shown without being activated, so the focus and the keys stay with the combo box.
    SetWindowPos(m_list, HWND_TOPMOST, screen.left, top, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    auto* list = dynamic_cast<ComboList*>(Control::From(m_list));
    if (list)
        list->ScrollTo(m_savedSelection);
    m_dropped = true;
    // Only a mouse press makes the button look pushed; opening by key or message does not.
    m_buttonPushed = byPress;
    // With the capture the list also gets mouse messages from outside its window, which it needs
    // to notice a click elsewhere.
    SetCapture(m_list);
    Invalidate();
}

// `picked` says that the list's selection may stand. Otherwise the saved one is restored and
// CBN_SELENDCANCEL sent; CBN_CLOSEUP follows in both cases.
void ComboBox::CloseList(bool picked) {
    if (!m_dropped)
        return;
    // Cleared before anything is sent or released, so a call that comes back here in the meantime
    // returns at the test above.
    m_dropped = false;
    m_buttonPushed = false;
    if (!picked) {
        ToList(LB_SETCURSEL, static_cast<WPARAM>(m_savedSelection), 0);
        Command(CBN_SELENDCANCEL);
    }
    // The capture is released only if the list still has it, so that one taken by another window
    // is left alone.
    if (GetCapture() == m_list)
        ReleaseCapture();
    ShowWindow(m_list, SW_HIDE);
    Invalidate();
    Command(CBN_CLOSEUP);
}

void ComboBox::Pick(int index) {
    // The saved selection is what to compare with, because the list's own selection may already be
    // on the picked item.
    const int previous = m_savedSelection;
    SetSelection(index);
    // Updated before the notifications, since the list still counts as open and CB_GETCURSEL
    // answers from this value. The parent sees CBN_SELCHANGE if the item is new, then
    // CBN_SELENDOK, then CBN_CLOSEUP.
    m_savedSelection = index;
    if (index != previous)
        Command(CBN_SELCHANGE);
    Command(CBN_SELENDOK);
    CloseList(true);
}

// ---- Input

bool ComboBox::OnKey(UINT vk, bool alt) {
    // F4 alone, or Alt with Up or Down, opens and closes the list. The function returns true when
    // it used the key; on false the caller passes the key on, to the edit control or the default
    // handling.
    const bool toggle = (vk == VK_F4 && !alt) || (alt && (vk == VK_UP || vk == VK_DOWN));
    if (toggle) {
        if (IsSimple())
            return false;
        if (m_dropped)
            Pick(std::max(Selection(), m_savedSelection));
        else
            DropDown(false);
        return true;
    }
    if (m_dropped && vk == VK_RETURN) {
        const int highlighted = Selection();
        // Enter without a highlighted item closes the list and leaves the selection empty, with
        // neither CBN_SELENDOK nor CBN_SELENDCANCEL.
        if (highlighted >= 0)
            Pick(highlighted);
        else
            CloseList(true);
        return true;
    }
    if (m_dropped && vk == VK_ESCAPE) {
        CloseList(false);
        return true;
    }
    const int current = Selection();
    // One row less than fits, so that a row of the old page stays in view: (200 - 24) / 16 - 1 =
    // 10. It is at least 1, so a page key still moves in a very low list.
    const int page = std::max(1, (m_droppedHeight - FieldHeight()) / std::max(1, m_itemHeight) - 1);
    // In a field that edits text, Home, End and the page keys belong to the text until the
    // list is open.
    const bool listKeys = !HasEdit() || m_dropped;
    switch (vk) {
    case VK_UP:
        // With nothing selected, Up and Down both start at the first item. KeySelect keeps the
        // results of all these cases within the list.
        KeySelect(current < 0 ? 0 : current - 1);
        return true;
    case VK_DOWN:
        KeySelect(current < 0 ? 0 : current + 1);
        return true;
    case VK_PRIOR:
        if (!listKeys)
            return false;
        KeySelect(current - page);
        return true;
    case VK_NEXT:
        if (!listKeys)
            return false;
        KeySelect(current < 0 ? page : current + page);
        return true;
    case VK_HOME:
        if (!listKeys)
            return false;
        KeySelect(0);
        return true;
    case VK_END:
        if (!listKeys)
            return false;
        KeySelect(Count() - 1);
        return true;
    default:
        return false;
    }
}

void ComboBox::OnFocus(bool gained, HWND other) {
    if (gained) {
        // m_focused stands for the combo box and its parts together. It makes sure that
        // CBN_SETFOCUS is sent once, even though the focus goes on from the combo box to its edit
        // control.
        if (!m_focused) {
            m_focused = true;
            Invalidate();
            Command(CBN_SETFOCUS);
        }
        return;
    }
    if (Owns(other))
        return;
    // Closed as a cancel, and before CBN_KILLFOCUS, so the parent hears of the lost focus when the
    // saved selection is back in place.
    if (m_dropped)
        CloseList(false);
    if (m_focused) {
        m_focused = false;
        Invalidate();
        Command(CBN_KILLFOCUS);
    }
}

LRESULT ComboBox::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The combo box is found again from the parent window for each message, since a window
    // procedure has no object of its own. Without one the message gets the default handling.
    auto* combo = dynamic_cast<ComboBox*>(Control::From(GetParent(hwnd)));
    if (!combo || !combo->m_editProc)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC edit = combo->m_editProc;
    switch (message) {
    case WM_KEYDOWN:
        if (combo->OnKey(static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        // Only the two arrows are offered to OnKey here, so Alt+F4 keeps its system meaning.
        if ((wParam == VK_UP || wParam == VK_DOWN) && combo->OnKey(static_cast<UINT>(wParam), true))
            return 0;
        break;
    case WM_GETDLGCODE:
        // While the list is open the dialog manager must leave Enter and Escape to it instead of
        // pressing the dialog's default or Cancel button.
        return CallWindowProcW(edit, hwnd, message, wParam, lParam) |
               (combo->IsDropped() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The edit control finishes its own focus change first; the parent's handlers for
        // CBN_SETFOCUS and CBN_KILLFOCUS run after that.
        const LRESULT result = CallWindowProcW(edit, hwnd, message, wParam, lParam);
        combo->OnFocus(message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(edit, hwnd, message, wParam, lParam);
}

LRESULT ComboBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Create(*reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    case WM_DESTROY:
        // The list of a simple combo box is a child window and is destroyed along with it; the
        // popup list is destroyed here.
        if (m_list && !IsSimple())
            DestroyWindow(m_list);
        // From now on ToList answers CB_ERR instead of sending to a window that is gone.
        m_list = nullptr;
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_NCCALCSIZE: {
        // WS_VSCROLL and WS_HSCROLL of a combo box are for its list, not for itself.
        const DWORD style = Style() & ~(WS_VSCROLL | WS_HSCROLL);
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the new
        // window rectangle; otherwise it points to a single RECT. In both cases the client area is
        // written over it.
        RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                            : reinterpret_cast<RECT*>(lParam);
        if (rect)
            *rect = user::nonclient::ClientFromWindow(style, ExStyle(), *rect);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        // The height of a drop-down combo box is its field's; what it is given is the height
        // of field and open list together.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // A request for 200 with a field of 24 stores 200 as the dropped height and makes the
        // window 24 high. A request for exactly the field height is the combo box resizing itself
        // and stores nothing.
        if (!IsSimple() && !(pos->flags & SWP_NOSIZE) && pos->cy != FieldHeight()) {
            m_droppedHeight = pos->cy;
            pos->cy = FieldHeight();
        }
        return Default(message, wParam, lParam);
    }
    case WM_SETFONT: {
        Control::OnMessage(message, wParam, lParam);
        if (m_edit)
            SendMessageW(m_edit, WM_SETFONT, wParam, lParam);
        if (m_list)
            SendMessageW(m_list, WM_SETFONT, wParam, lParam);
        // Measured after the base class has handled the new font. It replaces a field height set
        // earlier with CB_SETITEMHEIGHT.
        m_itemHeight = LineHeight();
        if (!IsSimple()) {
            CRect rect;
            GetWindowRect(Window(), &rect);
            // Held over the resize, so that a new font changes the field but not the height
            // reserved for field and list.
            const int dropped = m_droppedHeight;
            SetWindowPos(Window(), nullptr, 0, 0, rect.Width(), FieldHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_droppedHeight = dropped;
        }
        Layout();
        return 0;
    }
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, wParam != 0);
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        OnFocus(true, reinterpret_cast<HWND>(wParam));
        // The edit control does the typing, so it gets the focus. The WM_KILLFOCUS this causes
        // names the edit control as the new owner, and OnFocus ignores it.
        if (m_edit)
            SetFocus(m_edit);
        return 0;
    case WM_KILLFOCUS:
        OnFocus(false, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (IsSimple())
            return 0;
        // Without an edit control a press anywhere on the field opens the list; with one only the
        // button does, as the text needs the mouse for itself.
        if (!HasEdit() || ButtonRect().PtInRect(CPoint(lParam))) {
            SetFocus(m_edit ? m_edit : Window());
            DropDown(true);
        }
        return 0;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), false))
            return 0;
        return Default(message, wParam, lParam);
    case WM_SYSKEYDOWN:
        if ((wParam == VK_UP || wParam == VK_DOWN) && OnKey(static_cast<UINT>(wParam), true))
            return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        // Control characters such as Tab or Enter are left out. The search begins after the
        // current item and wraps around, so pressing the same letter repeatedly goes through the
        // items that start with it.
        if (!HasEdit() && wParam >= L' ') {
            const wchar_t prefix[2] = {static_cast<wchar_t>(wParam), 0};
            const LRESULT found = ToList(LB_FINDSTRING, static_cast<WPARAM>(Selection()),
                                         reinterpret_cast<LPARAM>(prefix));
            if (found >= 0)
                KeySelect(static_cast<int>(found));
        }
        return 0;
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        const WORD code = HIWORD(wParam);
        if (from == m_edit && !m_settingText) {
            if (code == EN_UPDATE) {
                Command(CBN_EDITUPDATE);
            } else if (code == EN_CHANGE) {
                // Typing while the list is open highlights the first item that begins with the
                // text. Only the list changes: writing the item into the field would disturb the
                // typing.
                if (m_dropped) {
                    const int length = GetWindowTextLengthW(m_edit);
                    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
                    GetWindowTextW(m_edit, text.data(), length + 1);
                    const LRESULT match = ToList(LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(text.c_str()));
                    if (auto* list = dynamic_cast<ComboList*>(Control::From(m_list)))
                        list->Highlight(static_cast<int>(match));
                }
                Command(CBN_EDITCHANGE);
            }
        } else if (from == m_list && IsSimple()) {
            // The popup list's notifications are not handled here, only those of a simple combo
            // box's list.
            if (code == LBN_SELCHANGE)
                ListSelectionChanged();
            else if (code == LBN_DBLCLK)
                Command(CBN_DBLCLK);
        }
        return 0;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: {
        // The list's owner-drawn items belong to the combo box's parent.
        if (message == WM_DRAWITEM) {
            // Rewritten in place, so the parent sees the combo box as the sender and never needs
            // to know of the inner list.
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            item->CtlType = ODT_COMBOBOX;
            item->CtlID = static_cast<UINT>(Id());
            item->hwndItem = Window();
        } else if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->CtlType = ODT_COMBOBOX;
            item->CtlID = static_cast<UINT>(Id());
        } else {
            auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
            item->CtlType = ODT_COMBOBOX;
            item->CtlID = static_cast<UINT>(Id());
            item->hwndItem = Window();
        }
        HWND target = NotifyTarget();
        // The same structure is passed on, so a height that the parent fills in for WM_MEASUREITEM
        // gets back to the list.
        return target ? SendMessageW(target, message, static_cast<WPARAM>(Id()), lParam) : 0;
    }
    case WM_SETTEXT:
        if (m_edit) {
            SetEditText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
            return TRUE;
        } else {
            // Without an edit control the text can only be that of an item: the exact match is
            // selected, and with no match nothing changes.
            const LRESULT found = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            if (found < 0)
                return CB_ERR;
            SetSelection(static_cast<int>(found));
            return TRUE;
        }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (m_edit)
            return SendMessageW(m_edit, message, wParam, lParam);
        const int index = Selection();
        const std::wstring text = index >= 0 ? ItemText(index) : std::wstring();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // Leaves room for the null: \"Letter\" with a buffer of 4 copies \"Let\" and returns 3.
        const std::size_t count = std::min(text.size(), static_cast<std::size_t>(wParam) - 1);
        std::copy_n(text.data(), count, buffer);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case CB_ADDSTRING:
        // The item messages below can be passed on unchanged, because both families use the same
        // parameters and the same negative error values.
        return ToList(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return ToList(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
        return ToList(LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT:
        return ToList(LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT:
        return ToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return ToList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return ToList(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return ToList(LB_SETITEMDATA, wParam, lParam);
    case CB_RESETCONTENT:
        ToList(LB_RESETCONTENT, 0, 0);
        // The old index would point at an item that no longer exists.
        m_savedSelection = -1;
        if (m_edit)
            SetEditText(L"");
        Invalidate();
        return CB_OKAY;
    case CB_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // An index outside the list, including the usual -1, clears the selection and returns
        // CB_ERR. The parent gets no notification in any case.
        const bool valid = index >= 0 && index < Count();
        SetSelection(valid ? index : -1);
        m_savedSelection = Selection();
        return valid ? index : CB_ERR;
    }
    case CB_GETCURSEL:
        // While the list is open its own selection is only the highlight; the saved one is the
        // answer.
        return m_dropped ? m_savedSelection : Selection();
    case CB_SELECTSTRING: {
        const LRESULT found = ToList(LB_FINDSTRING, wParam, lParam);
        if (found >= 0) {
            SetSelection(static_cast<int>(found));
            m_savedSelection = static_cast<int>(found);
        }
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown(false);
        else
            CloseList(true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        CRect rect;
        GetWindowRect(Window(), &rect);
        rect.bottom = rect.top + std::max(m_droppedHeight, FieldHeight());
        *reinterpret_cast<RECT*>(lParam) = rect;
        return CB_OKAY;
    }
    case CB_SETDROPPEDWIDTH:
        // Falls through to return the width that results, which is never less than that of the
        // combo box: 50 on a combo box 120 wide gives 120.
        m_droppedWidth = static_cast<int>(wParam);
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        CRect rect;
        GetWindowRect(Window(), &rect);
        return std::max<LRESULT>(m_droppedWidth, rect.Width());
    }
    case CB_GETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        return SendMessageW(m_edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        // The start is in the low word and the end in the high word. Going through SHORT keeps the
        // sign, so 0xFFFF arrives as -1, and start 0 with end -1 selects the whole text.
        SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                     static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_LIMITTEXT:
        if (!m_edit)
            return CB_ERR;
        SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETITEMHEIGHT:
        // An index of -1 means the field and not an item of the list.
        if (static_cast<int>(wParam) == -1)
            return m_itemHeight + 2;
        return ToList(LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) {
            const int dropped = m_droppedHeight;
            // Takes off the 2 that CB_GETITEMHEIGHT adds, so 22 is stored as 20 and read back as
            // 22. The minimum of 1 matters because DropDown divides by this height.
            m_itemHeight = std::max(1, static_cast<int>(LOWORD(lParam)) - 2);
            if (!IsSimple()) {
                CRect rect;
                GetWindowRect(Window(), &rect);
                SetWindowPos(Window(), nullptr, 0, 0, rect.Width(), FieldHeight(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                m_droppedHeight = dropped;
            }
            Layout();
            Invalidate();
            return CB_OKAY;
        }
        return ToList(LB_SETITEMHEIGHT, wParam, lParam);
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ComboBox::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    const bool enabled = IsEnabled();
    const HBRUSH brush = enabled ? ControlColor(WM_CTLCOLOREDIT, dc, COLOR_WINDOW)
                                 : ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    // Only the field is painted; in a simple combo box the list window covers the part below.
    CRect frame(0, 0, client.right, std::min<LONG>(client.bottom, FieldHeight()));
    FillRect(dc, &frame, brush);
    RECT edge = frame;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    if (!IsSimple()) {
        RECT button = ButtonRect();
        DrawFrameControl(dc, &button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX |
                             (m_buttonPushed && m_dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
    }
    // The edit control paints the text itself.
    if (HasEdit())
        return;
    const CRect field = FieldRect();
    const int index = Selection();
    if (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = static_cast<UINT>(Id());
        // With nothing selected this is -1 as an unsigned number, and itemData is 0, so the parent
        // can tell an empty field from an item.
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_COMBOBOXEDIT |
                         (m_focused && !m_dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                         (enabled ? 0 : ODS_DISABLED);
        draw.hwndItem = Window();
        draw.hDC = dc;
        draw.rcItem = field;
        draw.itemData =
            index >= 0
                ? static_cast<ULONG_PTR>(ToList(LB_GETITEMDATA, static_cast<WPARAM>(index), 0))
                : 0;
        if (HWND target = NotifyTarget())
            SendMessageW(target, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // The field is highlighted only while the list is closed; once it is open, the highlight is in
    // the list.
    const bool highlighted = m_focused && !m_dropped && enabled;
    if (highlighted) {
        FillColor(dc, field, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (index >= 0) {
        const std::wstring text = ItemText(index);
        CRect textRect = field;
        textRect.left += 2;
        // Keeps the highlight or background brush visible behind the letters. DT_NOPREFIX below
        // shows an ampersand in an item as it is instead of underlining the next letter.
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (highlighted)
        DrawFocus(dc, field);
}

} // namespace platform::controls
