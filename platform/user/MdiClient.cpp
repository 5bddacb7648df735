/*
 * Keeps a record for each MDI client window and runs its child windows by messages: Proc makes the
 * record at WM_CREATE and hands later messages to its methods. They share the list of children, in
 * id order, and the active child; z-order is read from the window system. Create, Forget, Next and
 * Maximize bring a child up through Activate, and RefreshWindowMenu rebuilds the menu entries and
 * the frame's caption. Tile and Cascade leave an arrangement behind, which KeepArrangement applies
 * again after WM_SIZE.
 */
#include "platform/user/MdiClient.h"

#include "platform/gdi/UserDraw.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::user {

namespace {

std::map<HWND, std::unique_ptr<MdiClient>>& Records() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* records = new std::map<HWND, std::unique_ptr<MdiClient>>;
    return *records;
}

// The Window menu lists this many children.
constexpr std::size_t kListedChildren = 9;
// Menu commands from the first child id up to this many after it belong to the client.
constexpr UINT kChildIdRange = 0x100;
// Create adds these to a child's own styles unless the client has MDIS_ALLCHILDSTYLES.
constexpr DWORD kChildStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_SYSMENU | WS_CAPTION |
                               WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

std::wstring TextOf(HWND hwnd) {
    // One character more than the length leaves room for the terminator; the resize then cuts the
    // string to what was really copied, so no trailing null stays in it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

CRect ClientArea(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return CRect(client);
}

// Splits `total` into `parts` runs whose lengths differ by at most one.
int Share(int total, int parts, int index) {
    // Taking the difference of two rounded offsets leaves no gap and no overlap: 100 in 3 parts
    // gives 33, 33 and 34, starting at 0, 33 and 66, and the last part ends exactly at the total.
    return total * (index + 1) / parts - total * index / parts;
}

int Offset(int total, int parts, int index) {
    return total * index / parts;
}

// The places of `count` tiled windows in the area, in the order they are taken: a grid as
// square as the count allows, whose lines along the tiling direction hold the windows, the
// later lines one more where they do not divide evenly.
std::vector<CRect> TilePlaces(const CRect& area, int count, bool vertical) {
    std::vector<CRect> places;
    const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    // Rounded up, so 5 windows have lines = 2 and across = 3, and 3 windows simply stand side by
    // side in 3 lines of one.
    const int across = (count + lines - 1) / lines;
    for (int line = 0; line < across; ++line) {
        // The remainder goes to the last lines, one window each: 5 windows in 3 lines make 1, 2
        // and 2. The line sizes add up to `count`, and Arrange relies on that when it indexes the
        // places by window.
        const int inLine = count / across + (line >= across - count % across ? 1 : 0);
        for (int i = 0; i < inLine && static_cast<int>(places.size()) < count; ++i) {
            if (vertical) {
                places.emplace_back(
                    CPoint(area.left + Offset(area.Width(), across, line),
                           area.top + Offset(area.Height(), inLine, i)),
                    CSize(Share(area.Width(), across, line), Share(area.Height(), inLine, i)));
            } else {
                places.emplace_back(
                    CPoint(area.left + Offset(area.Width(), inLine, i),
                           area.top + Offset(area.Height(), across, line)),
                    CSize(Share(area.Width(), inLine, i), Share(area.Height(), across, line)));
            }
        }
    }
    return places;
}

// The places of `count` cascaded windows, back to front, each a step further in.
std::vector<CRect> CascadePlaces(const CRect& area, int count) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
    // The windows shrink to leave room for the steps, but not below half the area. With a step of
    // 25, four windows in 800 x 600 become 725 x 525; twenty would need less than half and stay at
    // 400 x 300.
    const int width = std::max(area.Width() - (count - 1) * step, area.Width() / 2);
    const int height = std::max(area.Height() - (count - 1) * step, area.Height() / 2);
    // How many steps fit before a window would leave the area; after that the cascade starts again
    // at the corner. In the example of twenty windows at 400 x 300, min(16, 12) + 1 gives 13
    // slots, so the fourteenth window is back at offset 0.
    const int slots =
        std::max(1, std::min((area.Width() - width) / step, (area.Height() - height) / step) + 1);
    std::vector<CRect> places;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % slots) * step;
        places.emplace_back(CPoint(area.left + offset, area.top + offset), CSize(width, height));
    }
    return places;
}

} // namespace

