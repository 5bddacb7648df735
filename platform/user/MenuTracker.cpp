/*
 * Runs a popup menu from its opening to the chosen command while the caller waits. Run places the
 * first level, captures the mouse and turns its own message loop, which hands input to OnMouse and
 * OnKey. These change the stack m_levels through Select, OpenSelected, Choose and CloseFrom; its
 * last entry is the deepest open submenu. The loop ends once m_done is set, the capture moves
 * elsewhere, the owner is gone or the program quits. Messages sent to the owner can run code that
 * cancels the menu or closes levels, so state is checked again after several of them.
 */
#include "platform/user/MenuTracker.h"

#include "platform/base/UpperCase.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"

#include <algorithm>

namespace platform::user {

namespace {

// The innermost live tracker, null when no menu is up. Together with m_outer it forms a stack of
// nested menus.
MenuTracker*& Running() {
    static MenuTracker* running = nullptr;
    return running;
}

constexpr UINT_PTR kOpenTimer = 1;

// The 400 ms stay in place if the setting cannot be read, and a setting of 0 becomes 1.
UINT ShowDelay() {
    DWORD delay = 400;
    SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    return std::max<UINT>(delay, 1);
}

// The nearest monitor is asked for, so a point off every screen still gets a usable area.
CRect WorkAreaAt(POINT point) {
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    return CRect(monitor.rcWork);
}

// Covers the client and the non-client range, since the loop handles both itself instead of
// dispatching them.
bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Double clicks are listed because the second press of a quick pair arrives as one, not as another
// button-down.
bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN ||
           message == WM_NCMBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
           message == WM_RBUTTONDBLCLK;
}

// Null for an unknown menu or an index out of range, including the -1 that stands for no
// selection. The pointer leads into the menu's own item vector, so do not keep it while items may
// be added or removed.
const MenuItem* ItemOf(HMENU handle, int index) {
    const Menu* menu = MenuTable::Get().Find(handle);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<std::size_t>(index)];
}

bool IsSystemMenu(HMENU menu) {
    return MenuTable::Get().SystemMenuOwner(menu) != nullptr;
}

// Keeps a rectangle on the work area: past the right or bottom edge it goes to the other side
// of `anchor` (the point or item it opens from); past the left or top it is pushed back in.
CRect KeepOnScreen(CRect place, const CRect& work, int flipLeft, int flipTop) {
    // With a work area ending at 1000, a menu 200 wide opened at 900 would reach 1100; Run passes
    // 900 - 200 as flipLeft, so it moves to 700 and ends at the point.
    if (place.right > work.right)
        place += CPoint(flipLeft - place.left, 0);
    if (place.bottom > work.bottom)
        place += CPoint(0, flipTop - place.top);
    // Still past the edge after the flip: it is pushed back until it just touches the edge.
    if (place.right > work.right)
        place += CPoint(work.right - place.right, 0);
    if (place.bottom > work.bottom)
        place += CPoint(0, work.bottom - place.bottom);
    // Left and top are corrected last, so a menu larger than the work area shows its top left
    // corner.
    if (place.left < work.left)
        place += CPoint(work.left - place.left, 0);
    if (place.top < work.top)
        place += CPoint(0, work.top - place.top);
    return place;
}

} // namespace

// m_outer takes the running tracker before the body replaces it. Trackers must therefore be
// destroyed in the reverse order of their creation.
MenuTracker::MenuTracker(HMENU menu, UINT flags, HWND owner)
    : m_menu(menu), m_flags(flags), m_owner(owner), m_outer(Running()) {
    Running() = this;
}

// After Run the levels are already closed and CloseFrom does nothing. Giving the capture back
// matters to the outer loop, which ends when its first window no longer has it.
MenuTracker::~MenuTracker() {
    CloseFrom(0);
    Running() = m_outer;
    // A menu opened from inside another gives the mouse back to it.
    if (m_outer && !m_outer->m_levels.empty() && IsWindow(m_outer->m_levels.front()->window))
        SetCapture(m_outer->m_levels.front()->window);
}

