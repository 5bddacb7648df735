/*
 * Turns device and display events into window messages in two stages. First, Inject and the device
 * methods record the cursor and the asynchronous key state at once and push a RawInput on the
 * queue. Later, Cook updates the queue-side key state, picks the target window from the tree,
 * focus or capture, and fills in a MSG, or returns false when the input ends without one. Both
 * stages share the Desktop's InputState, which also holds the last click and the mouse tracking
 * that cooked moves and button input check.
 */
#include "platform/user/InputRouter.h"
#include "platform/gdi/UserDraw.h"

#include "platform/base/LastError.h"
#include "platform/base/ProcessClock.h"
#include "platform/user/Activation.h"
#include "platform/user/Desktop.h"
#include "platform/user/DisplayFollower.h"
#include "platform/user/HookTable.h"
#include "platform/user/InputState.h"
#include "platform/user/KeyMap.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messaging.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/TimerTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::user {

namespace {

constexpr UINT kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
// The pointer may wander this far (a square around where it rested) and still hover.
constexpr int kHoverSize = 4;

DWORD Now() {
    return GetTickCount();
}

bool Skipped(const Window* w, const std::vector<const Window*>& skip) {
    return std::find(skip.begin(), skip.end(), w) != skip.end();
}

// Inside the window's rectangle and, when it has one, its shape.
bool Covers(const Window* w, POINT screen) {
    // The shape is tested in coordinates from the window's corner: with the window at (100, 50),
    // the point (110, 55) is tested as (10, 5).
    const CRect rect = w->ScreenRect();
    if (!rect.PtInRect(screen))
        return false;
    return !w->shape || w->shape->Contains(screen.x - rect.left, screen.y - rect.top);
}

Window* Descend(Window* w, POINT screen, const std::vector<const Window*>& skip) {
    if (!w->ScreenClient().PtInRect(screen))
        return w;
    for (Window* child : w->children) {
        if (Skipped(child, skip) || !(child->style & WS_VISIBLE) || !Covers(child, screen))
            continue;
        // A disabled child takes no input: the point belongs to its parent.
        if (child->style & WS_DISABLED)
            return w;
        // The first child that covers the point settles it, with no return to its siblings, so the
        // order of children decides between overlapping ones.
        return Descend(child, screen, skip);
    }
    return w;
}

Window* FindAt(const WindowTree& tree, POINT screen, const std::vector<const Window*>& skip) {
    // A disabled top-level window is returned too, unlike a disabled child; CookMouse needs it to
    // bring forward the window that stands in for it.
    for (Window* top : tree.TopLevels()) {
        if (Skipped(top, skip) || !(top->style & WS_VISIBLE) || !Covers(top, screen))
            continue;
        return Descend(top, screen, skip);
    }
    return nullptr;
}

} // namespace

// ---- Devices

void InputRouter::MouseMove(POINT screen) {
    Desktop& desktop = Desktop::Get();
    // The cursor changes now though the message comes later, so input pushed after this takes the
    // new point.
    desktop.Input().cursor = screen;
    RawInput input;
    input.kind = RawInput::Kind::MouseMove;
    input.point = screen;
    input.time = Now();
    desktop.Queue().PushInput(input);
}

void InputRouter::Button(UINT button, bool down) {
    if (button > 2)
        return;
    Desktop& desktop = Desktop::Get();
    InputState::SetKey(desktop.Input().asyncKeys, kButtonKeys[button], down);
    RawInput input;
    input.kind = down ? RawInput::Kind::ButtonDown : RawInput::Kind::ButtonUp;
    input.point = desktop.Input().cursor;
    input.button = button;
    input.time = Now();
    desktop.Queue().PushInput(input);
}

void InputRouter::Wheel(int delta) {
    Desktop& desktop = Desktop::Get();
    RawInput input;
    input.kind = RawInput::Kind::Wheel;
    input.point = desktop.Input().cursor;
    input.wheelDelta = delta;
    input.time = Now();
    desktop.Queue().PushInput(input);
}

