#pragma once
// What the display did to top-level windows on its own, taken as the window system's own
// moves. A window manager has the last word on where a top-level window goes and how big it
// is, whether it is minimised or maximised, and which window has the keyboard: the window
// follows with the messages a move, a resize or an activation sends, and the display is not
// asked again for what it already shows.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

#include <map>

namespace platform::user {

class Window;

class DisplayFollower {
public:
    // A report of the display's: an input event of the kinds Placed to Unfocused.
    void Follow(const backend::InputEvent& event);

private:
    void Placed(Window* window, const CRect& place, const CRect& reach);
    // A maximised window fills the work area a window manager leaves it: one shown beyond
    // its maximised place (placed before its frame was known) is asked to fit.
    void Fit(Window* window);
    void Minimized(Window* window);
    void Maximized(Window* window);
    void Restored(Window* window);
    void Focused(Window* window);
    void Unfocused();

    // Where maximised windows were shown when they were last asked to fit: a display that
    // shows one there again keeps it there.
    std::map<HWND, CRect> m_fitAsked;
};

} // namespace platform::user
