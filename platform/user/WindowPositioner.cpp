/*
 * Places, sizes, stacks and shows windows. Showing, minimising, maximising and restoring each work
 * out a rectangle and flags, then pass them to SetWindowPos, which changes the stored rectangles,
 * repaints and activates. Messages sent along the way run window procedures that may destroy the
 * window, so the methods pin it and test its dead mark before going on. The minimise and maximise
 * style bits are set before that call, because SetWindowPos reads them to decide whether the new
 * rectangle is also the one to restore to. Deferred batches are stored requests replayed through
 * the same path.
 */
#include "platform/user/WindowPositioner.h"
#include "platform/gdi/UserDraw.h"

#include "platform/base/LastError.h"
#include "platform/user/Activation.h"
#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/Messaging.h"
#include "platform/user/NonClient.h"
#include "platform/user/Painter.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace platform::user {

namespace {

constexpr int kMinimizedWidth = 160;

// True for a thick frame, and also for a plain overlapped window, which is neither child nor
// popup.
bool IsResizable(const Window* w) {
    return (w->style & WS_THICKFRAME) || (!w->IsChild() && !(w->style & WS_POPUP));
}

// Where minimised windows go: top-level ones off the screen, child windows in a row along
// the bottom of their parent.
CRect IconicRect(const Window* w) {
    const CSize frame = nonclient::FrameSize(w->style, w->exStyle);
    const int width = kMinimizedWidth;
    // WS_CAPTION is added for the measurement so that a window without a caption still gets a
    // title bar's height when minimised.
    const int height = nonclient::CaptionHeight(w->style | WS_CAPTION, w->exStyle) + 2 * frame.cy;
    if (w->IsTopLevel())
        return CRect(-32000, -32000, -32000 + width, -32000 + height);
    const CRect parentClient(0, 0, w->parent->client.Width(), w->parent->client.Height());
    // Slots run from the left, each 160 wide: slot 2 spans 320 to 480. A slot counts as taken when
    // a minimised sibling has exactly that rectangle, so one dragged elsewhere gives its slot
    // back. The search ends because the siblings are finite. The row does not wrap at the parent's
    // right edge.
    int slot = 0;
    for (;; ++slot) {
        const CRect candidate(slot * width, parentClient.bottom - height, (slot + 1) * width,
                              parentClient.bottom);
        bool taken = false;
        for (const Window* sibling : w->parent->children) {
            if (sibling != w && sibling->IsIconic() && sibling->rect == candidate)
                taken = true;
        }
        if (!taken)
            return candidate;
    }
}

// What a change of place, size, order or visibility leaves to be painted: a top-level
// window keeps its own pixels when it only moves; a child window's pixels are part of its
// parent's, so the parent paints what the child uncovered and the child paints itself anew.
void Repaint(Window* window, const CRect& oldRect, UINT flags, bool shown, bool hidden) {
    Desktop& desktop = Desktop::Get();
    const bool topLevel = window->IsTopLevel();
    const bool sized = !(flags & SWP_NOSIZE);
    const bool moved = !(flags & SWP_NOMOVE);
    const bool restacked = !(flags & SWP_NOZORDER);
    if (topLevel) {
        // This comes before the SWP_NOREDRAW test, so a resize that asks for no painting still
        // reaches the window's surface.
        if (sized)
            desktop.Surfaces().SurfaceOf(window);
        desktop.Surfaces().Touch();
    }
    if (flags & SWP_NOREDRAW)
        return;
    Painter& painter = desktop.Paint();
    // The hidden window has nothing to paint itself. For a child, the parent paints the place it
    // held.
    if (hidden) {
        if (!topLevel)
            painter.Expose(window->parent, gdi::Region(oldRect));
        return;
    }
    if (!window->IsShown())
        return;
    if (shown || sized || (flags & SWP_FRAMECHANGED) || (!topLevel && (moved || restacked)))
        painter.InvalidateAll(window);
    // Only the part of the old place that the new one does not cover is exposed. A child moved
    // from (0,0)-(100,50) to (30,0)-(130,50) uncovers (0,0)-(30,50).
    if (!topLevel && (moved || sized))
        painter.Expose(window->parent,
                       gdi::Region::Combine(gdi::Region(oldRect), gdi::Region(window->rect),
                                            gdi::Region::Op::Diff));
}

} // namespace