void InputRouter::Key(UINT vk, bool down, UINT scanCode, bool extended, bool held) {
    if (vk == 0 || vk > 0xFE)
        return;
    Desktop& desktop = Desktop::Get();
    // A zero scan code is looked up from the key. The extended flag is only added to: one the
    // caller gave stays set.
    if (scanCode == 0) {
        const KeyScan scan = ScanCodeOf(vk);
        scanCode = scan.scanCode;
        extended = extended || scan.extended;
    }
    RawInput input;
    input.kind = RawInput::Kind::Key;
    input.vk = vk;
    input.stateVk = vk;
    // Messages carry the general key and the state tables the sided one, so each is derived from
    // the other. VK_RCONTROL becomes VK_CONTROL with stateVk left at VK_RCONTROL; VK_SHIFT gets
    // VK_RSHIFT for scan code 0x36 and VK_LSHIFT for any other.
    switch (vk) {
    case VK_SHIFT:
        input.stateVk = scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
        break;
    case VK_CONTROL:
        input.stateVk = extended ? VK_RCONTROL : VK_LCONTROL;
        break;
    case VK_MENU:
        input.stateVk = extended ? VK_RMENU : VK_LMENU;
        break;
    case VK_LSHIFT:
    case VK_RSHIFT:
        input.vk = VK_SHIFT;
        break;
    case VK_LCONTROL:
    case VK_RCONTROL:
        input.vk = VK_CONTROL;
        break;
    case VK_LMENU:
    case VK_RMENU:
        input.vk = VK_MENU;
        break;
    default:
        break;
    }
    input.scanCode = scanCode;
    input.extended = extended;
    input.down = down;
    input.held = down && held;
    input.point = desktop.Input().cursor;
    input.time = Now();
    InputState::SetKey(desktop.Input().asyncKeys, input.stateVk, down);
    desktop.Queue().PushInput(input);
}

void InputRouter::Character(wchar_t ch) {
    Desktop& desktop = Desktop::Get();
    // A character with no key behind it becomes a VK_PACKET press and release. Neither this nor
    // CookKey touches the key state for it, so GetKeyState does not show it.
    for (bool down : {true, false}) {
        RawInput input;
        input.kind = RawInput::Kind::Key;
        input.vk = VK_PACKET;
        input.down = down;
        input.character = ch;
        input.point = desktop.Input().cursor;
        input.time = Now();
        desktop.Queue().PushInput(input);
    }
}

void InputRouter::Inject(const backend::InputEvent& event) {
    using Kind = backend::InputEvent::Kind;
    switch (event.kind) {
    case Kind::MouseMove:
        MouseMove(event.point);
        break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
        // Button takes its point from the recorded cursor, so a click elsewhere needs a move
        // queued first, or it would be aimed at the old point.
        if (Desktop::Get().Input().cursor != CPoint(event.point))
            MouseMove(event.point);
        Button(static_cast<UINT>(event.button), event.kind == Kind::ButtonDown);
        break;
    case Kind::Wheel:
        Wheel(event.wheelDelta);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        Key(event.vk, event.kind == Kind::KeyDown, event.scanCode, event.extended, event.held);
        break;
    case Kind::Character:
        Character(event.character);
        break;
    case Kind::Close:
        Close(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(event.window)));
        break;
    case Kind::Quit:
        Quit();
        break;
    case Kind::Sync: {
        RawInput input;
        input.kind = RawInput::Kind::Sync;
        input.sync = event.sync;
        Desktop::Get().Queue().PushInput(input);
        break;
    }
    case Kind::Placed:
    case Kind::Minimized:
    case Kind::Maximized:
    case Kind::Restored:
    case Kind::Focused:
    case Kind::Unfocused:
        Desktop::Get().Follower().Follow(event);
        break;
    }
}

