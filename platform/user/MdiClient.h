#pragma once
// The MDI client window ("MDICLIENT"): the child windows of a frame's documents, which one of
// them is active, maximising, restoring, cycling and arranging them, and their entries in the
// frame's Window menu (ids from the first child id on, the active one checked).

#include "platform/base/Rect.h"
#include "platform/user/MdiTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::user {

class MdiClient {
public:
    MdiClient(HWND hwnd, const CLIENTCREATESTRUCT* create);

    // The record of an MDI client window; null for other windows.
    static MdiClient* Of(HWND hwnd);
    static void WindowGone(HWND hwnd);
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Active() const { return m_active; }
    bool Holds(HWND child) const;
    HWND Create(const MDICREATESTRUCTW& create);
    // Makes a child the active one: it comes to the top and takes over a maximised state.
    void Activate(HWND child);
    void Destroy(HWND child);
    // The child is going (destroyed by any means): another one becomes active, the ids close
    // up and the Window menu follows.
    void Forget(HWND child);
    // WM_MDINEXT: the next child comes up and `from` goes to the back, or the backmost child
    // comes up.
    void Next(HWND from, bool previous);
    void Maximize(HWND child);
    void Tile(WPARAM how);
    void Cascade(WPARAM how);
    // The client's size changed: windows still as the last Tile or Cascade left them are
    // arranged again in the new space.
    void KeepArrangement();
    void ArrangeIcons();
    HMENU SetMenus(HMENU frameMenu, HMENU windowMenu);
    void RefreshWindowMenu();
    // A maximised active child shows in the frame's caption: "Frame - [Child]".
    std::wstring FrameTitle(const std::wstring& title) const;
    // The title the program gave the frame (WM_SETTEXT through DefFrameProc).
    void SetFrameTitle(const std::wstring& title);
    void RefreshFrameTitle();
    // The child a Window menu command names; null for other commands.
    HWND ChildOfCommand(UINT id) const;

private:
    // The visible children in z-order, front first.
    std::vector<HWND> Stacked(bool skipDisabled) const;
    void RemoveWindowMenuEntries();
    // The client area less the row of minimised children along the bottom.
    CRect ArrangeArea() const;
    void RestoreMaximized();
    // The windows Tile and Cascade arrange: the visible ones that are not minimised, front
    // first.
    std::vector<HWND> Arrangeable(WPARAM how) const;
    // Places the windows in the arrangement's order (WM_MDITILE or WM_MDICASCADE) and keeps
    // where each went.
    void Arrange(UINT kind, WPARAM how, const std::vector<HWND>& windows);
    // A child's window rectangle in the client's coordinates.
    CRect PlaceOf(HWND child) const;

    struct Arrangement {
        UINT kind = 0;
        WPARAM how = 0;
        CRect area;
        std::vector<std::pair<HWND, CRect>> places;
    };

    HWND m_hwnd;
    HMENU m_windowMenu = nullptr;
    UINT m_firstId = 0;
    // In the order of their ids (the first child id and up).
    std::vector<HWND> m_children;
    HWND m_active = nullptr;
    bool m_closing = false;
    std::optional<Arrangement> m_arrangement;
    std::wstring m_frameTitle;
    bool m_hasFrameTitle = false;
};

} // namespace platform::user