// Asks the window for its client area: the procedure gets the proposed window rectangle in rgrc[0]
// and overwrites it with the client rectangle, in the same coordinates. The old window and client
// rectangles go along for reference. The window may be dead on return, so the caller must check
// before using the result.
CRect WindowPositioner::CalcClient(Window* window, const RECT& newRect, WINDOWPOS* pos) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newRect;
    params.rgrc[1] = window->rect;
    params.rgrc[2] = window->client;
    params.lppos = pos;
    Send(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    CRect client(params.rgrc[0]);
    // A frame larger than the window can turn the rectangle inside out. With left 50 and right 40,
    // right becomes 50 and the client is empty instead of having a negative width.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

CRect WindowPositioner::WorkArea(const Window* window) const {
    // A window manager's frame around the window takes its share of the work area.
    CRect work = Desktop::Get().ScreenState().WorkAreaNear(window->normalRect);
    work.DeflateRect(&window->decoration);
    return work;
}

// Shifts a top-level window down when its top lies above the work area, keeping its size. With a
// work area starting at 30, a top of -20 moves down by 50. The other three edges are not held to
// the work area.
CRect WindowPositioner::CaptionInReach(const Window* window, CRect place) const {
    if (!window->IsTopLevel())
        return place;
    const CRect work = WorkArea(window);
    if (place.top < work.top)
        place.OffsetRect(0, work.top - place.top);
    return place;
}

// Fills in default size limits and lets the window change them through WM_GETMINMAXINFO. The
// answer is returned as the window left it, and the window may have been destroyed meanwhile, so
// callers test for that and deal with odd values themselves.
MINMAXINFO WindowPositioner::MinMaxInfo(Window* window) {
    Desktop& desktop = Desktop::Get();
    const CSize frame = nonclient::FrameSize(window->style, window->exStyle);
    CRect area;
    if (window->IsTopLevel()) {
        const CRect work = WorkArea(window);
        area = CRect(0, 0, work.Width(), work.Height());
    } else {
        area = CRect(0, 0, window->parent->client.Width(), window->parent->client.Height());
    }
    MINMAXINFO info{};
    // A maximised window hangs its frame over the edges of the area. With an area of 1920 by 1040
    // and a frame 8 thick, it is 1936 by 1056 at (-8,-8).
    info.ptMaxSize = CPoint(area.Width() + 2 * frame.cx, area.Height() + 2 * frame.cy);
    info.ptMaxPosition = CPoint(-frame.cx, -frame.cy);
    if ((window->style & WS_CAPTION) == WS_CAPTION || (window->style & WS_THICKFRAME))
        info.ptMinTrackSize =
            CPoint(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK));
    // The upper tracking limit comes from the whole virtual screen, not the work area, so a window
    // may be stretched across monitors.
    const CRect screen = desktop.ScreenState().VirtualBounds();
    info.ptMaxTrackSize = CPoint(screen.Width() + 2 * frame.cx, screen.Height() + 2 * frame.cy);
    Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// The request is first completed and trimmed, then offered to the window in WM_WINDOWPOSCHANGING,
// which may rewrite it. What comes back is committed, painted and activated, and
// WM_WINDOWPOSCHANGED reports it. False means that nothing was applied: a bad window, or one
// destroyed before the commit.
bool WindowPositioner::SetWindowPos(Window* window, HWND after, int x, int y, int cx, int cy,
                                    UINT flags) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    if (!window || window->IsDesktop()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const HWND hwnd = window->handle;
    // Keeps the object alive while messages run, so that its dead mark can still be read after the
    // window is destroyed.
    const WindowPtr pin = tree.Pin(hwnd);
    // A window cannot be placed behind itself, so such a request leaves the order alone.
    if (after == hwnd)
        flags |= SWP_NOZORDER;
    // Ignored arguments are replaced by the current values, because the comparisons below and the
    // WINDOWPOS sent to the window need real numbers. Show, for one, passes zeros.
    if (flags & SWP_NOMOVE) {
        x = window->rect.left;
        y = window->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = window->rect.Width();
        cy = window->rect.Height();
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    // The tracking limits hold for what asks first (a display's own resize does not).
    if (!(flags & (SWP_NOSIZE | SWP_NOSENDCHANGING)) && IsResizable(window) &&
        !window->IsIconic() && !window->IsZoomed() &&
        (cx != window->rect.Width() || cy != window->rect.Height())) {
        const MINMAXINFO info = MinMaxInfo(window);
        if (window->dead)
            return false;
        // The window may have answered with a maximum below its minimum, and std::clamp needs
        // ordered bounds. The minimum wins: with 200 and 100, the range becomes 200 to 200.
        cx = std::clamp<int>(cx, info.ptMinTrackSize.x,
                             std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
        cy = std::clamp<int>(cy, info.ptMinTrackSize.y,
                             std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    }
    // What does not change is reported as not asked for.
    if (x == window->rect.left && y == window->rect.top)
        flags |= SWP_NOMOVE;
    if (cx == window->rect.Width() && cy == window->rect.Height())
        flags |= SWP_NOSIZE;
    // Dropping a show or hide that changes nothing keeps the steps below from repainting and
    // announcing a window already in that state.
    const bool visible = (window->style & WS_VISIBLE) != 0;
    if ((flags & SWP_SHOWWINDOW) && visible)
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !visible)
        flags &= ~SWP_HIDEWINDOW;

    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The handler edits pos in place, so the flags and numbers have to be brought into
        // agreement again afterwards. A handler that sets SWP_NOSIZE but leaves another width in
        // cx gets the current width back, and one that restores the old position gets SWP_NOMOVE.
        Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (window->dead)
            return false;
        if (pos.flags & SWP_NOMOVE) {
            pos.x = window->rect.left;
            pos.y = window->rect.top;
        }
        if (pos.flags & SWP_NOSIZE) {
            pos.cx = window->rect.Width();
            pos.cy = window->rect.Height();
        }
        if (pos.x == window->rect.left && pos.y == window->rect.top)
            pos.flags |= SWP_NOMOVE;
        if (pos.cx == window->rect.Width() && pos.cy == window->rect.Height())
            pos.flags |= SWP_NOSIZE;
    }
    // From here on the flags are the ones the window agreed to, not the caller's.
    flags = pos.flags;
    const CRect newRect(pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0));
    CRect newClient;
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        newClient = CalcClient(window, newRect, &pos);
        if (window->dead)
            return false;
    } else {
        // A plain move carries the client area along without asking the window. Moved by (10,5), a
        // client area at (8,30) goes to (18,35).
        newClient = window->client + (newRect.TopLeft() - window->rect.TopLeft());
    }
    const CRect oldRect = window->rect;
    window->rect = newRect;
    window->client = newClient;
    // The minimised or maximised rectangle must not overwrite the place that Restore goes back to.
    // This is why Minimize and Maximize set their style bits before calling here, and Restore
    // clears them first.
    if (!window->IsIconic() && !window->IsZoomed())
        window->normalRect = newRect;

    if (!(flags & SWP_NOZORDER)) {
        HWND place = pos.hwndInsertAfter;
        if (window->IsTopLevel()) {
            if (place == HWND_TOPMOST)
                window->exStyle |= WS_EX_TOPMOST;
            else if (place == HWND_NOTOPMOST)
                window->exStyle &= ~WS_EX_TOPMOST;
        } else if (place == HWND_TOPMOST || place == HWND_NOTOPMOST) {
            // A child window has no topmost layer, so both special places mean the top among its
            // siblings.
            place = HWND_TOP;
        }
        tree.Restack(window, place);
    }

    bool shown = false;
    bool hidden = false;
    // A child window given a new size is laid out anew, as one shown again is: a parent that
    // does not clip it and was resized with it may still have to paint over it (see
    // Painter::Update). One only moved, as a view scrolls its children, is not.
    if (!(flags & SWP_NOSIZE) && !window->IsTopLevel())
        window->shownUnpainted = true;
    // The style changes before Repaint, which asks whether the window is shown. If both flags are
    // set, showing wins.
    if (flags & SWP_SHOWWINDOW) {
        window->style |= WS_VISIBLE;
        window->shownUnpainted = true;
        shown = true;
    } else if (flags & SWP_HIDEWINDOW) {
        window->style &= ~WS_VISIBLE;
        hidden = true;
    }

    Repaint(window, oldRect, flags, shown, hidden);

    if (hidden)
        desktop.Focus().WindowLeaving(window, false);
    else if (window->IsTopLevel() && !(flags & SWP_NOACTIVATE) && (window->style & WS_VISIBLE)) {
        // An activated window comes to the top even when its z-order was to stay.
        if ((flags & SWP_NOZORDER) && desktop.Focus().Active() != hwnd)
            tree.Restack(window, HWND_TOP);
        desktop.Focus().SetActive(window, WA_ACTIVE, false);
    }
    // Activation can destroy the window too. The change has been applied by then, so this counts
    // as success, unlike the earlier exits.
    if (window->dead)
        return true;

    Send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // Announced after the window has handled its own message, and not at all if that handling
    // destroyed it.
    if (shown && !window->dead)
        desktop.Notify(hwnd, WindowEvent::Shown);
    return true;
}

