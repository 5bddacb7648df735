// Window classes, creation and destruction, the window tree and window data.

#include "platform/base/LastError.h"
#include "platform/base/String.h"
#include "platform/user/Activation.h"
#include "platform/user/Caret.h"
#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/InputState.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messaging.h"
#include "platform/user/Screen.h"
#include "platform/user/TimerTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

using namespace platform::user;

namespace {

// The list is positional, so its order has to follow the declaration of WNDCLASSEXW. The closing
// null is the small icon, which the older structure cannot carry.
WNDCLASSEXW ToEx(const WNDCLASSW& wc) {
    return WNDCLASSEXW{sizeof(WNDCLASSEXW), wc.style,        wc.lpfnWndProc,   wc.cbClsExtra,
                       wc.cbWndExtra,       wc.hInstance,    wc.hIcon,         wc.hCursor,
                       wc.hbrBackground,    wc.lpszMenuName, wc.lpszClassName, nullptr};
}

// Leaves cbSize to the caller. The strings handed out point into the class record and are not
// copies, so they are good only while that record is.
void FillClassInfo(const WindowClass& cls, WNDCLASSEXW* wc) {
    wc->style = cls.style;
    wc->lpfnWndProc = cls.proc;
    wc->cbClsExtra = cls.classExtra;
    wc->cbWndExtra = cls.windowExtra;
    wc->hInstance = cls.instance;
    wc->hIcon = cls.icon;
    wc->hCursor = cls.cursor;
    wc->hbrBackground = cls.background;
    // A numeric menu id wins over a name and travels in the pointer itself. A class with neither
    // reports null, not an empty string.
    wc->lpszMenuName = cls.menuId ? reinterpret_cast<LPCWSTR>(cls.menuId)
                                  : (cls.menuName.empty() ? nullptr : cls.menuName.c_str());
    wc->lpszClassName = cls.name.c_str();
    wc->hIconSm = cls.smallIcon;
}

// Makes the key that the property calls compare. An integer name such as 5 becomes "#5" and must
// be caught first, because it is not a pointer that can be read. Strings are upper-cased, so
// "Icon" and "ICON" share one entry, and the string "#5" meets the integer 5.
std::wstring PropKey(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    CString key(name);
    key.MakeUpper();
    return key.Str();
}

// Reads or writes the window's extra bytes; false (ERROR_INVALID_INDEX) out of range.
template <class T> bool ExtraAccess(Window& w, int index, T* read, const T* write) {
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // number. With 8 extra bytes and an 8-byte T, index 0 passes (0 + 8) and index 4 fails (4 + 8
    // is 12).
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    // Reading comes before writing, so a caller that passes both pointers gets the old value.
    // memcpy is used because the index need not be aligned for T.
    if (read)
        std::memcpy(read, w.extra.data() + index, sizeof(T));
    if (write)
        std::memcpy(w.extra.data() + index, write, sizeof(T));
    return true;
}

// Offers the change to the window before making it. The WM_STYLECHANGING handler gets a pointer to
// the structure and may rewrite styleNew, and that field is what gets stored. The result is the
// style from before the call.
LONG_PTR SetStyle(Window& w, int index, DWORD value) {
    const DWORD old = index == GWL_STYLE ? w.style : w.exStyle;
    STYLESTRUCT change{old, value};
    const HWND hwnd = w.handle;
    Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, so the reference is not used again and the record
    // is looked up afresh by handle.
    Window* live = Desktop::Get().Tree().Find(hwnd);
    if (!live)
        return old;
    if (index == GWL_STYLE)
        live->style = change.styleNew;
    else
        live->exStyle = change.styleNew;
    Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
}

// Gives 0, 26, 52 and so on up to 234 on the tenth call, then starts again at 0. One counter
// serves all windows placed by default.
int DefaultCascade() {
    static int count = 0;
    return 26 * (count++ % 10);
}

// Clears the handle out of the timers, the queue, the caret and the mouse tracking before the tree
// lets the record go, so they do not go on naming a window that has ended. It sends no message
// itself.
void ReleaseWindow(Window* w) {
    Desktop& desktop = Desktop::Get();
    desktop.Timers().KillWindow(w->handle);
    desktop.Queue().PurgeWindow(w->handle);
    desktop.CaretState().WindowGone(w->handle);
    InputState& input = desktop.Input();
    if (input.tracking.hwnd == w->handle) {
        // Resetting the record below loses the timer's id, so the timer has to be killed first.
        if (input.tracking.hoverTimer)
            desktop.Timers().KillInternal(input.tracking.hoverTimer);
        input.tracking = InputState::Tracking{};
    }
    // Balances the increment made in CreateWindowExW.
    if (w->windowClass)
        --w->windowClass->windowCount;
    desktop.Tree().Release(w);
}

// First pass of a teardown, from the top down: a window hears WM_DESTROY while its children still
// exist. The flag is set before the send, so a nested call for the same window returns at once.
void SendDestroy(HWND hwnd) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* w = tree.Find(hwnd);
    if (!w || w->destroySent)
        return;
    w->destroySent = true;
    Send(w, WM_DESTROY, 0, 0);
    // The handler may have ended the window, so the pointer from before the send cannot be
    // trusted.
    w = tree.Find(hwnd);
    if (!w)
        return;
    // Handles are copied because a child's handler can change the list being walked. A child that
    // has gone by its turn is dropped by the lookup in the nested call.
    std::vector<HWND> children;
    for (Window* child : w->children)
        children.push_back(child->handle);
    for (HWND child : children)
        SendDestroy(child);
}