MenuTracker* MenuTracker::Current() {
    return Running();
}

// Only records the outcome; the windows stay until the loop ends and Finish closes them.
void MenuTracker::Cancel() {
    m_done = true;
    m_result = 0;
    // Wakes the loop should it be waiting.
    PostMessageW(nullptr, WM_NULL, 0, 0);
}

// Layout rectangles count from the level's own corner, so the screen position is added. When no
// open level shows the item, the answer is false and `rect` is left as it was.
bool MenuTracker::ItemRect(HMENU menu, int item, RECT* rect) const {
    for (const auto& level : m_levels) {
        if (level->menu != menu || item < 0 ||
            static_cast<std::size_t>(item) >= level->layout.items.size())
            continue;
        *rect = level->layout.items[static_cast<std::size_t>(item)] + level->screen.TopLeft();
        return true;
    }
    return false;
}

UINT MenuTracker::Run(POINT at, const RECT* exclude) {
    // The owner is told before anything is measured, because it may add, remove or disable items
    // in answer to WM_INITMENUPOPUP.
    if (Notifies()) {
        SendMessageW(m_owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(m_owner, WM_INITMENU, reinterpret_cast<WPARAM>(m_menu), 0);
        SendMessageW(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_menu),
                     MAKELPARAM(0, IsSystemMenu(m_menu)));
    }
    // Checked after those messages, as their handlers may have destroyed the owner or the menu, or
    // emptied it.
    if (IsWindow(m_owner) && IsMenu(m_menu) && GetMenuItemCount(m_menu) > 0) {
        const CSize size = MenuLayout::Measure(m_menu).size;
        CPoint position(at);
        // For a menu 200 wide at x = 500, centering starts it at 400 and right alignment at 300.
        // Centering wins when both flags are set.
        if (m_flags & TPM_CENTERALIGN)
            position.x -= size.cx / 2;
        else if (m_flags & TPM_RIGHTALIGN)
            position.x -= size.cx;
        if (m_flags & TPM_VCENTERALIGN)
            position.y -= size.cy / 2;
        else if (m_flags & TPM_BOTTOMALIGN)
            position.y -= size.cy;
        const CRect work = WorkAreaAt(at);
        CRect place = KeepOnScreen(CRect(position, size), work, at.x - size.cx, at.y - size.cy);
        if (exclude && CRect().IntersectRect(place, exclude)) {
            // Beside the area to keep clear: below or above it for a vertical menu, right or
            // left of it otherwise.
            const CRect clear(*exclude);
            // With the clear area from 670 to 700, a menu 100 high and a work area ending at 700,
            // 700 + 100 does not fit below, so the menu opens at 670 - 100 = 570.
            if (m_flags & TPM_VERTICAL) {
                const int below = clear.bottom;
                place += CPoint(0, (below + size.cy <= work.bottom ? below : clear.top - size.cy) -
                                       place.top);
            } else {
                const int right = clear.right;
                place += CPoint(
                    (right + size.cx <= work.right ? right : clear.left - size.cx) - place.left, 0);
            }
        }
        if (Open(m_menu, place)) {
            // Dropped beside what it keeps clear: a menu bar's item, a toolbar's button.
            if (exclude)
                SetWindowType(m_levels.front()->window, backend::WindowType::DropdownMenu);
            // The capture brings in mouse input from outside the menu too, which is how a press
            // elsewhere is noticed. The first level keeps it while submenus open and close.
            SetCapture(m_levels.front()->window);
            RunLoop();
        }
    }
    // Runs even when nothing was opened, so that WM_ENTERMENULOOP is paired with WM_EXITMENULOOP
    // as long as the owner lives.
    Finish();
    return m_result;
}