// Carries out a show command and returns whether the window was visible before, not whether the
// command succeeded. An unknown command sets the last error and still returns the earlier
// visibility.
bool WindowPositioner::Show(Window* window, int command) {
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const HWND hwnd = window->handle;
    WindowTree& tree = Desktop::Get().Tree();
    const WindowPtr pin = tree.Pin(hwnd);
    const bool child = window->IsChild();
    // Sends WM_SHOWWINDOW only when visibility is about to change. False means the handler
    // destroyed the window and the command must stop.
    auto announce = [&](bool show) {
        if (show != wasVisible)
            Send(window, WM_SHOWWINDOW, show, 0);
        return !window->dead;
    };
    // With these flags SetWindowPos ignores position, size and order, hence the zeros passed with
    // them.
    constexpr UINT kKeep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
    switch (command) {
    case SW_HIDE:
        if (wasVisible && announce(false))
            SetWindowPos(window, nullptr, 0, 0, 0, 0, kKeep | SWP_HIDEWINDOW | SWP_NOACTIVATE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (announce(true))
            Minimize(window, command == SW_SHOWMINIMIZED);
        break;
    case SW_SHOWMAXIMIZED:
        if (announce(true))
            Maximize(window, true);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
        // Child windows are not activated by being shown.
        const bool activate = command != SW_SHOWNOACTIVATE && !child;
        if (!announce(true))
            break;
        // Restore shows the window as well, so a minimised or maximised one needs no second call.
        if (window->IsIconic() || window->IsZoomed())
            Restore(window, activate);
        else
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         kKeep | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
        break;
    }
    case SW_SHOW:
    case SW_SHOWNA:
        if (announce(true))
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         kKeep | SWP_SHOWWINDOW |
                             (command == SW_SHOW && !child ? 0 : SWP_NOACTIVATE));
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        break;
    }
    return wasVisible;
}

