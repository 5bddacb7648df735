/*
 * Owns all windows by handle and keeps their stacking order. Allocate creates a window and
 * registers it, Link puts it into its parent's child list, and Release takes it out of both. The
 * front of a child list is the top of the stack, and among the desktop's children the topmost
 * windows come before the rest, which Link enforces on every insertion. Child lists and parent
 * links are plain pointers; ownership lies in the handle map and with whoever holds a pinned
 * window.
 */
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace platform::user {

std::uint64_t NextHandleValue() {
    // Even values from 0x10010 upwards, so that no handle looks like a small integer or one
    // of the special HWND_* values.
    static std::uint64_t counter = 0x10000;
    counter += 0x10;
    return counter;
}

WindowTree::WindowTree(const RECT& desktopRect) {
    m_desktop = Allocate();
    m_desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    m_desktop->rect = desktopRect;
    m_desktop->client = desktopRect;
    m_desktop->normalRect = desktopRect;
    m_desktop->created = true;
}

WindowTree::~WindowTree() {
    Clear();
}

// The new window has no parent yet and is in no child list; until Link it can only be reached by
// its handle.
WindowPtr WindowTree::Allocate() {
    auto window = std::make_shared<Window>();
    window->handle = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(NextHandleValue()));
    m_windows.emplace(window->handle, window);
    return window;
}

Window* WindowTree::Find(HWND hwnd) const {
    if (!hwnd)
        return nullptr;
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end() || it->second->dead)
        return nullptr;
    return it->second.get();
}

// Unlike Find, this shares ownership, so the window object outlives a Release that happens while
// the caller still uses it.
WindowPtr WindowTree::Pin(HWND hwnd) const {
    if (!hwnd)
        return nullptr;
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end() || it->second->dead)
        return nullptr;
    return it->second;
}

void WindowTree::Release(Window* window) {
    // Holders of a pinned pointer can still see the object afterwards and tell from this flag that
    // the window is gone.
    window->dead = true;
    Unlink(window);
    m_windows.erase(window->handle);
}

namespace {

bool IsTopmost(const Window* w) {
    return (w->exStyle & WS_EX_TOPMOST) != 0;
}

} // namespace

// Expects a window that is in no child list, as it only inserts. An `after` that is not among the
// siblings puts the window at the top of its band.
void WindowTree::Link(Window* window, Window* parent, HWND after) {
    window->parent = parent;
    auto& list = parent->children;
    const bool topLevel = parent->IsDesktop();
    // The band a top-level window may stand in: topmost windows first, the rest after them.
    auto bandBegin = list.begin();
    auto bandEnd = list.end();
    if (topLevel) {
        auto firstPlain =
            std::find_if(list.begin(), list.end(), [](const Window* w) { return !IsTopmost(w); });
        if (IsTopmost(window))
            bandEnd = firstPlain;
        else
            bandBegin = firstPlain;
    }
    auto position = bandBegin;
    if (after == HWND_BOTTOM) {
        position = bandEnd;
    } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
        auto sibling = std::find_if(list.begin(), list.end(),
                                    [after](const Window* w) { return w->handle == after; });
        if (sibling != list.end())
            position = std::clamp(sibling + 1, bandBegin, bandEnd);
    }
    list.insert(position, window);
}

// The parent pointer stays set; only the parent's list changes.
void WindowTree::Unlink(Window* window) {
    if (!window->parent)
        return;
    auto& list = window->parent->children;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

void WindowTree::Restack(Window* window, HWND after) {
    // A window placed after itself stays put; once unlinked, its own handle would not be found and
    // it would jump to the top of its band.
    if (after == window->handle || !window->parent)
        return;
    Window* parent = window->parent;
    Unlink(window);
    Link(window, parent, after);
    if (!parent->IsDesktop() || (after != HWND_TOP && after != HWND_TOPMOST))
        return;
    // Owned windows stay above their owner: move them, in their present order, just above it.
    auto& list = parent->children;
    std::vector<Window*> owned;
    for (Window* w : list) {
        // Owned windows of the other band are left alone, since moving them next to this one would
        // mix topmost and plain windows.
        if (w != window && IsOwnedBy(w, window) && IsTopmost(w) == IsTopmost(window))
            owned.push_back(w);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        list.erase(std::remove(list.begin(), list.end(), *it), list.end());
        auto self = std::find(list.begin(), list.end(), window);
        list.insert(self, *it);
    }
}

bool WindowTree::IsOwnedBy(const Window* window, const Window* owner) const {
    // Bounded: an owner chain that loops (possible through GWLP_HWNDPARENT) ends the search.
    std::size_t steps = m_windows.size();
    for (const Window* w = Find(window->owner); w && steps > 0; w = Find(w->owner), --steps) {
        if (w == owner)
            return true;
    }
    return false;
}

std::vector<HWND> WindowTree::Handles(const Window* root) const {
    std::vector<HWND> out;
    Collect(root, out);
    return out;
}

// Lists each child before its own descendants and leaves out the root.
void WindowTree::Collect(const Window* root, std::vector<HWND>& out) const {
    for (const Window* child : root->children) {
        out.push_back(child->handle);
        Collect(child, out);
    }
}

void WindowTree::Clear() {
    // Pinned windows can outlive the map, so their plain pointers to other windows are cut before
    // those are destroyed.
    for (auto& [handle, window] : m_windows) {
        window->dead = true;
        window->children.clear();
        window->parent = nullptr;
    }
    m_windows.clear();
    if (m_desktop)
        m_desktop->children.clear();
}

} // namespace platform::user
