/*
 * Exchanges numbered messages with a program through properties of the root window, and watches
 * for the keyboard focus to reach one of its windows. Sync and WaitForFocus both start with Open,
 * which connects on first use, tries again on the next call if that failed, and keeps the
 * connection until the destructor closes it. Sync sleeps on that connection until the answer
 * matches its number, while WaitForFocus asks again every 20 ms and traces the focused window to a
 * process through OwnerOf. The connection and the counter are shared by both calls without a lock,
 * so a channel belongs to one thread at a time.
 */
#include "tests/display/SyncChannel.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace pellmark::testing {

namespace {

std::optional<std::string> StringProperty(Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Eight 32-bit units are 32 bytes, enough for the 20 digits of the largest 64-bit number.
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

// The process a window belongs to by its _NET_WM_PID, looking up through its parents (a
// window manager may focus a frame of its own around the program's window, or the program a
// child of its own); 0 when none says.
pid_t OwnerOf(Display* display, ::Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // None and PointerRoot are special values the focus can have, not windows that could be asked
    // for a property.
    while (window != None && window != PointerRoot) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            // A 32-bit item arrives as a long, hence the cast. A missing or mistyped pid counts as
            // 0, and the search goes on with the parent.
            const pid_t owner =
                count == 1 && format == 32 ? static_cast<pid_t>(*reinterpret_cast<long*>(data)) : 0;
            XFree(data);
            if (owner)
                return owner;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &childCount))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return 0;
        window = parent;
    }
    return 0;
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
        // Selected before any request is written, so the notice of the answer can't come before
        // this client listens for it.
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
    // A new number for each request tells answers apart: if request 4 timed out, its late answer
    // "4" does not end the wait for "5".
    const std::string wanted = std::to_string(++m_last);
    XChangeProperty(display, root, request, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(wanted.data()),
                    static_cast<int>(wanted.size()));
    XFlush(display);
    for (;;) {
        // The queue is emptied before polling, because events Xlib has already read no longer make
        // the socket readable.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Changes to other root properties, this channel's own request among them, also arrive
            // here and are dropped.
            if (event.type == PropertyNotify && event.xproperty.atom == answer &&
                event.xproperty.state == PropertyNewValue &&
                StringProperty(display, root, answer) == wanted)
                return true;
        }
        // Rounded down to whole milliseconds, so less than 1 ms left counts as the deadline
        // passed.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
}

bool SyncChannel::WaitForFocus(pid_t pid, Clock::time_point deadline) {
    if (!Open())
        return false;
    Display* display = static_cast<Display*>(m_display);
    for (;;) {
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (OwnerOf(display, focus) == pid)
            return true;
        // Checked after the focus, so even a deadline already past gets one look.
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace pellmark::testing
