#pragma once
// The windows of the desktop: handles (a 64-bit counter, never reused), the desktop window
// at the root, each parent's children in z-order, and owners. Pure bookkeeping: nothing here
// sends a message.

#include "platform/user/Window.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::user {

class WindowTree {
public:
    explicit WindowTree(const RECT& desktopRect);
    ~WindowTree();

    Window* DesktopWindow() const { return m_desktop.get(); }

    // A new record with a fresh handle, not yet linked into the tree.
    WindowPtr Allocate();
    // The live window of a handle (null for null, unknown, destroyed or foreign handles).
    Window* Find(HWND hwnd) const;
    WindowPtr Pin(HWND hwnd) const;
    // Forgets the handle; the record lives on while something pins it.
    void Release(Window* window);

    // Inserts the window among the parent's children. `after` is a sibling, HWND_TOP or
    // HWND_BOTTOM; top-level windows keep topmost ones above the rest.
    void Link(Window* window, Window* parent, HWND after);
    void Unlink(Window* window);
    // Moves the window in its parent's z-order; a top-level window brought to the top takes
    // the windows it owns along above it.
    void Restack(Window* window, HWND after);

    // Every live window, parents before children, z-order (topmost first) among siblings.
    std::vector<HWND> Handles(const Window* root) const;
    std::vector<Window*> TopLevels() const { return m_desktop->children; }
    // Windows owned by `owner`, directly or through other owned windows.
    bool IsOwnedBy(const Window* window, const Window* owner) const;

    std::size_t Count() const { return m_windows.size(); }
    // Drops every window without a message (the end of a desktop).
    void Clear();

private:
    void Collect(const Window* root, std::vector<HWND>& out) const;

    WindowPtr m_desktop;
    std::unordered_map<HWND, WindowPtr> m_windows;
};

// Global counter so that handles stay unique across desktops within one process.
std::uint64_t NextHandleValue();

} // namespace platform::user