// Without creation data the record has no Window menu and its child ids start at 0.
MdiClient::MdiClient(HWND hwnd, const CLIENTCREATESTRUCT* create) : m_hwnd(hwnd) {
    if (create) {
        m_windowMenu = static_cast<HMENU>(create->hWindowMenu);
        m_firstId = create->idFirstChild;
    }
}

MdiClient* MdiClient::Of(HWND hwnd) {
    auto& records = Records();
    auto it = records.find(hwnd);
    return it == records.end() ? nullptr : it->second.get();
}

// Frees the record, so a pointer obtained earlier from Of for this window must not be used
// afterwards.
void MdiClient::WindowGone(HWND hwnd) {
    Records().erase(hwnd);
}

bool MdiClient::Holds(HWND child) const {
    return child && std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

// Walks the sibling chain from the top window down. Holds leaves out windows inside the client
// that are not in the list of children, among them a child Forget has just taken off it.
std::vector<HWND> MdiClient::Stacked(bool skipDisabled) const {
    std::vector<HWND> stacked;
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = StyleOf(child);
        if (Holds(child) && (style & WS_VISIBLE) && !(skipDisabled && (style & WS_DISABLED)))
            stacked.push_back(child);
    }
    return stacked;
}

HWND MdiClient::Create(const MDICREATESTRUCTW& create) {
    // Children overlap one another: each is clipped by the siblings above it whatever styles
    // it asked for, so an inactive one never paints over the active one.
    DWORD style = create.style | WS_CHILD | WS_CLIPSIBLINGS;
    if (!(StyleOf(m_hwnd) & MDIS_ALLCHILDSTYLES))
        style |= kChildStyles;
    // A new window joins a maximised state.
    if ((style & WS_VISIBLE) && m_active && IsZoomed(m_active) && (style & WS_MAXIMIZEBOX))
        style |= WS_MAXIMIZE;

    const CRect area = ClientArea(m_hwnd);
    int x = create.x;
    int y = create.y;
    int cx = create.cx;
    int cy = create.cy;
    // A default x decides y as well, and create.y is ignored. The slot is the number of children
    // modulo 8, so the ninth child starts at the corner again.
    if (x == CW_USEDEFAULT) {
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
        const int slot = static_cast<int>(m_children.size() % 8);
        x = y = slot * step;
    }
    // As with the position, a default width decides the height too: three quarters of the client
    // area both ways.
    if (cx == CW_USEDEFAULT) {
        cx = area.Width() * 3 / 4;
        cy = area.Height() * 3 / 4;
    }
    // The list has no gaps in its ids, so its size gives the next one: with first id 100 and three
    // children, the new one gets 103. Forget keeps this true by renumbering.
    const UINT id = m_firstId + static_cast<UINT>(m_children.size());
    const HWND child = CreateWindowExW(
        WS_EX_MDICHILD, create.szClass, create.szTitle, style, x, y, cx, cy, m_hwnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), static_cast<HINSTANCE>(create.hOwner),
        const_cast<MDICREATESTRUCTW*>(&create));
    if (!child || !IsWindow(m_hwnd))
        return nullptr;
    // The child joins the list once its creation is over. Until then Holds denies it, and a
    // WM_MDIACTIVATE sent for it from its own WM_CREATE does nothing.
    m_children.push_back(child);
    if (StyleOf(child) & WS_VISIBLE)
        Activate(child);
    RefreshWindowMenu();
    // Activating sends messages whose handlers may destroy the new child; the caller then gets
    // null instead of a dead handle.
    return IsWindow(child) ? child : nullptr;
}

