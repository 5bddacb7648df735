#pragma once
// How a program that drives this one through an X display (a display test) learns that this
// one has caught up: it sets the root window's "_PELLMARK_SYNC_<pid>" property to a number
// after its input, and this program sets "_PELLMARK_SYNCED_<pid>" to the same number once it
// has handled that input and shown what it painted. The X server orders the property change
// after the input sent before it, on the one connection SDL reads, so an answer never
// overtakes the input it vouches for. Other video drivers have no channel.

#include <cstdint>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace platform::backend {

class X11SyncChannel {
public:
    X11SyncChannel();

    // Starts listening on the display of the program's first window; later calls do nothing.
    void Listen(SDL_Window* window);
    // The number asked for, when the event is a request to this program.
    std::optional<std::uint64_t> Request(const SDL_Event& event) const;
    void Answer(std::uint64_t sync) const;
    // Whether the display has nothing more for the program once it has carried out all the
    // program asked of it: closing a window, say, uncovers another, whose pixels must show
    // again before an answer vouches for the screen.
    bool Settled() const;

private:
    void* m_display = nullptr; // the X display SDL opened
    unsigned long m_root = 0;
    unsigned long m_request = 0; // the atoms of this process's two properties
    unsigned long m_answer = 0;
};

} // namespace platform::backend
