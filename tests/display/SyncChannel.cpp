#include "tests/display/SyncChannel.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace pellmark::testing {

namespace {

std::optional<std::string> StringProperty(Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 8, False, XA_STRING, &type, &format,
                           &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> value;
    if (data && type == XA_STRING && format == 8)
        value = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return value;
}

} // namespace

SyncChannel::SyncChannel(std::string display) : m_name(std::move(display)) {}

SyncChannel::~SyncChannel() {
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

bool SyncChannel::Open() {
    if (!m_display) {
        Display* display = XOpenDisplay(m_name.c_str());
        if (!display)
            return false;
        XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
        m_display = display;
    }
    return true;
}

bool SyncChannel::Sync(pid_t pid, Clock::time_point deadline) {
    if (!Open())
        return false;
    Display* display = static_cast<Display*>(m_display);
    const ::Window root = DefaultRootWindow(display);
    const std::string id = std::to_string(pid);
    const Atom request = XInternAtom(display, ("_PELLMARK_SYNC_" + id).c_str(), False);
    const Atom answer = XInternAtom(display, ("_PELLMARK_SYNCED_" + id).c_str(), False);
    const std::string wanted = std::to_string(++m_last);
    XChangeProperty(display, root, request, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(wanted.data()),
                    static_cast<int>(wanted.size()));
    XFlush(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == answer &&
                event.xproperty.state == PropertyNewValue &&
                StringProperty(display, root, answer) == wanted)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
}

} // namespace pellmark::testing