// Second pass, from the bottom up: children are finished before their parent gets WM_NCDESTROY and
// is released. The pin keeps the record readable, so that its dead flag can still be tested after
// other code has run.
void SendNcDestroy(HWND hwnd) {
    WindowTree& tree = Desktop::Get().Tree();
    WindowPtr w = tree.Pin(hwnd);
    if (!w)
        return;
    std::vector<HWND> children;
    for (Window* child : w->children)
        children.push_back(child->handle);
    for (HWND child : children)
        SendNcDestroy(child);
    if (w->dead)
        return;
    Send(w.get(), WM_NCDESTROY, 0, 0);
    // The handler may itself have brought the window to its end; this check keeps the release and
    // the Destroyed notice from happening twice.
    if (!w->dead) {
        ReleaseWindow(w.get());
        Desktop::Get().Notify(hwnd, WindowEvent::Destroyed);
    }
}

// Marks the whole subtree before the first message goes out, so a handler that calls DestroyWindow
// on one of these windows gets TRUE and starts no second teardown.
void MarkDestroying(Window* w) {
    w->destroying = true;
    for (Window* child : w->children)
        MarkDestroying(child);
}

} // namespace

// ---- Window classes

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    // The caller has to fill in cbSize, and only an exact match is accepted.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass* cls = Desktop::Get().Classes().Register(*wc);
    return cls ? cls->atom : 0;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSEXW ex = ToEx(*wc);
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    // The instance is ignored here and in the class lookups below; the class name alone decides.
    return Desktop::Get().Classes().Unregister(className);
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
    WindowClass* cls = Desktop::Get().Classes().Find(className);
    if (!cls || !wc) {
        // When both are wrong, the missing class is reported rather than the missing buffer.
        SetLastError(cls ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    FillClassInfo(*cls, wc);
    // The atom serves as the nonzero result.
    return cls->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc) {
    WNDCLASSEXW ex{};
    ex.cbSize = sizeof(ex);
    // The larger structure is filled locally and copied across, which drops cbSize and the small
    // icon. On failure the caller's structure is left untouched.
    if (!wc || !GetClassInfoExW(instance, className, &ex))
        return FALSE;
    *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int maxCount) {
    Window* w = LookupWindow(hwnd);
    if (!w || !name || maxCount <= 0)
        return 0;
    // A window without a class record reports "#32769". Mixing a string with a literal yields a
    // temporary, which the reference keeps alive until the function returns.
    const std::wstring& className = w->windowClass ? w->windowClass->name : L"#32769";
    // One place is kept for the terminator: "Button" with maxCount 4 gives "But" and returns 3.
    const int count = std::min<int>(static_cast<int>(className.size()), maxCount - 1);
    std::wmemcpy(name, className.data(), static_cast<std::size_t>(count));
    name[count] = 0;
    return count;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    Window* w = LookupWindow(hwnd);
    // A result of 0 is ambiguous: it can be a stored zero as well as a failure.
    if (!w || !w->windowClass)
        return 0;
    const WindowClass& cls = *w->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(cls.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(cls.cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(cls.icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(cls.smallIcon);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(cls.instance);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(cls.proc);
    case GCL_STYLE:
        return cls.style;
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(cls.windowExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(cls.classExtra);
    case GCW_ATOM:
        return cls.atom;
    default:
        // Indexes from 0 up are byte offsets into the extra bytes of the class, which its windows
        // share. The full value has to fit: with 16 bytes and an 8-byte value, 8 is the last
        // offset accepted.
        if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= cls.extra.size()) {
            ULONG_PTR value = 0;
            std::memcpy(&value, cls.extra.data() + index, sizeof(value));
            return value;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = LookupWindow(hwnd);
    if (!w || !w->windowClass)
        return 0;
    WindowClass& cls = *w->windowClass;
    // The old value is fetched before the switch overwrites it, under the getter's own rules for
    // the index.
    const ULONG_PTR previous = GetClassLongPtrW(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        cls.background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        cls.cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        cls.icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        cls.smallIcon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        // A window copies the procedure when it is made, so this reaches only windows created
        // later.
        cls.proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        cls.style = static_cast<UINT>(value);
        break;
    // The module, atom and size indexes can be read but have no case here. They are negative, so
    // they end in ERROR_INVALID_INDEX.
    default:
        if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= cls.extra.size()) {
            std::memcpy(cls.extra.data() + index, &value, sizeof(value));
            break;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return previous;
}

DWORD GetClassLongW(HWND hwnd, int index) {
    // The cut to a DWORD suits styles, sizes and the atom; on a 64-bit build a pointer loses its
    // upper half, so pointers need the wider call.
    return static_cast<DWORD>(GetClassLongPtrW(hwnd, index));
}

DWORD SetClassLongW(HWND hwnd, int index, LONG value) {
    return static_cast<DWORD>(SetClassLongPtrW(hwnd, index, value));
}

// ---- Creation and destruction

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    // Builds the record hidden, links it into the tree, then sends WM_NCCREATE, WM_NCCALCSIZE,
    // WM_CREATE, WM_SIZE and WM_MOVE, and shows the window last. Handlers and hooks may destroy
    // the window on the way, so the handle is looked up again between steps, while the shared
    // pointer keeps the record readable.
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    WindowClass* cls = desktop.Classes().Find(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parentWindow = tree.DesktopWindow();
    HWND owner = nullptr;
    // A child needs a live parent. Other windows hang from the desktop, and for them the parent
    // argument names the owner.
    if (style & WS_CHILD) {
        parentWindow = tree.Find(parent);
        if (!parentWindow) {
            // A child given no parent and one given a bad handle fail with different errors.
            SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    } else if (parent) {
        Window* ownerWindow = tree.Find(parent);
        if (!ownerWindow) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The owner is raised to its top-level window: naming a button in a dialog makes the
        // dialog the owner. Naming the desktop means no owner.
        if (!ownerWindow->IsDesktop())
            owner = ownerWindow->TopLevel()->handle;
    }
    // With neither bit set the window is an overlapped one, which gets a caption whether or not it
    // asked for it.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CLIPSIBLINGS | WS_CAPTION;

    const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    const CRect work = desktop.ScreenState().PrimaryWork();
    // The default in x decides both coordinates, and the y passed in is overwritten. With a work
    // area starting at (0, 0), the third window placed this way lands at (52, 52).
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            const int offset = DefaultCascade();
            x = work.left + offset;
            y = work.top + offset;
        } else {
            x = y = 0;
        }
    }
    // The default in width decides the height too. A work area of 1920 by 1040 gives 1440 by 780;
    // a child or popup gets an empty size.
    if (width == CW_USEDEFAULT) {
        width = overlapped ? work.Width() * 3 / 4 : 0;
        height = overlapped ? work.Height() * 3 / 4 : 0;
    }

    WindowPtr window = tree.Allocate();
    Window& w = *window;
    const HWND hwnd = w.handle;
    w.windowClass = cls;
    ++cls->windowCount;
    w.proc = cls->proc;
    // These three bits are held back so that the window goes through its creation messages hidden
    // and restored. The local style still has them for the steps at the end.
    w.style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    w.exStyle = exStyle;
    w.instance = instance;
    w.owner = owner;
    // One field serves two uses: a control id for a child, the menu argument for other windows.
    w.id = reinterpret_cast<LONG_PTR>(menu);
    w.extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
    // Negative sizes count as zero, so the rectangle is not inverted.
    w.rect = CRect(x, y, x + std::max(width, 0), y + std::max(height, 0));
    // Until WM_NCCALCSIZE is answered, the client area is taken to be the whole window.
    w.client = w.rect;
    w.normalRect = w.rect;
    // New top-level windows come to the top; new child windows go below their siblings, so
    // that the z-order of children is the order they were made in.
    tree.Link(&w, parentWindow, parentWindow->IsDesktop() ? HWND_TOP : HWND_BOTTOM);

    // This structure puts height before width and y before x, the reverse of the parameters. Its
    // style still carries the show bits that the record leaves out.
    CREATESTRUCTW create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // Undoes a half-made window. One that has accepted WM_NCCREATE goes through DestroyWindow and
    // hears of its end; an earlier one is released without a message. A window already gone needs
    // neither.
    auto fail = [&]() -> HWND {
        if (tree.Find(hwnd)) {
            if (w.created)
                DestroyWindow(hwnd);
            else
                ReleaseWindow(&w);
        }
        return nullptr;
    };
    if (desktop.Hooks().HasHooks(WH_CBT)) {
        CBT_CREATEWNDW info{&create, HWND_TOP};
        // A nonzero answer from the hook refuses the window, before its own procedure has been
        // sent WM_NCCREATE.
        if (desktop.Hooks().Call(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                                 reinterpret_cast<LPARAM>(&info)))
            return fail();
        if (!tree.Find(hwnd))
            return nullptr;
    }
    // The size limits are applied before WM_NCCREATE, so that the creation structure carries the
    // final size.
    if ((style & WS_THICKFRAME) || overlapped) {
        const MINMAXINFO info = desktop.Positioner().MinMaxInfo(&w);
        if (!tree.Find(hwnd))
            return nullptr;
        // std::clamp needs a low bound no greater than the high one, hence the inner max: a
        // minimum of 120 with a maximum of 100 gives bounds of 120 and 120, and the minimum wins.
        const int cx = std::clamp<int>(w.rect.Width(), info.ptMinTrackSize.x,
                                       std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
        const int cy = std::clamp<int>(w.rect.Height(), info.ptMinTrackSize.y,
                                       std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
        w.rect = CRect(w.rect.TopLeft(), CSize(cx, cy));
        w.normalRect = w.rect;
        create.cx = cx;
        create.cy = cy;
    }
    // Zero refuses the window. It then gets WM_NCDESTROY but no WM_DESTROY, and the second lookup
    // covers a handler that ended the window itself.
    if (!Send(&w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        if (tree.Find(hwnd)) {
            Send(&w, WM_NCDESTROY, 0, 0);
            if (tree.Find(hwnd))
                ReleaseWindow(&w);
        }
        return nullptr;
    }
    if (!tree.Find(hwnd))
        return nullptr;
    // From here on, a failure takes the DestroyWindow path.
    w.created = true;
    {
        // With FALSE the message carries a single RECT: the window rectangle goes in and the
        // client rectangle comes back in the same place. A handler that takes 30 off the top turns
        // (0, 0, 200, 100) into (0, 30, 200, 100).
        RECT calc = w.rect;
        Send(&w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
        if (!tree.Find(hwnd))
            return nullptr;
        w.client = calc;
    }
    // Only -1 refuses here, while for WM_NCCREATE it is 0.
    if (Send(&w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
        return fail();
    if (!tree.Find(hwnd))
        return nullptr;
    // Size and position are those of the client area, not of the window with its frame.
    Send(&w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(w.client.Width()), static_cast<WORD>(w.client.Height())));
    if (tree.Find(hwnd))
        Send(&w, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(w.client.left), static_cast<WORD>(w.client.top)));
    if (!tree.Find(hwnd))
        return nullptr;
    // If both bits are set, maximizing wins, and the choice of show command below keeps the same
    // order.
    if (style & WS_MAXIMIZE)
        desktop.Positioner().Maximize(&w, false, false);
    else if (style & WS_MINIMIZE)
        desktop.Positioner().Minimize(&w, false, false);
    if (!tree.Find(hwnd))
        return nullptr;
    desktop.Notify(hwnd, WindowEvent::Created);
    if ((style & WS_VISIBLE) && tree.Find(hwnd)) {
        const int command = (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                            : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                    : SW_SHOW;
        desktop.Positioner().Show(&w, command);
    }
    // The window may have gone while it was being shown; the caller then gets null rather than a
    // dead handle.
    return tree.Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    // The order is fixed: ask the hook, hide, destroy owned windows, then WM_DESTROY down the tree
    // and WM_NCDESTROY back up. The pin keeps the record readable, so the dead flag can be tested
    // after each step that may run other code.
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    WindowPtr window = tree.Pin(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->IsDesktop()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A call made from a handler during the teardown reports success and leaves the work to the
    // outer call.
    if (window->destroying)
        return TRUE;
    // The hook is asked before anything has changed, so a refusal leaves the window as it was.
    if (desktop.Hooks().HasHooks(WH_CBT) &&
        desktop.Hooks().Call(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0))
        return FALSE;
    if (window->dead)
        return TRUE;
    if (window->style & WS_VISIBLE)
        desktop.Positioner().SetWindowPos(window.get(), nullptr, 0, 0, 0, 0,
                                          SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                              SWP_NOACTIVATE);
    if (window->dead)
        return TRUE;
    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are collected first, because destroying one window may take others on the list with
    // it. The nested call simply fails for a handle that has gone, and it deals with that window's
    // own owned windows in turn.
    for (Window* top : tree.TopLevels()) {
        if (top->owner == hwnd)
            owned.push_back(top->handle);
    }
    for (HWND other : owned)
        DestroyWindow(other);
    if (window->dead)
        return TRUE;
    MarkDestroying(window.get());
    // The focus code is told while the subtree is still in place, before the first WM_DESTROY.
    desktop.Focus().WindowLeaving(window.get(), false);
    SendDestroy(hwnd);
    SendNcDestroy(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Desktop::Get().Tree().Find(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    // Ancestors count: a visible button in a hidden dialog gives FALSE.
    return w && w->IsShown();
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    // Only the window's own bit counts, so a button in a disabled dialog still reads as enabled.
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    // The result tells whether the window was disabled before the call, not whether the call
    // worked.
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // The window is already in the state asked for, so no message is sent. Enabling an enabled
    // window compares false with false and returns FALSE.
    if (wasDisabled == !enable)
        return wasDisabled;
    Desktop& desktop = Desktop::Get();
    if (!enable) {
        // Sent while the window is still enabled, so that it can leave a mode such as mouse
        // capture. The handler may destroy it, hence the new lookup.
        Send(hwnd, WM_CANCELMODE, 0, 0);
        w = desktop.Tree().Find(hwnd);
        if (!w)
            return wasDisabled;
        w->style |= WS_DISABLED;
        desktop.Focus().WindowLeaving(w, true);
    } else {
        w->style &= ~WS_DISABLED;
    }
    Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    return w && w->IsIconic();
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    return w && w->IsZoomed();
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowTree& tree = Desktop::Get().Tree();
    const Window* ancestor = tree.Find(parent);
    const Window* w = tree.Find(hwnd);
    if (!ancestor || !w)
        return FALSE;
    // Climbs only through windows that have WS_CHILD. The step comes before the comparison, so a
    // window is not its own child, and the desktop is not accepted as a parent.
    while (w->IsChild() && w->parent && !w->parent->IsDesktop()) {
        w = w->parent;
        if (w == ancestor)
            return TRUE;
    }
    return FALSE;
}

HWND GetDesktopWindow() {
    return Desktop::Get().Tree().DesktopWindow()->handle;
}

// ---- The tree

HWND GetParent(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    if (!w || w->IsDesktop())
        return nullptr;
    // A child yields its parent and a popup its owner. An overlapped window yields null even if it
    // has an owner, which GW_OWNER still reports.
    if (w->IsChild())
        return w->parent->handle;
    if (w->style & WS_POPUP)
        return w->owner;
    return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    WindowPtr w = tree.Pin(child);
    Window* target = newParent ? tree.Find(newParent) : tree.DesktopWindow();
    if (!w || !target || w->IsDesktop()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A window placed beneath itself or its own descendant would close the parent chain into a
    // ring, and the climbs that look for the desktop would not end.
    if (target == w.get() || target->IsDescendantOf(w.get())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND previous = w->parent->handle;
    // Noted before the window is hidden for the move, so that the last step knows whether to show
    // it again. WS_CHILD is not changed here; that is left to the caller.
    const bool visible = (w->style & WS_VISIBLE) != 0;
    WindowPositioner& positioner = desktop.Positioner();
    if (visible)
        positioner.SetWindowPos(w.get(), nullptr, 0, 0, 0, 0,
                                SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                    SWP_NOACTIVATE);
    if (w->dead || !tree.Find(target->handle))
        return nullptr;
    tree.Unlink(w.get());
    tree.Link(w.get(), target, HWND_TOP);
    // Only top-level windows keep pixels of their own; a child draws into its top-level's.
    if (!w->IsTopLevel())
        w->surface.reset();
    positioner.SetWindowPos(w.get(), HWND_TOP, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                                (visible ? SWP_SHOWWINDOW : 0));
    return previous;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* w = LookupWindow(hwnd);
    if (!w || w->IsDesktop())
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent->handle;
    case GA_ROOT:
        return w->TopLevel()->handle;
    case GA_ROOTOWNER: {
        Window* root = w->TopLevel();
        // Owners can form a ring, as when two popups are each made the other's owner through
        // SetWindowLongPtrW. Limiting the climb to the number of windows makes it end.
        std::size_t steps = tree.Count();
        while (steps-- > 0) {
            // GetParent gives null for an overlapped window, so the climb stops there even if that
            // window is owned.
            Window* next = tree.Find(GetParent(root->handle));
            if (!next)
                break;
            root = next->TopLevel();
        }
        return root->handle;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* w = LookupWindow(hwnd);
    if (!w)
        return nullptr;
    // The desktop has no parent and so no siblings, which the null stands for.
    auto siblings = [w]() -> const std::vector<Window*>* {
        return w->parent ? &w->parent->children : nullptr;
    };
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings() && !siblings()->empty() ? siblings()->front()->handle : nullptr;
    case GW_HWNDLAST:
        return siblings() && !siblings()->empty() ? siblings()->back()->handle : nullptr;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        if (!siblings())
            return nullptr;
        const auto& list = *siblings();
        auto it = std::find(list.begin(), list.end(), w);
        // The list runs from the topmost window down, so next means the one below and previous the
        // one above.
        if (cmd == GW_HWNDNEXT)
            return it + 1 < list.end() ? (*(it + 1))->handle : nullptr;
        return it != list.begin() ? (*(it - 1))->handle : nullptr;
    }
    case GW_OWNER:
        // The owner is stored as a handle and may outlast its window, so it is checked before
        // being returned.
        return tree.Find(w->owner) ? w->owner : nullptr;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP:
        for (Window* top : tree.TopLevels()) {
            // Only windows owned directly by this one count, not those owned by its popups.
            if (top->owner == hwnd && (top->style & WS_VISIBLE) && !(top->style & WS_DISABLED))
                return top->handle;
        }
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_GW_COMMAND);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    Window* w = hwnd ? LookupWindow(hwnd) : Desktop::Get().Tree().DesktopWindow();
    return w && !w->children.empty() ? w->children.front()->handle : nullptr;
}

HWND GetLastActivePopup(HWND hwnd) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* w = LookupWindow(hwnd);
    if (!w)
        return nullptr;
    Window* popup = tree.Find(w->lastActivePopup);
    // The remembered popup counts only while it exists, is visible and is enabled. Otherwise the
    // window itself is the answer.
    if (popup && (popup->style & WS_VISIBLE) && !(popup->style & WS_DISABLED))
        return popup->handle;
    return hwnd;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = LookupWindow(dialog);
    if (!w)
        return nullptr;
    // Looks at direct children only. If two share an id, the upper one in the z-order is found.
    for (Window* child : w->children) {
        if (static_cast<int>(child->id) == id)
            return child->handle;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    // In other windows the same field holds the menu given at creation, so they report 0.
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* root = parent ? LookupWindow(parent) : tree.DesktopWindow();
    if (!root || !proc)
        return FALSE;
    // Works on handles because the callback may destroy windows; those that have gone are passed
    // over. FALSE means either bad arguments or that the callback stopped the walk.
    for (HWND hwnd : tree.Handles(root)) {
        if (tree.Find(hwnd) && !proc(hwnd, lParam))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    WindowTree& tree = Desktop::Get().Tree();
    if (!proc)
        return FALSE;
    // The handles are copied before the first callback, so windows opened by a callback are not
    // visited in this walk.
    std::vector<HWND> tops;
    for (Window* top : tree.TopLevels())
        tops.push_back(top->handle);
    for (HWND hwnd : tops) {
        if (tree.Find(hwnd) && !proc(hwnd, lParam))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
    Desktop& desktop = Desktop::Get();
    Window* root = parent ? LookupWindow(parent) : desktop.Tree().DesktopWindow();
    if (!root)
        return nullptr;
    const WindowClass* cls = className ? desktop.Classes().Find(className) : nullptr;
    // An unregistered class cannot match, which is different from a null class name, where any
    // class will do.
    if (className && !cls)
        return nullptr;
    // Children up to and including childAfter are skipped, so passing the last result back in
    // continues the search. A handle that is not among the children never starts it, and the
    // result is null.
    bool started = childAfter == nullptr;
    for (Window* child : root->children) {
        if (!started) {
            started = child->handle == childAfter;
            continue;
        }
        if (cls && child->windowClass != cls)
            continue;
        // Compared with the stored text, exactly and with case; the child is not sent a message.
        if (windowName && child->text != windowName)
            continue;
        return child->handle;
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    return FindWindowExW(nullptr, nullptr, className, windowName);
}

// ---- Window data

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // Unlike GetParent, this reports the owner of an overlapped window too.
        return reinterpret_cast<LONG_PTR>(w->IsChild() && w->parent ? w->parent->handle : w->owner);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default: {
        // Stays zero when the index is out of range; the error code tells that apart from a stored
        // zero.
        LONG_PTR value = 0;
        ExtraAccess<LONG_PTR>(*w, index, &value, nullptr);
        return value;
    }
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = LookupWindow(hwnd);
    // The desktop's data can be read through the getter but not changed here.
    if (!w || w->IsDesktop())
        return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(w->proc);
        // The old procedure is returned so that a caller putting its own in front can pass
        // messages on.
        w->proc = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_HWNDPARENT:
        previous = GetWindowLongPtrW(hwnd, index);
        // For a child nothing is changed and its parent is returned; moving a child is the work of
        // SetParent.
        if (!w->IsChild()) {
            Window* owner = Desktop::Get().Tree().Find(reinterpret_cast<HWND>(value));
            // As at creation, the owner is raised to its top-level window. A handle that is not
            // found, or the window's own, leaves it without an owner.
            w->owner = owner && owner != w ? owner->TopLevel()->handle : nullptr;
        }
        return previous;
    case GWLP_ID:
        previous = w->id;
        w->id = value;
        return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return SetStyle(*w, index, static_cast<DWORD>(value));
    case GWLP_USERDATA:
        previous = w->userData;
        w->userData = value;
        return previous;
    default:
        // One call reads the old value and then writes the new one; a bad index changes nothing.
        if (ExtraAccess<LONG_PTR>(*w, index, &previous, &value))
            return previous;
        return 0;
    }
}

LONG GetWindowLongW(HWND hwnd, int index) {
    // Extra bytes are read at the width of a LONG. With 4 extra bytes, index 0 works here, but on
    // a 64-bit build it fails in GetWindowLongPtrW, which needs 8.
    if (index >= 0) {
        Window* w = LookupWindow(hwnd);
        LONG value = 0;
        if (w)
            ExtraAccess<LONG>(*w, index, &value, nullptr);
        return value;
    }
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    if (index >= 0) {
        Window* w = LookupWindow(hwnd);
        LONG previous = 0;
        // Writes only the bytes of a LONG, so a neighbouring value that starts 4 bytes further on
        // is left alone.
        if (w)
            ExtraAccess<LONG>(*w, index, &previous, &value);
        return previous;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, static_cast<DWORD>(value)));
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
    if (!text || maxCount <= 0 || !LookupWindow(hwnd))
        return 0;
    // Emptied first, so that a window which does not answer WM_GETTEXT still leaves a terminated
    // string. The count returned is whatever the window reports.
    text[0] = 0;
    return static_cast<int>(
        Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!LookupWindow(hwnd))
        return 0;
    return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!LookupWindow(hwnd))
        return FALSE;
    // The window's procedure decides the outcome; an answer of 0 becomes FALSE.
    return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    Window* w = LookupWindow(hwnd);
    if (!w || !name) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const std::wstring key = PropKey(name);
    // An existing name has its value replaced, so each key is held once and the other calls can
    // stop at the first match.
    for (auto& [propName, value] : w->props) {
        if (propName == key) {
            value = data;
            return TRUE;
        }
    }
    w->props.emplace_back(key, data);
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    if (!w || !name)
        return nullptr;
    const std::wstring key = PropKey(name);
    for (const auto& [propName, value] : w->props) {
        if (propName == key)
            return value;
    }
    return nullptr;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    if (!w || !name)
        return nullptr;
    const std::wstring key = PropKey(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it) {
        if (it->first == key) {
            // Copied out before the erase, which invalidates the iterator. Only the entry goes;
            // the value is handed back to the caller.
            const HANDLE value = it->second;
            w->props.erase(it);
            return value;
        }
    }
    return nullptr;
}

int EnumPropsW(HWND hwnd, PROPENUMPROCW proc) {
    Window* w = LookupWindow(hwnd);
    if (!w || !proc)
        return -1;
    // Walks a copy, so the callback may add or remove properties without upsetting the loop. Such
    // changes do not show in this walk.
    const auto props = w->props;
    // A window without properties also gives -1. Otherwise the result is the last callback's
    // answer, where 0 means it stopped the walk.
    int result = -1;
    for (const auto& [name, value] : props) {
        result = proc(hwnd, name.c_str(), value);
        if (!result)
            break;
    }
    return result;
}
