#include "tests/display/ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pellmark::testing {

namespace {

// A property of 32-bit items: its first item, or nothing.
bool CardinalOf(Display* display, ::Window window, Atom property, unsigned long& value) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type,
                                         &format, &count, &after, &data) == Success &&
                      data && format == 32 && count == 1;
    if (read)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return read;
}

std::string NameOf(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return name;
}

std::string TypeOf(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 0,
                           1, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1) {
        if (char* atomName = XGetAtomName(display, *reinterpret_cast<Atom*>(data))) {
            name = atomName;
            XFree(atomName);
        }
    }
    if (data)
        XFree(data);
    return name;
}

bool SkipsTaskbar(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool skips = false;
    const Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 32,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* states = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            skips = skips || states[i] == skip;
    }
    if (data)
        XFree(data);
    return skips;
}

void Collect(Display* display, ::Window root, ::Window window, Atom pidAtom, pid_t pid,
             std::vector<ProgramWindows::Window>& found) {
    XWindowAttributes attributes{};
    unsigned long owner = 0;
    if (window != root && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable && CardinalOf(display, window, pidAtom, owner) &&
        owner == static_cast<unsigned long>(pid)) {
        int left = 0;
        int top = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
        found.push_back(ProgramWindows::Window{
            window, NameOf(display, window), TypeOf(display, window), SkipsTaskbar(display, window),
            left, top, attributes.width, attributes.height});
        return;
    }
    ::Window rootReturn = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        Collect(display, root, children[i], pidAtom, pid, found);
    if (children)
        XFree(children);
}

// A window that goes away while it is asked about is simply not found.
int Ignore(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

std::vector<ProgramWindows::Window> ProgramWindows::Of(const std::string& name, pid_t pid) {
    std::vector<Window> found;
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return found;
    auto* previous = XSetErrorHandler(Ignore);
    const ::Window root = DefaultRootWindow(display);
    Collect(display, root, root, XInternAtom(display, "_NET_WM_PID", False), pid, found);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

} // namespace pellmark::testing
