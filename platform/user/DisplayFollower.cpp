#include "platform/user/DisplayFollower.h"

#include "platform/user/Activation.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

// The display's place is the window's: no WM_WINDOWPOSCHANGING asks whether it may be.
constexpr UINT kFollow = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING;

} // namespace

void DisplayFollower::Follow(const backend::InputEvent& event) {
    using Kind = backend::InputEvent::Kind;
    if (event.kind == Kind::Unfocused) {
        Unfocused();
        return;
    }
    WindowTree& tree = Desktop::Get().Tree();
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(event.window));
    Window* window = tree.Find(hwnd);
    if (!window || !window->IsTopLevel())
        return;
    const WindowPtr pin = tree.Pin(hwnd);
    switch (event.kind) {
    case Kind::Placed:
        Placed(window, CRect(event.place), CRect(event.frame));
        break;
    case Kind::Minimized:
        Minimized(window);
        break;
    case Kind::Maximized:
        Maximized(window);
        break;
    case Kind::Restored:
        Restored(window);
        break;
    case Kind::Focused:
        Focused(window);
        break;
    default:
        break;
    }
}

void DisplayFollower::Placed(Window* window, const CRect& place, const CRect& reach) {
    Desktop& desktop = Desktop::Get();
    if (window->IsIconic() || !(window->style & WS_VISIBLE))
        return;
    window->decoration = reach;
    // A maximised window shows only its part in the work area: shown there, it is in place.
    const CRect local = place - window->ParentOrigin();
    if (local != window->rect && place != desktop.Positioner().ShownRect(window))
        desktop.Positioner().SetWindowPos(window, nullptr, local.left, local.top, local.Width(),
                                          local.Height(), kFollow);
    if (window->dead)
        return;
    desktop.Composition().Shown(window->handle, place);
    Fit(window);
}

void DisplayFollower::Fit(Window* window) {
    Desktop& desktop = Desktop::Get();
    const HWND hwnd = window->handle;
    if (!window->IsZoomed()) {
        m_fitAsked.erase(hwnd);
        return;
    }
    const MINMAXINFO info = desktop.Positioner().MinMaxInfo(window);
    if (window->dead)
        return;
    const CRect target = desktop.Positioner().MaximizedRect(window, info);
    const CRect shown = window->rect;
    CRect inside;
    if (inside.IntersectRect(target, shown) && inside == shown) {
        m_fitAsked.erase(hwnd);
        return;
    }
    auto [asked, first] = m_fitAsked.try_emplace(hwnd, shown);
    if (!first && asked->second == shown)
        return;
    asked->second = shown;
    desktop.Positioner().SetWindowPos(window, nullptr, target.left, target.top, target.Width(),
                                      target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void DisplayFollower::Minimized(Window* window) {
    if (window->IsIconic() || !(window->style & WS_VISIBLE))
        return;
    Desktop::Get().Positioner().Minimize(window, false);
}

void DisplayFollower::Maximized(Window* window) {
    if (window->IsZoomed() || window->IsIconic())
        return;
    // Where it goes the display reports next; the normal place stays to go back to.
    window->style |= WS_MAXIMIZE;
    Desktop::Get().Positioner().SetWindowPos(window, nullptr, 0, 0, 0, 0,
                                             kFollow | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
}

void DisplayFollower::Restored(Window* window) {
    WindowPositioner& positioner = Desktop::Get().Positioner();
    if (window->IsIconic()) {
        // As from a taskbar: the window comes back to be worked in.
        positioner.Restore(window, true);
        return;
    }
    if (!window->IsZoomed())
        return;
    window->style &= ~WS_MAXIMIZE;
    positioner.SetWindowPos(window, nullptr, 0, 0, 0, 0,
                            kFollow | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
}

void DisplayFollower::Focused(Window* window) {
    Desktop& desktop = Desktop::Get();
    Activation& focus = desktop.Focus();
    desktop.Composition().Focused(window->handle);
    // A tool window, or one shown as a utility (a floating toolbar), does not take the keyboard
    // from the window it serves because a window manager gave it the focus (the pointer passed
    // over it, or a click the manager saw first); a click on it activates it or not as the
    // window says. Activated, it would also become the popup its owner's dialogs go to.
    if ((window->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)) ||
        window->type == backend::WindowType::Utility)
        return;
    Window* target = window;
    if (!window->IsEnabledChain()) {
        // A window behind a modal dialog cannot take the keyboard: the dialog does.
        target = focus.StandIn(window);
        if (!target)
            return;
    }
    if (!(target->style & WS_VISIBLE) || target->handle == focus.Active())
        return;
    // A window manager that gives the keyboard to the window under the pointer does not
    // raise it, so neither does this.
    focus.SetActive(target, WA_ACTIVE, false);
}

void DisplayFollower::Unfocused() {
    Desktop& desktop = Desktop::Get();
    desktop.Composition().Focused(nullptr);
    desktop.Focus().SetActive(nullptr, WA_INACTIVE, false);
}

} // namespace platform::user