void InputRouter::Close(HWND hwnd) {
    // As the close box of the window's own caption: a disabled window (behind a modal
    // dialog) cannot be closed.
    const Window* w = Desktop::Get().Tree().Find(hwnd);
    if (w && !(w->style & WS_DISABLED))
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void InputRouter::Quit() {
    Desktop::Get().Session().Ask();
}

// ---- Finding windows

Window* InputRouter::WindowAt(POINT screen, const Window* skip) const {
    // Goes by geometry, shape and styles and sends no message; HitTest asks the windows
    // themselves, so their procedures run.
    std::vector<const Window*> skipped;
    if (skip)
        skipped.push_back(skip);
    return FindAt(Desktop::Get().Tree(), screen, skipped);
}

Window* InputRouter::HitTest(POINT screen, LRESULT* hit) {
    WindowTree& tree = Desktop::Get().Tree();
    std::vector<const Window*> skipped;
    // Each transparent answer removes one window; the tree bounds the search.
    for (std::size_t tries = 0; tries <= tree.Count(); ++tries) {
        Window* w = FindAt(tree, screen, skipped);
        if (!w)
            return nullptr;
        const HWND hwnd = w->handle;
        // The window procedure runs here and may destroy the window, so the handle is looked up
        // again before w is used. If it is gone, the search ends with null instead of trying what
        // lay behind.
        const LRESULT code = Send(w, WM_NCHITTEST, 0, PointToLParam(screen));
        if (!tree.Find(hwnd))
            return nullptr;
        if (code != HTTRANSPARENT) {
            if (hit)
                *hit = code;
            return w;
        }
        // The next search starts from the top without this window and its children, so the point
        // falls to what lies behind it or to its parent.
        skipped.push_back(w);
    }
    return nullptr;
}

// ---- Messages from input

bool InputRouter::Cook(const RawInput& input, MSG& msg) {
    return input.kind == RawInput::Kind::Key ? CookKey(input, msg) : CookMouse(input, msg);
}

bool InputRouter::CookMouse(const RawInput& input, MSG& msg) {
    Desktop& desktop = Desktop::Get();
    InputState& state = desktop.Input();
    WindowTree& tree = desktop.Tree();
    Activation& focus = desktop.Focus();
    using Kind = RawInput::Kind;
    // Done before any early return, so the key state stays right even when no message results, and
    // MouseKeyFlags below already reflects this button.
    if (input.kind == Kind::ButtonDown || input.kind == Kind::ButtonUp)
        InputState::SetKey(state.keys, kButtonKeys[input.button], input.kind == Kind::ButtonDown);

    if (input.kind == Kind::Wheel) {
        // The wheel goes to the focus window, then the active one, and only then to the window
        // under the pointer.
        Window* target = tree.Find(focus.Focus());
        if (!target)
            target = tree.Find(focus.Active());
        if (!target)
            target = WindowAt(input.point);
        if (!target)
            return false;
        // The high word is the signed turn: a delta of -120 with no keys down gives 0xFF880000.
        // The coordinates stay relative to the screen.
        msg = MSG{target->handle,
                  WM_MOUSEWHEEL,
                  MAKEWPARAM(static_cast<WORD>(state.MouseKeyFlags()),
                             static_cast<WORD>(input.wheelDelta)),
                  PointToLParam(input.point),
                  input.time,
                  input.point};
    } else {
        LRESULT hit = HTCLIENT;
        Window* target = tree.Find(focus.Capture());
        const bool captured = target != nullptr;
        // With capture the target is fixed and is not asked for a hit code, so hit stays HTCLIENT.
        // Tracking still needs the window really under the pointer, found here without sending
        // messages.
        if (captured) {
            Window* under = WindowAt(input.point);
            UpdateTracking(
                under, under && under->ScreenClient().PtInRect(input.point) ? HTCLIENT : HTNOWHERE,
                input.point);
        } else {
            target = HitTest(input.point, &hit);
            UpdateTracking(target, hit, input.point);
        }
        if (!target || !tree.Find(target->handle))
            return false;
        const HWND hwnd = target->handle;
        const bool client = captured || hit == HTCLIENT;

        UINT message = 0;
        if (input.kind == Kind::MouseMove) {
            message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        } else {
            // Each button has three messages in a row (down, up, double click), so button 1 gives
            // WM_LBUTTONDOWN + 3, which is WM_RBUTTONDOWN, and its release is one more.
            const UINT base = (client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN) + 3 * input.button;
            message = input.kind == Kind::ButtonDown ? base : base + 1;
        }

        if (!target->IsEnabledChain()) {
            // Input for a disabled window goes nowhere; a press brings forward the window
            // that disabled it (a modal dialog's owner shows its dialog).
            Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(message)));
            if (input.kind == Kind::ButtonDown && tree.Find(hwnd)) {
                if (Window* popup = focus.StandIn(target->TopLevel()))
                    focus.SetActive(popup, WA_CLICKACTIVE, true);
            }
            return false;
        }

        if (input.kind == Kind::ButtonDown) {
            // Double click: the same button on the same window, soon enough and near enough.
            InputState::Click& last = state.lastClick;
            // In the client area only a class with CS_DBLCLKS gets double clicks; on the frame the
            // class style does not matter.
            const bool allowed =
                !client || (target->windowClass && (target->windowClass->style & CS_DBLCLKS));
            const bool again =
                last.valid && last.hwnd == hwnd && last.button == input.button &&
                last.nonClient == !client &&
                input.time - last.time <= desktop.Settings().doubleClickTime &&
                std::abs(input.point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(input.point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
            if (again && allowed) {
                // Two above the press is the double click: WM_LBUTTONDOWN, 0x0201, becomes 0x0203.
                // Clearing valid makes a third quick press an ordinary one that starts a new pair.
                message += 2;
                last.valid = false;
            } else {
                last =
                    InputState::Click{hwnd, input.button, !client, input.time, input.point, true};
            }
        }

        bool eat = false;
        if (input.kind == Kind::ButtonDown && !captured) {
            Window* top = target->TopLevel();
            // Only a press in a window that is not already active asks WM_MOUSEACTIVATE.
            // MA_NOACTIVATE lets the press through without activating; the two answers that eat it
            // drop it after the cursor message has been sent.
            if (top->handle != focus.Active()) {
                const LRESULT answer =
                    Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                         MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
                if (!tree.Find(hwnd))
                    return false;
                if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) &&
                    tree.Find(top->handle))
                    focus.SetActive(top, WA_CLICKACTIVE, true);
                eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
                if (!tree.Find(hwnd))
                    return false;
            }
        }
        // While the mouse is captured no WM_SETCURSOR is sent.
        if (!captured) {
            Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
            if (!tree.Find(hwnd))
                return false;
        }
        if (eat)
            return false;

        if (client) {
            // Client messages carry the key flags and coordinates from the client corner; frame
            // messages carry the hit code and screen coordinates. With the client area at (100,
            // 50), the screen point (110, 55) becomes (10, 5).
            const CPoint local(CPoint(input.point) - target->ClientOrigin());
            msg = MSG{hwnd,       message,    state.MouseKeyFlags(), PointToLParam(local),
                      input.time, input.point};
        } else {
            msg = MSG{hwnd,       message,    static_cast<WPARAM>(hit), PointToLParam(input.point),
                      input.time, input.point};
        }
        // Hooks see the finished message last, and a nonzero answer drops it. Any activation has
        // happened by then and is not undone.
        if (desktop.Hooks().HasHooks(WH_MOUSE)) {
            MOUSEHOOKSTRUCT info{input.point, hwnd, static_cast<UINT>(hit), 0};
            if (desktop.Hooks().Call(WH_MOUSE, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)))
                return false;
        }
        return true;
    }
    // Only the wheel gets here, since the other branch has returned; it had no hit test, so the
    // hook is told HTCLIENT.
    if (desktop.Hooks().HasHooks(WH_MOUSE)) {
        MOUSEHOOKSTRUCT info{input.point, msg.hwnd, static_cast<UINT>(HTCLIENT), 0};
        if (desktop.Hooks().Call(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&info)))
            return false;
    }
    return true;
}