void MenuTracker::RunLoop() {
    MSG msg{};
    while (!m_done) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The program is ending: the menu gives way and leaves the request for its caller.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsWindow(m_owner))
            break;
        // Mouse and key messages are consumed here and reach no window procedure. OnMouse and
        // OnKey index the last level without a check; the test at the end of each turn keeps them
        // from running with no level open.
        if (IsMouseMessage(msg.message)) {
            OnMouse(msg);
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            OnKey(msg);
        } else if (msg.message == WM_TIMER && msg.wParam == kOpenTimer && LevelOf(msg.hwnd) >= 0) {
            // The pointer rested on an item that opens a submenu.
            KillTimer(msg.hwnd, kOpenTimer);
            // OpenSelected works on the deepest level, so whatever lies below the timer's level is
            // closed first.
            CloseFrom(static_cast<std::size_t>(LevelOf(msg.hwnd)) + 1);
            OpenSelected(false);
        } else {
            // The rest still has to be delivered, such as painting and the program's own timers,
            // or other windows would stand still while the menu is up.
            DispatchMessageW(&msg);
        }
        // Another window taking the mouse ends the menu.
        if (!m_done && (m_levels.empty() || GetCapture() != m_levels.front()->window))
            break;
    }
}

void MenuTracker::Finish() {
    CloseFrom(0);
    if (Notifies() && IsWindow(m_owner)) {
        // Flags of 0xFFFF with a null menu are the published sign that the menu has closed.
        SendMessageW(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(m_owner, WM_EXITMENULOOP, TRUE, 0);
    }
}

// Uses only the corner of `place`; the size comes from a fresh measurement. On failure the new
// level is dropped and m_levels stays unchanged.
bool MenuTracker::Open(HMENU menu, const CRect& place) {
    // Allocated on its own so that its address stays the same when m_levels grows; the window
    // keeps that address.
    auto level = std::make_unique<Level>();
    level->menu = menu;
    level->layout = MenuLayout::Measure(menu);
    level->screen = CRect(place.TopLeft(), level->layout.size);
    level->window =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"#32768", L"",
                        WS_POPUP, level->screen.left, level->screen.top, level->screen.Width(),
                        level->screen.Height(), m_owner, nullptr, nullptr, nullptr);
    if (!level->window)
        return false;
    // Stored before the window is shown, because WindowProc paints nothing while this is zero.
    SetWindowLongPtrW(level->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level.get()));
    const HWND window = level->window;
    m_levels.push_back(std::move(level));
    // Shown without activation, so the owner's window stays active while the menu is up.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

// `depth` is the number of levels to keep: with three open, CloseFrom(1) leaves the first. The
// deepest goes first, and each is taken off the stack before its window is destroyed, so messages
// sent meanwhile no longer find it there.
void MenuTracker::CloseFrom(std::size_t depth) {
    while (m_levels.size() > depth) {
        std::unique_ptr<Level> level = std::move(m_levels.back());
        m_levels.pop_back();
        if (IsWindow(level->window)) {
            KillTimer(level->window, kOpenTimer);
            // Cleared first, so a paint during destruction does not use a level about to be freed.
            SetWindowLongPtrW(level->window, GWLP_USERDATA, 0);
            DestroyWindow(level->window);
        }
        if (Notifies() && IsWindow(m_owner))
            SendMessageW(m_owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level->menu), 0);
    }
}

// Answers -1 for a window that is not an open level; the loop uses this to tell its own timers
// from others with the same id.
int MenuTracker::LevelOf(HWND window) const {
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i]->window == window)
            return static_cast<int>(i);
    }
    return -1;
}

// Goes from the deepest level up because a submenu overlaps its parent's frame, and the one on top
// must win.
int MenuTracker::LevelAt(POINT screen) const {
    for (std::size_t i = m_levels.size(); i-- > 0;) {
        if (m_levels[i]->screen.PtInRect(screen))
            return static_cast<int>(i);
    }
    return -1;
}

