/*
 * Moves activation, focus and capture between windows and sends the messages that go with each
 * change. Those messages run program code that may destroy windows or change the state again, so
 * the state is held as handles and looked up in the tree again between steps. SetActive and
 * SetFocus call each other: focusing a window first activates its top-level window, and activating
 * drops a focus left outside the active window. WindowLeaving handles a window on its way out and
 * finds the successor through NextToActivate.
 */
#include "platform/user/Activation.h"

#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/InputRouter.h"
#include "platform/user/Messaging.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

bool Contains(const Window* outer, const Window* inner) {
    return inner && (inner == outer || inner->IsDescendantOf(outer));
}

bool CanActivate(const Window* w) {
    return w && w->IsTopLevel() && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
           !(w->exStyle & WS_EX_NOACTIVATE);
}

} // namespace

// The old window is told first, then m_active changes, then the new window is told, so the old
// window's handlers still see it as active. Asking for the window that is already active sends
// nothing and does not raise it either.
HWND Activation::SetActive(Window* window, WORD how, bool bringToTop) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    if (window)
        window = window->TopLevel();
    const HWND target = window ? window->handle : nullptr;
    const HWND previous = m_active;
    if (target == previous)
        return previous;
    // A nonzero answer from the hook stops the change before any message is sent. The null result
    // looks the same as no window having been active, so a caller that needs to know must compare
    // m_active, as SetFocus does.
    if (desktop.Hooks().HasHooks(WH_CBT)) {
        CBTACTIVATESTRUCT info{how == WA_CLICKACTIVE, previous};
        if (desktop.Hooks().Call(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(target),
                                 reinterpret_cast<LPARAM>(&info)))
            return nullptr;
    }
    if (Window* old = tree.Find(previous)) {
        Send(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(target));
        if (tree.Find(previous))
            Send(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->IsIconic() ? 1 : 0),
                 reinterpret_cast<LPARAM>(target));
    }
    m_active = target;
    if ((previous == nullptr) != (target == nullptr)) {
        // The application as a whole gains or loses activation: every top-level window hears.
        for (HWND top : tree.Handles(tree.DesktopWindow())) {
            Window* w = tree.Find(top);
            if (w && w->IsTopLevel())
                Send(w, WM_ACTIVATEAPP, target != nullptr, static_cast<LPARAM>(desktop.ThreadId()));
        }
    }
    // The target may be null, or a handler may have destroyed it; m_active is cleared only if no
    // handler has activated another window since.
    if (!tree.Find(target)) {
        if (m_active == target)
            m_active = nullptr;
    } else {
        if (bringToTop)
            desktop.Positioner().SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The owner chain is climbed to its root, and only the root records the popup for StandIn:
        // with A owning B and B owning C, activating C updates A.
        if (Window* root = tree.Find(window->owner)) {
            while (tree.Find(root->owner))
                root = tree.Find(root->owner);
            root->lastActivePopup = target;
        }
        if (tree.Find(target))
            Send(target, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
        if (tree.Find(target))
            Send(target, WM_ACTIVATE, MAKEWPARAM(how, window->IsIconic() ? 1 : 0),
                 reinterpret_cast<LPARAM>(previous));
        if (tree.Find(target))
            desktop.Notify(target, WindowEvent::Activated);
    }
    // The focus never stays in a window that is no longer active.
    Window* focus = tree.Find(m_focus);
    Window* active = tree.Find(m_active);
    if (focus && (!active || !Contains(active, focus)))
        SetFocus(nullptr);
    return previous;
}

HWND Activation::SetFocus(Window* window) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    const HWND target = window ? window->handle : nullptr;
    const HWND previous = m_focus;
    if (target == previous)
        return previous;
    if (desktop.Hooks().HasHooks(WH_CBT) &&
        desktop.Hooks().Call(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(target),
                             reinterpret_cast<LPARAM>(previous)))
        return nullptr;
    if (window) {
        Window* top = window->TopLevel();
        if (top->handle != m_active) {
            SetActive(top, WA_ACTIVE, true);
            // A hook may have refused the activation, or a handler may have destroyed the target
            // or activated another window; this call then gives up.
            if (!tree.Find(target) || m_active != top->handle)
                return nullptr;
        }
        // A handler run by the activation may already have set this focus, and going on would send
        // the focus messages twice.
        if (m_focus == target)
            return previous;
    }
    // Read again because the activation above may have moved the focus: the window told is the one
    // that holds it now, which can differ from `previous`.
    const HWND losing = m_focus;
    if (tree.Find(losing))
        Send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0);
    // The WM_KILLFOCUS handler may have destroyed the target, which then leaves no focus instead
    // of a dead handle.
    m_focus = tree.Find(target) ? target : nullptr;
    if (m_focus)
        Send(m_focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    return previous;
}