void MdiClient::Activate(HWND child) {
    if (!Holds(child) || !IsWindow(child))
        return;
    if (child != m_active) {
        const HWND previous = m_active;
        // Read before any message goes out, since the handlers of the outgoing window could change
        // its state.
        const bool carryMaximized = IsWindow(previous) && IsZoomed(previous);
        // Set before the messages, so that a handler asking WM_MDIGETACTIVE sees the new child,
        // and so that a nested Activate can be noticed below.
        m_active = child;
        if (IsWindow(previous)) {
            SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
            SendMessageW(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous),
                         reinterpret_cast<LPARAM>(child));
        }
        // The previous child's handlers may have activated another window or destroyed this one.
        // That later choice stands, and the rest of this activation is dropped.
        if (m_active != child || !IsWindow(child))
            return;
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (carryMaximized) {
            // The maximised state passes from the window that had it to the one coming up.
            if (!IsZoomed(child) && (StyleOf(child) & WS_MAXIMIZEBOX))
                ShowWindow(child, SW_SHOWMAXIMIZED);
            // The previous window is restored after the new one is maximised, so the client does
            // not show both at normal size in between. It is checked again because the calls above
            // may have destroyed or restored it.
            if (IsWindow(previous) && IsZoomed(previous) && !m_closing)
                ShowWindow(previous, SW_SHOWNOACTIVATE);
        }
        SendMessageW(child, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous),
                     reinterpret_cast<LPARAM>(child));
    } else {
        // An active child that is activated again is just raised; it gets no second
        // WM_MDIACTIVATE.
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The keyboard follows while the frame is the active window.
    const HWND focus = GetFocus();
    // Focus already on the child or on a control inside it is left alone, so a click into an edit
    // field does not lose the field its focus. While another top-level window is active the focus
    // is not taken from it.
    if (IsWindow(child) && GetActiveWindow() == GetAncestor(m_hwnd, GA_ROOT) &&
        (!focus || !(focus == child || IsChild(child, focus))))
        SetFocus(child);
    RefreshWindowMenu();
}

void MdiClient::Destroy(HWND child) {
    if (!Holds(child))
        return;
    // Forget comes first because it needs the window alive, to read its maximised state and to
    // send it WM_MDIACTIVATE. A further Forget for the same child, while it is being destroyed,
    // finds it gone from the list and returns.
    Forget(child);
    if (IsWindow(child))
        DestroyWindow(child);
}

void MdiClient::Forget(HWND child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    const auto index = static_cast<std::size_t>(it - m_children.begin());
    m_children.erase(it);
    // While the client itself goes down, the list is all that is kept up; activating siblings or
    // rebuilding the menu would be work on windows about to vanish.
    if (m_closing)
        return;
    if (child == m_active) {
        // The next window in the z-order takes over, its maximised state too.
        const bool wasMaximized = IsWindow(child) && IsZoomed(child);
        HWND next = nullptr;
        for (HWND candidate : Stacked(false)) {
            // Takes the frontmost child that is not minimised, or the frontmost one if they all
            // are. For minimised A, minimised B and normal C, A is held first, B does not replace
            // it, and C does and ends the search.
            if (!next || (IsIconic(next) && !IsIconic(candidate)))
                next = candidate;
            if (!IsIconic(next))
                break;
        }
        // Cleared so that Activate sees a change and has no previous window to notify. It
        // therefore cannot carry the maximised state over, which is why that is done by hand after
        // it.
        m_active = nullptr;
        SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child),
                     reinterpret_cast<LPARAM>(next));
        if (next) {
            Activate(next);
            if (wasMaximized && !IsZoomed(next) && (StyleOf(next) & WS_MAXIMIZEBOX))
                ShowWindow(next, SW_SHOWMAXIMIZED);
        }
    }
    // The ids close up behind the window that went.
    for (std::size_t i = index; i < m_children.size(); ++i)
        SetWindowLongPtrW(m_children[i], GWLP_ID, static_cast<LONG_PTR>(m_firstId + i));
    RefreshWindowMenu();
}