// Makes `item` the selection of a level, -1 for none, and closes the submenus below it.
void MenuTracker::Select(std::size_t depth, int item, bool byMouse) {
    Level& level = *m_levels[depth];
    // Moving the mouse within one item ends here, so it neither restarts the hover timer nor
    // closes the submenu that item has opened.
    if (level.selected == item)
        return;
    CloseFrom(depth + 1);
    level.selected = item;
    KillTimer(level.window, kOpenTimer);
    InvalidateRect(level.window, nullptr, TRUE);
    const MenuItem* selected = ItemOf(level.menu, item);
    // Clearing the selection sends the owner nothing.
    if (!selected)
        return;
    if (Notifies()) {
        UINT flags = selected->state | selected->type | MF_HILITE;
        if (selected->subMenu)
            flags |= MF_POPUP;
        if (byMouse)
            flags |= MF_MOUSESELECT;
        if (IsSystemMenu(m_menu))
            flags |= MF_SYSMENU;
        // WM_MENUSELECT names a popup by its position and a command by its id.
        const WORD what =
            selected->subMenu ? static_cast<WORD>(item) : static_cast<WORD>(selected->id);
        SendMessageW(m_owner, WM_MENUSELECT, MAKEWPARAM(what, static_cast<WORD>(flags)),
                     reinterpret_cast<LPARAM>(level.menu));
    }
    // Only the mouse starts the delay; the keyboard opens a submenu at once through OpenSelected.
    // A disabled popup starts no timer.
    if (byMouse && selected->subMenu && selected->IsEnabled() && depth < m_levels.size())
        SetTimer(level.window, kOpenTimer, ShowDelay(), nullptr);
}

bool MenuTracker::OpenSelected(bool selectFirst) {
    if (m_levels.empty())
        return false;
    const std::size_t depth = m_levels.size() - 1;
    Level& parent = *m_levels[depth];
    const int index = parent.selected;
    const MenuItem* item = ItemOf(parent.menu, index);
    if (!item || !item->subMenu || !item->IsEnabled())
        return false;
    const HMENU sub = item->subMenu;
    if (Notifies())
        SendMessageW(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                     MAKELPARAM(static_cast<WORD>(index), FALSE));
    // The owner may have cancelled, closed levels or emptied the submenu while handling the
    // message. The size is measured after this point because the handler may also have filled it.
    if (m_done || m_levels.size() != depth + 1 || !IsMenu(sub) || GetMenuItemCount(sub) <= 0)
        return false;
    // Beside the item, overlapping the parent's frame; on the other side when it would not
    // fit on the screen.
    const CSize size = MenuLayout::Measure(sub).size;
    const CRect itemRect =
        parent.layout.items[static_cast<std::size_t>(index)] + parent.screen.TopLeft();
    const CRect place(
        CPoint(parent.screen.right - MenuLayout::kFrame, itemRect.top - MenuLayout::kFrame), size);
    const CRect work = WorkAreaAt(place.TopLeft());
    // When the right side has no room, the submenu goes to the left of the parent, overlapping its
    // left frame by the same amount.
    if (!Open(sub, KeepOnScreen(place, work, parent.screen.left - size.cx + MenuLayout::kFrame,
                                place.top)))
        return false;
    if (selectFirst)
        MoveSelection(1);
    return true;
}

// Selecting first closes deeper levels, so this level is the deepest when OpenSelected runs. A
// disabled command becomes selected, but the menu stays open and no result is set.
void MenuTracker::Choose(std::size_t depth, int index) {
    const MenuItem* item = ItemOf(m_levels[depth]->menu, index);
    if (!item || item->IsSeparator())
        return;
    Select(depth, index, false);
    if (item->subMenu) {
        OpenSelected(true);
        return;
    }
    if (!item->IsEnabled())
        return;
    m_result = item->id;
    m_done = true;
}