HWND Activation::SetCapture(Window* window) {
    const HWND previous = m_capture;
    const HWND target = window ? window->handle : nullptr;
    // Changed before the message goes out, so a WM_CAPTURECHANGED handler already sees the new
    // capture.
    m_capture = target;
    Desktop::Get().Display().CaptureMouse(target != nullptr);
    if (previous && previous != target)
        Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(target));
    return previous;
}

bool Activation::ReleaseCapture() {
    const HWND previous = m_capture;
    m_capture = nullptr;
    if (previous) {
        Desktop::Get().Display().CaptureMouse(false);
        Send(previous, WM_CAPTURECHANGED, 0, 0);
        Desktop::Get().Router().CheckMouseLeave();
    }
    return true;
}

void Activation::WindowLeaving(Window* window, bool keepActivation) {
    WindowTree& tree = Desktop::Get().Tree();
    if (Contains(window, tree.Find(m_capture)))
        ReleaseCapture();
    if (!keepActivation && window->IsTopLevel() && m_active == window->handle) {
        // A dialog hidden while its owner is still disabled behind it (a modal dialog ending)
        // stays active with nothing to follow it, so that the owner takes over once enabled;
        // otherwise no window would be active and every key would be lost.
        Window* next = NextToActivate(window);
        const Window* owner = tree.Find(window->owner);
        const bool ownerToFollow =
            !next && !window->destroying && owner && (owner->style & WS_DISABLED);
        if (!ownerToFollow) {
            SetActive(next, WA_ACTIVE, true);
            // If a hook refused the successor, the leaving window is still active; the second call
            // asks for no active window at all.
            if (m_active == window->handle)
                SetActive(nullptr, WA_INACTIVE, false);
        }
    }
    Window* focus = tree.Find(m_focus);
    // A top-level window only disabled (the owner of a modal window about to come up) leaves
    // the focus on its control until it is deactivated: a dialog remembers that control then
    // and gives it the focus again once active, instead of its first tab stop.
    const bool keptUntilDeactivated = keepActivation && window->IsTopLevel() && focus != window;
    if (!keptUntilDeactivated && Contains(window, focus)) {
        Window* parent = window->parent;
        // A child passes the focus to its parent if that is shown; a top-level window, or a child
        // of a hidden parent, leaves no focus.
        if (!window->IsTopLevel() && parent && !parent->IsDesktop() && parent->IsShown())
            SetFocus(parent);
        else
            SetFocus(nullptr);
    }
}

void Activation::ActivateNext(Window* leaving) {
    SetActive(NextToActivate(leaving), WA_ACTIVE, true);
}

Window* Activation::NextToActivate(Window* leaving) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* next = tree.Find(leaving->owner);
    if (next)
        next = next->TopLevel();
    if (!CanActivate(next) || next->IsIconic()) {
        next = nullptr;
        for (Window* w : tree.TopLevels()) {
            // Tool windows are passed over only in this search; as the owner of the leaving window
            // one is still accepted above.
            if (w != leaving && !tree.IsOwnedBy(w, leaving) && CanActivate(w) && !w->IsIconic() &&
                !(w->exStyle & WS_EX_TOOLWINDOW)) {
                next = w;
                break;
            }
        }
    }
    return next;
}

Window* Activation::StandIn(Window* top) {
    WindowTree& tree = Desktop::Get().Tree();
    Window* popup = top;
    // Follows the last active popups from one to the next, stopping at a window that names itself,
    // a handle no longer in the tree, or a window `top` does not own.
    while (tree.Find(popup->lastActivePopup) && tree.Find(popup->lastActivePopup) != popup &&
           tree.IsOwnedBy(tree.Find(popup->lastActivePopup), top))
        popup = tree.Find(popup->lastActivePopup);
    if (popup != top && popup->IsEnabledChain() && (popup->style & WS_VISIBLE))
        return popup;
    return nullptr;
}

} // namespace platform::user