bool InputRouter::CookKey(const RawInput& input, MSG& msg) {
    Desktop& desktop = Desktop::Get();
    InputState& state = desktop.Input();
    WindowTree& tree = desktop.Tree();
    const bool packet = input.vk == VK_PACKET;
    // Read before SetKey changes the state, so that a repeated press can be told from a first one.
    const bool wasDown = !packet && state.IsDown(input.vk);
    if (!packet)
        InputState::SetKey(state.keys, input.stateVk, input.down);
    if (input.held) {
        // Alt held from before and let go is no Alt pressed alone: it closes no menu.
        if (input.vk == VK_MENU)
            state.altCombined = true;
        return false;
    }
    Window* target = tree.Find(desktop.Focus().Focus());
    const bool noFocus = target == nullptr;
    if (noFocus)
        target = tree.Find(desktop.Focus().Active());
    if (!target)
        return false;
    const bool alt = state.IsDown(VK_MENU);
    const bool ctrl = state.IsDown(VK_CONTROL);
    bool altKey = false;
    if (input.vk == VK_MENU) {
        // altCombined records whether another key was pressed while Alt was down; a fresh press of
        // Alt clears it, a repeated one does not. With a focus window and Ctrl up, Alt pressed and
        // released alone gives WM_SYSKEYDOWN and WM_SYSKEYUP; with F pressed in between, the
        // release becomes WM_KEYUP.
        if (input.down && !wasDown)
            state.altCombined = false;
        altKey = !ctrl && (input.down || !state.altCombined);
    } else if (alt && input.down) {
        state.altCombined = true;
    }
    // With a focus window, a letter pressed with both Ctrl and Alt down stays WM_KEYDOWN, while
    // F10 is a system key whatever else is down.
    const bool sys =
        noFocus || (alt && !ctrl && input.vk != VK_MENU) || input.vk == VK_F10 || altKey;
    const UINT message =
        input.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // When the display types characters itself, this notes whether the key by itself would give a
    // printable one. Control codes below 0x20 and 0x7F do not count.
    if (message == WM_KEYDOWN && !packet && desktop.Display().TypesCharacters()) {
        const wchar_t typed = CharacterOf(input.vk, state.keys.data());
        state.typingKeyUntranslated = typed >= 0x20 && typed != 0x7F;
    }
    // The repeat count is 1 and the scan code sits in bits 16 to 23: a first plain press with scan
    // code 0x1E gives 0x001E0001.
    LPARAM lParam = 1 | static_cast<LPARAM>((input.scanCode & 0xFF) << 16);
    if (input.extended)
        lParam |= KF_EXTENDED_BIT;
    if (alt && !noFocus)
        lParam |= KF_ALTDOWN_BIT;
    if (wasDown || !input.down)
        lParam |= KF_REPEAT_BIT;
    if (!input.down)
        lParam |= KF_UP_BIT;
    // The character travels above the low 32 bits, which needs a 64-bit LPARAM. The hook below
    // gets only the low half, without it.
    if (packet)
        lParam |= static_cast<LPARAM>(input.character) << 32;
    if (desktop.Hooks().HasHooks(WH_KEYBOARD) &&
        desktop.Hooks().Call(WH_KEYBOARD, HC_ACTION, input.vk, lParam & 0xFFFFFFFF))
        return false;
    msg = MSG{target->handle, message, input.vk, lParam, input.time, input.point};
    return true;
}