void MdiClient::Next(HWND from, bool previous) {
    if (!from)
        from = m_active;
    const std::vector<HWND> stacked = Stacked(false);
    if (!Holds(from) || stacked.size() < 2)
        return;
    // Bringing up the backmost child undoes a forward step: B C A becomes A B C. Nothing has to be
    // sent to the back here.
    if (previous) {
        Activate(stacked.back());
        return;
    }
    // Behind the last window, or when `from` is hidden and so not in the stack, the search wraps
    // to the front.
    auto at = std::find(stacked.begin(), stacked.end(), from);
    const HWND target =
        (at == stacked.end() || at + 1 == stacked.end()) ? stacked.front() : *(at + 1);
    Activate(target);
    // Sending `from` to the back is what makes repeated calls reach every child: A B C becomes B C
    // A, then C A B. Without it the two front windows would just swap places.
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MdiClient::Maximize(HWND child) {
    if (!Holds(child))
        return;
    if (child != m_active)
        Activate(child);
    // Activate may already have handed over the maximised state of the previous child, so it is
    // tested again.
    if (IsWindow(child) && !IsZoomed(child))
        ShowWindow(child, SW_SHOWMAXIMIZED);
}

void MdiClient::RestoreMaximized() {
    if (IsWindow(m_active) && IsZoomed(m_active))
        ShowWindow(m_active, SW_SHOWNOACTIVATE);
}

CRect MdiClient::ArrangeArea() const {
    CRect area = ClientArea(m_hwnd);
    for (HWND child : Stacked(false)) {
        if (IsIconic(child)) {
            RECT icon{};
            GetWindowRect(child, &icon);
            // One row is taken off, as high as the first minimised child found: 600 less an icon
            // of 30 leaves 570. The bottom does not rise above the top in a very low client.
            area.bottom = std::max(area.top, area.bottom - (icon.bottom - icon.top));
            break;
        }
    }
    return area;
}

std::vector<HWND> MdiClient::Arrangeable(WPARAM how) const {
    std::vector<HWND> windows = Stacked((how & MDITILE_SKIPDISABLED) != 0);
    std::erase_if(windows, [](HWND hwnd) { return IsIconic(hwnd) != FALSE; });
    return windows;
}

CRect MdiClient::PlaceOf(HWND child) const {
    RECT rect{};
    GetWindowRect(child, &rect);
    // GetWindowRect answers in screen coordinates; the rectangle is converted as its two corner
    // points.
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect);
}

void MdiClient::Tile(WPARAM how) {
    // Done before the windows are collected, so that the active one is placed from its normal
    // state and not while maximised.
    RestoreMaximized();
    Arrange(WM_MDITILE, how, Arrangeable(how));
}

void MdiClient::Cascade(WPARAM how) {
    RestoreMaximized();
    std::vector<HWND> windows = Arrangeable(how);
    // Back to front, so that the front window ends furthest down and stays in front.
    std::reverse(windows.begin(), windows.end());
    Arrange(WM_MDICASCADE, how, windows);
}

void MdiClient::Arrange(UINT kind, WPARAM how, const std::vector<HWND>& windows) {
    // Emptied until the end of the placing, so a KeepArrangement run meanwhile finds nothing to
    // repeat.
    m_arrangement.reset();
    if (windows.empty())
        return;
    const CRect area = ArrangeArea();
    const int count = static_cast<int>(windows.size());
    const std::vector<CRect> places = kind == WM_MDITILE
                                          ? TilePlaces(area, count, (how & MDITILE_HORIZONTAL) == 0)
                                          : CascadePlaces(area, count);
    Arrangement arrangement{kind, how, area, {}};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const CRect& place = places[i];
        SetWindowPos(windows[i], nullptr, place.left, place.top, place.Width(), place.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The place is read back instead of taken from the plan, because a window may adjust the
        // size it is given, for example to its minimum. KeepArrangement compares with the real
        // place and would otherwise think the user had moved it.
        if (IsWindow(windows[i]))
            arrangement.places.emplace_back(windows[i], PlaceOf(windows[i]));
    }
    m_arrangement = std::move(arrangement);
}