// Moves within the deepest level, wrapping at both ends and passing over separators. Disabled
// items are not passed over.
void MenuTracker::MoveSelection(int step) {
    Level* level = Deepest();
    const Menu* menu = level ? MenuTable::Get().Find(level->menu) : nullptr;
    if (!menu || menu->items.empty())
        return;
    const int count = static_cast<int>(menu->items.size());
    int index = level->selected;
    // With four items and no selection, a step of 1 starts from -1 and gives (-1 + 1 + 4) % 4 = 0,
    // the first; a step of -1 starts from 4 and gives 7 % 4 = 3, the last.
    if (index < 0)
        index = step > 0 ? -1 : count;
    // Bounded by the item count, so a menu of separators alone ends the search with the selection
    // unchanged.
    for (int tries = 0; tries < count; ++tries) {
        index = (index + step + count) % count;
        if (!menu->items[static_cast<std::size_t>(index)].IsSeparator()) {
            Select(m_levels.size() - 1, index, false);
            return;
        }
    }
}

void MenuTracker::OnKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        OnCharacter(static_cast<wchar_t>(msg.wParam));
        return;
    }
    if (!down) {
        // Alt pressed and released on its own closes the menu.
        if (msg.wParam == VK_MENU && m_altAlone)
            Cancel();
        return;
    }
    // Any other key pressed while Alt is held clears this, so releasing Alt after Alt+letter does
    // not close the menu. Nor does releasing an Alt that was already down when the menu opened.
    m_altAlone = msg.wParam == VK_MENU;
    const std::size_t depth = m_levels.size() - 1;
    Level& level = *m_levels[depth];
    switch (msg.wParam) {
    case VK_DOWN:
        MoveSelection(1);
        break;
    case VK_UP:
        MoveSelection(-1);
        break;
    case VK_HOME:
        // Forgetting the selection makes MoveSelection start from the end of the menu; here that
        // is the first item that is not a separator.
        level.selected = -1;
        MoveSelection(1);
        break;
    case VK_END:
        level.selected = -1;
        MoveSelection(-1);
        break;
    case VK_RIGHT:
        OpenSelected(true);
        break;
    case VK_LEFT:
        // Closes just the deepest submenu; on the first level Left does nothing, whereas Escape
        // cancels there.
        if (depth > 0)
            CloseFrom(depth);
        break;
    case VK_RETURN:
        if (level.selected >= 0)
            Choose(depth, level.selected);
        break;
    case VK_ESCAPE:
        if (depth > 0)
            CloseFrom(depth);
        else
            Cancel();
        break;
    case VK_F10:
        Cancel();
        break;
    default:
        // Posts the character for this key, which comes back through the loop as WM_CHAR or
        // WM_SYSCHAR and reaches OnCharacter.
        TranslateMessage(&msg);
        break;
    }
}