// ---- Mouse tracking

void InputRouter::UpdateTracking(Window* under, LRESULT hit, POINT screen) {
    Desktop& desktop = Desktop::Get();
    InputState::Tracking& tracking = desktop.Input().tracking;
    // The part must match as well as the window: with TME_NONCLIENT, moving from the frame into
    // the client area counts as leaving.
    const bool over = under && under->handle == tracking.hwnd &&
                      ((tracking.flags & TME_NONCLIENT) ? hit != HTCLIENT : hit == HTCLIENT);
    if (tracking.hwnd && (tracking.flags & TME_LEAVE) && !over) {
        const HWND left = tracking.hwnd;
        // Cleared before posting, so one request gives one WM_MOUSELEAVE.
        tracking.flags &= ~TME_LEAVE;
        MSG msg{left, WM_MOUSELEAVE, 0, 0, Now(), screen};
        desktop.Queue().Post(msg);
    }
    // Leaving the rest square starts the wait again around the new position; small moves inside it
    // do not delay the hover.
    if (tracking.hwnd && (tracking.flags & TME_HOVER) && !tracking.hoverRect.PtInRect(screen))
        StartHover();
    if (tracking.hwnd && !(tracking.flags & (TME_LEAVE | TME_HOVER))) {
        if (tracking.hoverTimer)
            desktop.Timers().KillInternal(tracking.hoverTimer);
        tracking = InputState::Tracking{};
    }
    desktop.Input().lastMouseWindow = under ? under->handle : nullptr;
}

