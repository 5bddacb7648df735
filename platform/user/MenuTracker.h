#pragma once
// A popup menu on the screen and its modal loop (TrackPopupMenu): a window of the class
// "#32768" per open level, the keyboard (arrows, Enter, Esc, mnemonics, Right and Left into
// and out of submenus) and the mouse (hovering opens submenus, a click chooses), and the
// owner told with WM_INITMENUPOPUP, WM_MENUSELECT and the chosen command.

#include "platform/base/Rect.h"
#include "platform/user/MenuLayout.h"
#include "platform/user/MenuTypes.h"

#include <memory>
#include <vector>

namespace platform::user {

class MenuTracker {
public:
    MenuTracker(HMENU menu, UINT flags, HWND owner);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Shows the menu at a screen point (aligned as the flags ask, kept clear of `exclude`)
    // and runs until an item is chosen or the menu is cancelled. Answers the chosen command,
    // 0 when none.
    UINT Run(POINT at, const RECT* exclude);

    // The menu being tracked now, if any.
    static MenuTracker* Current();
    // Ends the menu as cancelled.
    void Cancel();
    // The screen rectangle of an item of one of the open levels.
    bool ItemRect(HMENU menu, int item, RECT* rect) const;

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Level {
        HMENU menu = nullptr;
        HWND window = nullptr;
        MenuLayout layout;
        CRect screen;
        int selected = -1;
    };

    bool Notifies() const { return !(m_flags & TPM_NONOTIFY); }
    Level* Deepest() { return m_levels.empty() ? nullptr : m_levels.back().get(); }
    void RunLoop();
    void Finish();
    bool Open(HMENU menu, const CRect& place);
    void CloseFrom(std::size_t depth);
    void Select(std::size_t depth, int item, bool byMouse);
    // Opens the submenu of the deepest level's selected item, its first item selected when
    // asked.
    bool OpenSelected(bool selectFirst);
    // Enter or a click on an item: a command ends the menu, a popup item opens its submenu.
    void Choose(std::size_t depth, int item);
    void MoveSelection(int step);
    void OnKey(const MSG& msg);
    void OnCharacter(wchar_t typed);
    void OnMouse(const MSG& msg);
    int LevelOf(HWND window) const;
    // The deepest level whose window holds a screen point; -1 for none.
    int LevelAt(POINT screen) const;
    bool ButtonCounts(UINT message) const;

    HMENU m_menu;
    UINT m_flags;
    HWND m_owner;
    std::vector<std::unique_ptr<Level>> m_levels;
    bool m_done = false;
    bool m_altAlone = false;
    UINT m_result = 0;
    MenuTracker* m_outer = nullptr;
};

} // namespace platform::user