void MenuTracker::OnCharacter(wchar_t typed) {
    // Control characters are dropped; Enter and Escape were already handled as keys.
    if (typed < L' ')
        return;
    const std::size_t depth = m_levels.size() - 1;
    Level& level = *m_levels[depth];
    const Menu* menu = MenuTable::Get().Find(level.menu);
    if (!menu)
        return;
    const int count = static_cast<int>(menu->items.size());
    std::vector<int> matches;
    for (int step = 1; step <= count; ++step) {
        // The search begins after the selection and wraps: with four items and item 1 selected it
        // visits 2, 3, 0, 1, and with none selected 0, 1, 2, 3.
        const int index = (std::max(level.selected, -1) + step + count) % count;
        const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
        if (!item.IsSeparator() && item.Mnemonic() && item.Mnemonic() == ToUpperInvariant(typed))
            matches.push_back(index);
    }
    // A mnemonic held by one item chooses it. When several share it, the next one is only
    // selected, so typing it again cycles through them.
    if (matches.size() == 1) {
        Choose(depth, matches.front());
        return;
    }
    if (matches.size() > 1) {
        Select(depth, matches.front(), false);
        return;
    }
    if (!Notifies()) {
        MessageBeep(0);
        return;
    }
    // No item matched, so the owner decides: the high word of its answer is the action, the low
    // word an item position.
    const LRESULT answer = SendMessageW(
        m_owner, WM_MENUCHAR,
        MAKEWPARAM(typed, static_cast<WORD>(MF_POPUP | (IsSystemMenu(m_menu) ? MF_SYSMENU : 0))),
        reinterpret_cast<LPARAM>(level.menu));
    // The handler may have cancelled the menu or changed its levels, which would leave `depth` and
    // `level` out of date.
    if (m_done || m_levels.size() != depth + 1)
        return;
    const int index = LOWORD(static_cast<DWORD>(answer));
    switch (HIWORD(static_cast<DWORD>(answer))) {
    case MNC_CLOSE:
        Cancel();
        break;
    case MNC_EXECUTE:
        Choose(depth, index);
        break;
    case MNC_SELECT:
        if (ItemOf(level.menu, index))
            Select(depth, index, false);
        break;
    default:
        MessageBeep(0);
        break;
    }
}

// The right button works items only with TPM_RIGHTBUTTON. Other buttons never do, though their
// press outside the menu may still close it.
bool MenuTracker::ButtonCounts(UINT message) const {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return (m_flags & TPM_RIGHTBUTTON) != 0;
    default:
        return false;
    }
}

void MenuTracker::OnMouse(const MSG& msg) {
    // The screen position is used because, under capture, lParam is relative to the first level's
    // window whichever level is under the pointer.
    const CPoint point(msg.pt);
    const int depthAt = LevelAt(point);
    const Level* level = depthAt >= 0 ? m_levels[static_cast<std::size_t>(depthAt)].get() : nullptr;
    const int item = level ? level->layout.ItemAt(level->menu, CPoint(point.x - level->screen.left,
                                                                      point.y - level->screen.top))
                           : -1;
    const auto depth = static_cast<std::size_t>(std::max(depthAt, 0));

    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        if (level && item >= 0) {
            Select(depth, item, true);
            return;
        }
        // Off the items: the deepest menu loses its selection unless that opened a submenu.
        const std::size_t last = m_levels.size() - 1;
        // A parent keeps its selection while the pointer is on its frame, so the open submenu
        // stays attached to its item.
        if ((!level || depthAt == static_cast<int>(last)) && m_levels[last]->selected >= 0)
            Select(last, -1, true);
        return;
    }
    if (IsButtonDown(msg.message)) {
        if (!level) {
            // A press outside every menu closes them all; the press goes nowhere else.
            Cancel();
            return;
        }
        if (item >= 0 && ButtonCounts(msg.message)) {
            Select(depth, item, true);
            const MenuItem* pressed = ItemOf(level->menu, item);
            // Opens at once without the hover delay; a submenu that is already open is left alone.
            if (pressed && pressed->subMenu && m_levels.size() == depth + 1)
                OpenSelected(false);
        }
        return;
    }
    // Choosing happens on release, so one can press, drag to another item and let go there. Items
    // with submenus ignore the release, as the press has opened them.
    if (ButtonCounts(msg.message) && level && item >= 0) {
        const MenuItem* released = ItemOf(level->menu, item);
        if (released && !released->subMenu)
            Choose(depth, item);
    }
}

LRESULT MenuTracker::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click must not activate the menu's window, or the owner would lose activation.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Claims the background as done, leaving all drawing to PaintMenu.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(hwnd, &paint);
        // Null before Open has stored the level and after CloseFrom has cleared it; BeginPaint and
        // EndPaint still run, so the paint request is used up.
        if (const auto* level =
                reinterpret_cast<const Level*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            PaintMenu(dc, level->menu, level->layout, level->selected);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace platform::user