void InputRouter::StartHover() {
    Desktop& desktop = Desktop::Get();
    InputState& state = desktop.Input();
    InputState::Tracking& tracking = state.tracking;
    const int w = kHoverSize;
    const int h = kHoverSize;
    // The right and bottom edges are exclusive, so the + 1 takes in the last pixel: with the
    // cursor at x = 100 the square holds 98 to 102.
    tracking.hoverRect = CRect(state.cursor.x - w / 2, state.cursor.y - h / 2,
                               state.cursor.x + w / 2 + 1, state.cursor.y + h / 2 + 1);
    if (tracking.hoverTimer)
        desktop.Timers().KillInternal(tracking.hoverTimer);
    // The callback captures nothing and reads the tracking state when it fires, so it sees changes
    // made since. It kills its timer first, which makes it fire once, and keeps the record if a
    // leave notice is still wanted.
    tracking.hoverTimer = desktop.Timers().SetInternal(tracking.hoverTime, [] {
        Desktop& d = Desktop::Get();
        InputState& s = d.Input();
        InputState::Tracking& t = s.tracking;
        Window* window = d.Tree().Find(t.hwnd);
        d.Timers().KillInternal(t.hoverTimer);
        t.hoverTimer = 0;
        if (!window || !(t.flags & TME_HOVER))
            return;
        t.flags &= ~TME_HOVER;
        const CPoint local(s.cursor - window->ClientOrigin());
        d.Queue().Post(MSG{t.hwnd, WM_MOUSEHOVER, s.MouseKeyFlags(), PointToLParam(local),
                           GetTickCount(), s.cursor});
        if (!(t.flags & TME_LEAVE))
            t = InputState::Tracking{};
    });
}

bool InputRouter::Track(const TRACKMOUSEEVENT& request) {
    Desktop& desktop = Desktop::Get();
    InputState& state = desktop.Input();
    InputState::Tracking& tracking = state.tracking;
    if (request.cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    Window* window = desktop.Tree().Find(request.hwndTrack);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const DWORD kinds = request.dwFlags & (TME_LEAVE | TME_HOVER);
    // Cancelling for a window that is not tracked succeeds and changes nothing. For the tracked
    // one only the named kinds are dropped, and the record is reset once neither is left.
    if (request.dwFlags & TME_CANCEL) {
        if (tracking.hwnd == request.hwndTrack) {
            tracking.flags &= ~kinds;
            if (!(tracking.flags & TME_HOVER) && tracking.hoverTimer) {
                desktop.Timers().KillInternal(tracking.hoverTimer);
                tracking.hoverTimer = 0;
            }
            if (!(tracking.flags & (TME_LEAVE | TME_HOVER)))
                tracking = InputState::Tracking{};
        }
        return true;
    }
    // One window is tracked at a time: a request for another replaces it, and the old window's
    // leave notice is not posted.
    if (tracking.hwnd != request.hwndTrack) {
        if (tracking.hoverTimer)
            desktop.Timers().KillInternal(tracking.hoverTimer);
        tracking = InputState::Tracking{};
    }
    tracking.hwnd = request.hwndTrack;
    // Added to what the same window already asked for, so a hover request keeps an earlier leave
    // request.
    tracking.flags |= kinds | (request.dwFlags & TME_NONCLIENT);
    if (kinds & TME_HOVER) {
        tracking.hoverTime = request.dwHoverTime == HOVER_DEFAULT ? desktop.Settings().hoverTime
                                                                  : request.dwHoverTime;
        StartHover();
    }
    // A window the pointer is not over hears at once that it has been left.
    if (kinds & TME_LEAVE)
        CheckMouseLeave();
    return true;
}

void InputRouter::CheckMouseLeave() {
    const CPoint cursor = Desktop::Get().Input().cursor;
    // The window the pointer's input goes to, as a move there would find it: a window it is
    // over is not left because a transparent one (a picture behind a dialog's text) lies
    // above it.
    LRESULT hit = HTNOWHERE;
    // With no window found, under is null, which UpdateTracking takes as a leave.
    Window* under = HitTest(cursor, &hit);
    UpdateTracking(under, hit, cursor);
}

} // namespace platform::user
