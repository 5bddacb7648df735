/*
 * Answers numbered requests that arrive as property changes on the X root window. Listen interns
 * the two property names, which carry the process id, and selects property events. Request then
 * recognises a change among the display events and reads its number, Settled tells whether events
 * are still waiting, and Answer writes a number back. Until Listen has found an X display, Request
 * yields nothing, Answer does nothing and Settled is true.
 */
#include "platform/backend/X11SyncChannel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <string>

namespace platform::backend {

X11SyncChannel::X11SyncChannel() {
    // The requests come as property changes of the root window, which SDL only passes on
    // as the display's own events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11SyncChannel::Listen(SDL_Window* window) {
    if (m_display)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const std::string pid = std::to_string(getpid());
    m_request = XInternAtom(display, ("_PELLMARK_SYNC_" + pid).c_str(), False);
    m_answer = XInternAtom(display, ("_PELLMARK_SYNCED_" + pid).c_str(), False);
    // Added to whatever SDL itself listens to on the root window.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // XSelectInput replaces this client's whole mask for the window, so leaving out the present
    // one would stop the events SDL selected.
    XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
    // Set last, since a display here is what the other methods take as the sign that the root and
    // atoms are ready.
    m_display = display;
    m_root = root;
}

std::optional<std::uint64_t> X11SyncChannel::Request(const SDL_Event& event) const {
    if (!m_display || event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // Deleting the property also raises this event; only a new value is a request.
    if (x.type != PropertyNotify || x.xproperty.window != m_root || x.xproperty.atom != m_request ||
        x.xproperty.state != PropertyNewValue)
        return std::nullopt;
    Display* display = static_cast<Display*>(m_display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 8 reads up to 32 bytes. The value is the one held now,
    // which may be newer than the event.
    if (XGetWindowProperty(display, m_root, m_request, 0, 8, False, XA_STRING, &type, &format,
                           &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::uint64_t> sync;
    if (data && type == XA_STRING && format == 8 && count > 0) {
        const std::string digits(reinterpret_cast<const char*>(data), count);
        // Eighteen nines still fit in 64 bits, so the conversion cannot overflow; a sign, a space
        // or a nineteenth digit makes it no request.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 18)
            sync = std::stoull(digits);
    }
    if (data)
        XFree(data);
    return sync;
}

bool X11SyncChannel::Settled() const {
    if (!m_display)
        return true;
    Display* display = static_cast<Display*>(m_display);
    // The round trip brings in every event caused by earlier requests, and False keeps them queued
    // for SDL; the count then looks at the queue without reading more.
    XSync(display, False);
    return XEventsQueued(display, QueuedAlready) == 0;
}

void X11SyncChannel::Answer(std::uint64_t sync) const {
    if (!m_display)
        return;
    Display* display = static_cast<Display*>(m_display);
    const std::string digits = std::to_string(sync);
    XChangeProperty(display, m_root, m_answer, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(digits.data()),
                    static_cast<int>(digits.size()));
    // Sent at once, as the request could otherwise sit in Xlib's buffer while the program waits
    // for input.
    XFlush(display);
}

} // namespace platform::backend
