/*
 * Answers questions about a window by climbing its parent links. The desktop ends the chain, and
 * all but the descent test stop short of it, so its own style is not consulted. Nothing is cached.
 */
#include "platform/user/Window.h"

namespace platform::user {

bool Window::IsShown() const {
    for (const Window* w = this; w && !w->IsDesktop(); w = w->parent) {
        if (!(w->style & WS_VISIBLE))
            return false;
    }
    return true;
}

bool Window::IsEnabledChain() const {
    for (const Window* w = this; w && !w->IsDesktop(); w = w->parent) {
        if (w->style & WS_DISABLED)
            return false;
    }
    return true;
}

bool Window::IsRedrawOff() const {
    for (const Window* w = this; w && !w->IsDesktop(); w = w->parent) {
        if (w->redrawOff)
            return true;
    }
    return false;
}

Window* Window::TopLevel() {
    Window* w = this;
    while (w->parent && !w->parent->IsDesktop())
        w = w->parent;
    return w;
}

CPoint Window::ParentOrigin() const {
    CPoint origin;
    // Origins add up: client corners at (10, 20) and (100, 200) give (110, 220).
    for (const Window* p = parent; p && !p->IsDesktop(); p = p->parent)
        origin += p->client.TopLeft();
    return origin;
}

bool Window::IsDescendantOf(const Window* ancestor) const {
    // Starts at the parent, so a window is not its own descendant.
    for (const Window* p = parent; p; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

} // namespace platform::user
