#pragma once
// Where the pointer is on the screen, as an X server tells it with each pointer event. SDL
// gives a motion in the coordinates of its window, as it knows the window's place when the
// event is read, and a button's press or release at the place of the last motion it gave.
// While the program moves a window under the pointer (a window dragged by its caption) the
// window has moved on since the server sent the event, and both are out by the moves made
// since; SDL also drops a motion that leaves the pointer where it was in its window, which is
// what every motion of a window that keeps up with the pointer does. So the pointer's input is
// taken from the server's own reports, which SDL passes on as display events (SDL_SYSWMEVENT).

#include "platform/base/WinTypes.h"

#include <optional>

union SDL_Event;

namespace platform::backend {

class X11Pointer {
public:
    enum class Kind { Moved, Pressed, Released };
    struct Report {
        Kind kind = Kind::Moved;
        POINT screen{0, 0};
        int button = 0; // the server's numbering: 1 left, 2 middle, 3 right, 4 and up the wheel
    };

    // Watches SDL's events while it exists: the reports of the input extension (SDL reads the
    // motion from them once a window takes touches) are written into the core event each
    // stands for while SDL passes them on, for their details are gone by the time the program
    // reads the event.
    X11Pointer();
    ~X11Pointer();
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;

    // The pointer's report in a display event of an X display (a motion, the pointer entering
    // or leaving a window, a button's press or release); none for any other event.
    static std::optional<Report> Of(const SDL_Event& event);

private:
    static int Watch(void* self, SDL_Event* event);

    int m_extension = -1; // the input extension's major opcode once looked up; 0: none
};

} // namespace platform::backend