void MdiClient::KeepArrangement() {
    if (!m_arrangement || ArrangeArea() == m_arrangement->area)
        return;
    // The windows go on sharing the space only while they are the ones arranged, each where
    // the arrangement put it: once the user moves, sizes, opens or closes one, the places
    // are the user's.
    const Arrangement last = *m_arrangement;
    m_arrangement.reset();
    std::vector<HWND> windows = Arrangeable(last.how);
    if (windows.size() != last.places.size())
        return;
    // The order of the last arrangement is used again, not the present z-order, so a window keeps
    // its cell even if another one was activated since.
    std::vector<HWND> order;
    for (const auto& [window, place] : last.places) {
        if (std::find(windows.begin(), windows.end(), window) == windows.end() ||
            PlaceOf(window) != place)
            return;
        order.push_back(window);
    }
    Arrange(last.kind, last.how, order);
}

void MdiClient::ArrangeIcons() {
    const CRect area = ClientArea(m_hwnd);
    int x = area.left;
    for (HWND child : m_children) {
        if (!IsIconic(child) || !(StyleOf(child) & WS_VISIBLE))
            continue;
        RECT icon{};
        GetWindowRect(child, &icon);
        const int width = icon.right - icon.left;
        const int height = icon.bottom - icon.top;
        SetWindowPos(child, nullptr, x, area.bottom - height, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        x += width;
    }
}

HMENU MdiClient::SetMenus(HMENU frameMenu, HMENU windowMenu) {
    const HWND frame = GetParent(m_hwnd);
    const HMENU previous = GetMenu(frame);
    // The old menu must lose its entries while m_windowMenu still names it. A null handle leaves
    // the menu in question as it is.
    if (windowMenu && windowMenu != m_windowMenu) {
        RemoveWindowMenuEntries();
        m_windowMenu = windowMenu;
    }
    if (frameMenu && frameMenu != previous)
        SetMenu(frame, frameMenu);
    RefreshWindowMenu();
    return previous;
}

void MdiClient::RemoveWindowMenuEntries() {
    if (!m_windowMenu || !IsMenu(m_windowMenu))
        return;
    int lowest = -1;
    // Runs from the end so that a deletion does not shift the positions still to be visited;
    // `lowest` ends as the position of the first entry removed.
    for (int i = GetMenuItemCount(m_windowMenu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(m_windowMenu, i);
        if (id >= m_firstId && id < m_firstId + kChildIdRange) {
            DeleteMenu(m_windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
            lowest = i;
        }
    }
    // The separator that led the entries goes with them when nothing follows it.
    const int count = GetMenuItemCount(m_windowMenu);
    // With a separator at 3 and entries at 4 and 5, `lowest` and the remaining count are both 4,
    // so item 3 is looked at and removed. If nothing was deleted, `lowest` is -1 and the test
    // fails.
    if (lowest > 0 && lowest == count &&
        (GetMenuState(m_windowMenu, static_cast<UINT>(lowest - 1), MF_BYPOSITION) & MF_SEPARATOR))
        DeleteMenu(m_windowMenu, static_cast<UINT>(lowest - 1), MF_BYPOSITION);
}

std::wstring MdiClient::FrameTitle(const std::wstring& title) const {
    if (!IsWindow(m_active) || !IsZoomed(m_active))
        return title;
    // A window still without a caption (its document is being made or read, and may yet
    // fail) names nothing, and the frame shows the program's title alone.
    const std::wstring child = TextOf(m_active);
    if (child.empty())
        return title;
    return title + L" - [" + child + L"]";
}

void MdiClient::SetFrameTitle(const std::wstring& title) {
    m_frameTitle = title;
    // A flag of its own, because an empty title is a title the program may have set.
    m_hasFrameTitle = true;
}

void MdiClient::RefreshFrameTitle() {
    const HWND frame = GetParent(m_hwnd);
    if (!IsWindow(frame))
        return;
    // The first refresh takes the caption as the program's title, before a child's name has been
    // added to it here.
    if (!m_hasFrameTitle)
        SetFrameTitle(TextOf(frame));
    // The frame's procedure keeps the program's title; only what the caption shows changes.
    const std::wstring shown = FrameTitle(m_frameTitle);
    if (shown != TextOf(frame))
        DefWindowProcW(frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
}

void MdiClient::RefreshWindowMenu() {
    // The frame's caption names a maximised child as the menu names every child.
    RefreshFrameTitle();
    RemoveWindowMenuEntries();
    if (!m_windowMenu || !IsMenu(m_windowMenu))
        return;
    std::vector<HWND> listed;
    for (HWND child : m_children) {
        if ((StyleOf(child) & WS_VISIBLE) && listed.size() < kListedChildren)
            listed.push_back(child);
    }
    if (listed.empty())
        return;
    AppendMenuW(m_windowMenu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The number is the place in the list, the command id is the child's own: if the second
        // child is hidden, the third is shown as 2 but keeps its id, by which ChildOfCommand finds
        // it.
        const std::wstring text = L"&" + std::to_wstring(i + 1) + L" " + TextOf(listed[i]);
        AppendMenuW(m_windowMenu, MF_STRING | (listed[i] == m_active ? MF_CHECKED : 0),
                    static_cast<UINT_PTR>(GetDlgCtrlID(listed[i])), text.c_str());
    }
}

HWND MdiClient::ChildOfCommand(UINT id) const {
    for (HWND child : m_children) {
        if (static_cast<UINT>(GetDlgCtrlID(child)) == id)
            return child;
    }
    return nullptr;
}

LRESULT MdiClient::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        Records()[hwnd] = std::make_unique<MdiClient>(
            hwnd,
            static_cast<const CLIENTCREATESTRUCT*>(create ? create->lpCreateParams : nullptr));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    MdiClient* client = Of(hwnd);
    // Messages that arrive before WM_CREATE or after WindowGone have no record and get the default
    // handling.
    if (!client)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const auto child = reinterpret_cast<HWND>(wParam);
    switch (message) {
    case WM_MDICREATE:
        return lParam ? reinterpret_cast<LRESULT>(
                            client->Create(*reinterpret_cast<const MDICREATESTRUCTW*>(lParam)))
                      : 0;
    case WM_MDIDESTROY:
        client->Destroy(child);
        return 0;
    case WM_MDIACTIVATE:
        client->Activate(child);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = client->m_active && IsZoomed(client->m_active);
        return reinterpret_cast<LRESULT>(client->m_active);
    case WM_MDINEXT:
        client->Next(child, lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
        client->Maximize(child);
        return 0;
    case WM_MDIRESTORE:
        if (client->Holds(child))
            ShowWindow(child, SW_RESTORE);
        return 0;
    case WM_MDITILE:
        client->Tile(wParam);
        return TRUE;
    case WM_MDICASCADE:
        client->Cascade(wParam);
        return TRUE;
    case WM_MDIICONARRANGE:
        client->ArrangeIcons();
        return 0;
    case WM_MDISETMENU:
        return reinterpret_cast<LRESULT>(
            client->SetMenus(reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam)));
    case WM_MDIREFRESHMENU:
        client->RefreshWindowMenu();
        return reinterpret_cast<LRESULT>(GetMenu(GetParent(hwnd)));
    case WM_SETFOCUS:
        // The client does not keep the focus for itself but passes it on to the active child.
        if (IsWindow(client->m_active))
            SetFocus(client->m_active);
        return 0;
    case WM_PARENTNOTIFY:
        // A click anywhere in a child window brings that window up.
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN ||
            LOWORD(wParam) == WM_MBUTTONDOWN) {
            const HWND hit =
                ChildWindowFromPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (client->Holds(hit))
                client->Activate(hit);
        }
        return 0;
    case WM_SIZE: {
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        // Arranged windows share the new space as they shared the old one.
        client->KeepArrangement();
        // A maximised child follows the client's size.
        if (IsWindow(client->m_active) && IsZoomed(client->m_active)) {
            MINMAXINFO info{};
            // The child is asked for its maximised place again, so its own procedure decides how
            // it fills the new size.
            SendMessageW(client->m_active, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            SetWindowPos(client->m_active, nullptr, info.ptMaxPosition.x, info.ptMaxPosition.y,
                         info.ptMaxSize.x, info.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return result;
    }
    case WM_DESTROY:
        // A window gets WM_DESTROY before its children do, so the flag is up by the time they go
        // and Forget stops early for them.
        client->m_closing = true;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace platform::user