// Puts the window in its minimised place and then settles activation. A WH_CBT hook that returns
// nonzero cancels the operation before anything has changed.
void WindowPositioner::Minimize(Window* window, bool activate, bool show) {
    Desktop& desktop = Desktop::Get();
    if (desktop.Hooks().HasHooks(WH_CBT) &&
        desktop.Hooks().Call(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(window->handle),
                             SW_MINIMIZE))
        return;
    const WindowPtr pin = desktop.Tree().Pin(window->handle);
    // Minimising twice must not lose the memory of having been maximised: the first pass clears
    // WS_MAXIMIZE, so a second reading would record false. For the same reason IsZoomed is read
    // before the style changes.
    if (!window->IsIconic()) {
        window->restoreToMaximized = window->IsZoomed();
        window->style = (window->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    }
    const CRect iconic = IconicRect(window);
    window->minPosition = iconic.TopLeft();
    // Read before SetWindowPos, which may itself change the active window.
    const bool wasActive = desktop.Focus().Active() == window->handle;
    SetWindowPos(window, nullptr, iconic.left, iconic.top, iconic.Width(), iconic.Height(),
                 SWP_NOZORDER | SWP_FRAMECHANGED | (show ? SWP_SHOWWINDOW : 0) |
                     (activate ? 0 : SWP_NOACTIVATE));
    // A window minimised without activation hands activity to another one. One that stays active
    // gives up the keyboard focus instead.
    if (!activate && wasActive && !window->dead)
        desktop.Focus().ActivateNext(window);
    else if (activate && !window->dead && desktop.Focus().Active() == window->handle)
        desktop.Focus().SetFocus(nullptr);
}

void WindowPositioner::Maximize(Window* window, bool activate, bool show) {
    Desktop& desktop = Desktop::Get();
    if (desktop.Hooks().HasHooks(WH_CBT) &&
        desktop.Hooks().Call(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(window->handle),
                             SW_MAXIMIZE))
        return;
    const WindowPtr pin = desktop.Tree().Pin(window->handle);
    // A window manager announces what its panels take whenever they change (a taskbar that
    // started after the program, or was moved).
    if (window->IsTopLevel())
        desktop.FollowWorkAreas();
    // Asked while the style still describes the earlier state, since the window's procedure runs
    // here and may also destroy it.
    const MINMAXINFO info = MinMaxInfo(window);
    if (window->dead)
        return;
    const CRect target = MaximizedRect(window, info);
    window->maxPosition = info.ptMaxPosition;
    // Set before the call so that the tracking limits are skipped and normalRect keeps the place
    // to restore to.
    window->style = (window->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    SetWindowPos(window, nullptr, target.left, target.top, target.Width(), target.Height(),
                 SWP_NOZORDER | SWP_FRAMECHANGED | (show ? SWP_SHOWWINDOW : 0) |
                     (activate ? 0 : SWP_NOACTIVATE));
}

// Gives the part of a maximised top-level window that lies inside the work area, without the
// overhanging frame. (-8,-8)-(1928,1048) in a work area of 1920 by 1040 gives (0,0)-(1920,1040).
// Other windows, and one that misses the work area entirely, give their full rectangle.
CRect WindowPositioner::ShownRect(const Window* window) const {
    const CRect rect = window->ScreenRect();
    CRect inside;
    if (!window->IsTopLevel() || !window->IsZoomed() ||
        !inside.IntersectRect(rect, WorkArea(window)))
        return rect;
    return inside;
}

// The maximised position counts from the work area's corner for a top-level window and from the
// parent's client corner for a child. With a work area starting at (0,40), a position of (-8,-8)
// becomes (-8,32).
CRect WindowPositioner::MaximizedRect(const Window* window, const MINMAXINFO& info) const {
    const CPoint origin = window->IsTopLevel() ? WorkArea(window).TopLeft() : CPoint();
    return CRect(origin + CPoint(info.ptMaxPosition), CSize(info.ptMaxSize.x, info.ptMaxSize.y));
}

void WindowPositioner::Restore(Window* window, bool activate, bool show) {
    Desktop& desktop = Desktop::Get();
    // A window minimised while maximised goes back to maximised first, and a second restore brings
    // it to its normal place. Maximize calls the hook itself, so this branch does not reach the
    // SW_RESTORE call below.
    if (window->IsIconic() && window->restoreToMaximized) {
        window->style &= ~WS_MINIMIZE;
        window->restoreToMaximized = false;
        Maximize(window, activate, show);
        return;
    }
    if (desktop.Hooks().HasHooks(WH_CBT) &&
        desktop.Hooks().Call(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(window->handle),
                             SW_RESTORE))
        return;
    // With both bits cleared, SetWindowPos applies the tracking limits again and records the
    // resulting rectangle as the normal one.
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    const CRect normal = CaptionInReach(window, window->normalRect);
    SetWindowPos(window, nullptr, normal.left, normal.top, normal.Width(), normal.Height(),
                 SWP_NOZORDER | SWP_FRAMECHANGED | (show ? SWP_SHOWWINDOW : 0) |
                     (activate ? 0 : SWP_NOACTIVATE));
}

// Placement rectangles count from the corner of the primary work area, except for tool windows and
// children, which use plain coordinates. With that corner at (0,40), a window at (100,140) is
// reported at (100,100), and SetPlacement adds the 40 back.
CPoint WindowPositioner::WorkspaceOffset(const Window* window) const {
    if (!window->IsTopLevel() || (window->exStyle & WS_EX_TOOLWINDOW))
        return {};
    return Desktop::Get().ScreenState().PrimaryWork().TopLeft();
}

// Reports the stored state without moving anything. The length field is written here, not checked,
// whereas SetPlacement insists on it.
bool WindowPositioner::GetPlacement(Window* window, WINDOWPLACEMENT* placement) {
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const CPoint offset = WorkspaceOffset(window);
    placement->length = sizeof(WINDOWPLACEMENT);
    // Reported only while the window is minimised, when it decides what the next restore does.
    placement->flags =
        window->IsIconic() && window->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = window->IsIconic()   ? SW_SHOWMINIMIZED
                         : window->IsZoomed() ? SW_SHOWMAXIMIZED
                                              : SW_SHOWNORMAL;
    placement->ptMinPosition = window->minPosition;
    placement->ptMaxPosition = window->maxPosition;
    placement->rcNormalPosition = window->normalRect - offset;
    return true;
}

bool WindowPositioner::SetPlacement(Window* window, const WINDOWPLACEMENT* placement) {
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const WindowPtr pin = Desktop::Get().Tree().Pin(window->handle);
    // Stored before Show is called, because Restore takes its target from normalRect.
    window->normalRect = CRect(placement->rcNormalPosition) + WorkspaceOffset(window);
    window->minPosition = placement->ptMinPosition;
    window->maxPosition = placement->ptMaxPosition;
    window->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    const int command = static_cast<int>(placement->showCmd);
    // A minimised or maximised window takes the new normal rectangle as a note for later, and a
    // normal one moves to it at once.
    const bool normalState = !window->IsIconic() && !window->IsZoomed();
    // A window already in the state asked for is left alone, so the hooks and messages of Minimize
    // or Maximize do not run again.
    const bool keepsState =
        (command == SW_SHOWMAXIMIZED && window->IsZoomed()) ||
        ((command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) &&
         window->IsIconic());
    if (normalState || command == SW_HIDE) {
        const CRect normal = CaptionInReach(window, window->normalRect);
        // The move comes before Show, so a hidden window appears in its new place, not in the old
        // one.
        if (normalState)
            SetWindowPos(window, nullptr, normal.left, normal.top, normal.Width(), normal.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!window->dead && !keepsState)
        Show(window, command);
    return true;
}

// Opens a batch under a new handle. The count only reserves room, so more windows than announced
// may be added.
HDWP WindowPositioner::BeginDefer(int count) {
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HDWP handle = reinterpret_cast<HDWP>(static_cast<ULONG_PTR>(NextHandleValue()));
    m_defer[handle].entries.reserve(static_cast<std::size_t>(count));
    return handle;
}

HDWP WindowPositioner::Defer(HDWP info, Window* window, HWND after, int x, int y, int cx, int cy,
                             UINT flags) {
    auto it = m_defer.find(info);
    if (it == m_defer.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DeferList& list = it->second;
    // Every window of one batch must have the same parent; a bad entry ends the batch.
    const HWND parent = window && window->parent ? window->parent->handle : nullptr;
    // The first window accepted sets the parent that the later ones are held to. On failure the
    // whole batch is dropped, and a later EndDefer with that handle fails with
    // ERROR_INVALID_HANDLE.
    if (!window || window->IsDesktop() || (list.parent && list.parent != parent)) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        m_defer.erase(it);
        return nullptr;
    }
    list.parent = parent;
    // A window keeps one entry per batch, so it is moved and painted once. If the first request
    // gives x 10 with SWP_NOSIZE and the second cx 200 with SWP_NOMOVE, the entry ends with both
    // values and neither flag.
    for (WINDOWPOS& entry : list.entries) {
        if (entry.hwnd != window->handle)
            continue;
        // A later request for the same window overrides what it names.
        if (!(flags & SWP_NOZORDER)) {
            entry.hwndInsertAfter = after;
            entry.flags &= ~SWP_NOZORDER;
        }
        if (!(flags & SWP_NOMOVE)) {
            entry.x = x;
            entry.y = y;
            entry.flags &= ~SWP_NOMOVE;
        }
        if (!(flags & SWP_NOSIZE)) {
            entry.cx = cx;
            entry.cy = cy;
            entry.flags &= ~SWP_NOSIZE;
        }
        // The last request decides between show and hide, so the earlier choice is removed before
        // the new flag is added below.
        if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            entry.flags &= ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
        // Activation is suppressed only if all the requests for this window asked for that.
        if (!(flags & SWP_NOACTIVATE))
            entry.flags &= ~SWP_NOACTIVATE;
        entry.flags |= flags & ~(SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return info;
    }
    list.entries.push_back(WINDOWPOS{window->handle, after, x, y, cx, cy, flags});
    return info;
}

// Replays the batch in the order in which its windows were first added. True means the handle was
// good, and the results of the single moves are not reported.
bool WindowPositioner::EndDefer(HDWP info) {
    auto it = m_defer.find(info);
    if (it == m_defer.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The entries are taken out and the handle is erased before the first move. Window procedures
    // run during the loop and may open or close batches of their own, which changes the map.
    const std::vector<WINDOWPOS> entries = std::move(it->second.entries);
    m_defer.erase(it);
    WindowTree& tree = Desktop::Get().Tree();
    for (const WINDOWPOS& entry : entries) {
        // Looked up again by handle at each step, because handling an earlier entry may have
        // destroyed a later window. Such an entry is skipped.
        if (Window* window = tree.Find(entry.hwnd))
            SetWindowPos(window, entry.hwndInsertAfter, entry.x, entry.y, entry.cx, entry.cy,
                         entry.flags);
    }
    return true;
}

} // namespace platform::user
