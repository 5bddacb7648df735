/*
 * Walks an X display's window tree from the root down and gathers the viewable windows whose
 * _NET_WM_PID equals the given pid, then reads the desktop's work area by the same kind of
 * property request. Of opens a connection, swaps in an error handler that ignores errors, lets
 * Collect recurse, and restores both before it returns. Collect fills one record per match through
 * the small readers above it, and the property lists among these go through ItemsOf. Each public
 * call has a connection of its own, but the error handler belongs to the whole process while Of
 * runs.
 */
#include "tests/display/ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pellmark::testing {

namespace {

// The items of a window's property of the given type, at most `most` of them: bytes, or the
// 32-bit items Xlib hands back as longs. Empty when the window has none of that type.
template <typename Item>
std::vector<Item> ItemsOf(Display* display, ::Window window, Atom property, Atom type, long most) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    // Xlib hands format 32 back as longs, 8 bytes each on 64-bit Linux, so the format can't be
    // worked out from sizeof(Item) beyond telling bytes from the rest.
    const int wanted = sizeof(Item) == 1 ? 8 : 32;
    // The length is counted in 32-bit units whatever the format: 1 reads one atom or cardinal, but
    // 1024 reads up to 4096 bytes of text. A property of another type still gives Success, with a
    // count of 0.
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == wanted) {
        const auto* first = reinterpret_cast<const Item*>(data);
        items.assign(first, first + count);
    }
    // Xlib allocates a buffer even for a property with no items, so it is freed whether or not the
    // format matched.
    if (data)
        XFree(data);
    return items;
}

// A property of 32-bit items: its first item, or nothing.
bool CardinalOf(Display* display, ::Window window, Atom property, unsigned long& value) {
    const auto items = ItemsOf<unsigned long>(display, window, property, XA_CARDINAL, 1);
    if (items.size() != 1)
        return false;
    value = items.front();
    return true;
}

std::string NameOf(Display* display, ::Window window) {
    const auto name = ItemsOf<char>(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                    XInternAtom(display, "UTF8_STRING", False), 1024);
    return std::string(name.begin(), name.end());
}

std::string TypeOf(Display* display, ::Window window) {
    const auto types = ItemsOf<Atom>(
        display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 1);
    std::string name;
    if (types.size() != 1)
        return name;
    if (char* atomName = XGetAtomName(display, types.front())) {
        name = atomName;
        XFree(atomName);
    }
    return name;
}

bool HasState(Display* display, ::Window window, const char* state) {
    const auto states =
        ItemsOf<Atom>(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32);
    // Interning with False creates a missing atom, so a state nobody has used yet simply matches
    // nothing.
    return std::find(states.begin(), states.end(), XInternAtom(display, state, False)) !=
           states.end();
}

// The window named as its owner; none for the root, which SDL names for a window it shows
// where no window manager runs.
unsigned long OwnerOf(Display* display, ::Window window) {
    ::Window owner = 0;
    if (!XGetTransientForHint(display, window, &owner) || owner == DefaultRootWindow(display))
        return 0;
    return owner;
}

// WM_NAME decoded from whatever encoding it names, and that encoding's name.
std::pair<std::string, std::string> LegacyNameOf(Display* display, ::Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property))
        return {};
    std::pair<std::string, std::string> name;
    if (char* encoding = property.encoding ? XGetAtomName(display, property.encoding) : nullptr) {
        name.second = encoding;
        XFree(encoding);
    }
    char** list = nullptr;
    int count = 0;
    // A positive result counts characters that could not be converted; such a name is left empty,
    // while its encoding is still reported.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success && count > 0)
        name.first = list[0];
    if (list)
        XFreeStringList(list);
    if (property.value)
        XFree(property.value);
    return name;
}

void Collect(Display* display, ::Window root, ::Window window, Atom pidAtom, pid_t pid,
             std::vector<ProgramWindows::Window>& found) {
    XWindowAttributes attributes{};
    unsigned long owner = 0;
    // The root is never a match itself, only the start of the search. The order matters: map_state
    // and owner are read only after the calls that fill them have succeeded.
    if (window != root && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable && CardinalOf(display, window, pidAtom, owner) &&
        owner == static_cast<unsigned long>(pid)) {
        int left = 0;
        int top = 0;
        ::Window child = 0;
        // The position in the attributes is relative to the parent, which may be a frame. With a
        // borderless frame at (100, 50) and the window at (4, 20) in it, this gives (104, 70).
        XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
        const auto [legacyName, legacyEncoding] = LegacyNameOf(display, window);
        // Filled by position, so the order must follow the struct's fields; the two legacy strings
        // or the four ints would swap without a compile error.
        found.push_back(ProgramWindows::Window{
            window, NameOf(display, window), TypeOf(display, window),
            HasState(display, window, "_NET_WM_STATE_SKIP_TASKBAR"), OwnerOf(display, window),
            HasState(display, window, "_NET_WM_STATE_MODAL"), legacyName, legacyEncoding, left, top,
            attributes.width, attributes.height});
        // The search stops at a match, so child windows inside a program's window are not listed
        // separately.
        return;
    }
    ::Window rootReturn = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
        return;
    // The server lists children from the bottom of the stack to the top, so lower siblings come
    // first in the result.
    for (unsigned int i = 0; i < count; ++i)
        Collect(display, root, children[i], pidAtom, pid, found);
    if (children)
        XFree(children);
}

// A window that goes away while it is asked about is simply not found.
int Ignore(Display*, XErrorEvent*) {
    // Xlib ignores the value and carries on, where its default handler would end the process; the
    // failed call then reports failure to its caller.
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
    // Waits until the server has dealt with every request, so that a late error still meets Ignore
    // and not the handler restored next.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

std::optional<std::array<long, 4>> ProgramWindows::WorkArea(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return std::nullopt;
    const auto items = ItemsOf<long>(display, DefaultRootWindow(display),
                                     XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 4);
    XCloseDisplay(display);
    if (items.size() != 4)
        return std::nullopt;
    // The property holds x, y, width and height, and the result holds edges: 0, 24, 1024, 744
    // becomes 0, 24, 1024, 768.
    return std::array<long, 4>{items[0], items[1], items[0] + items[2], items[1] + items[3]};
}

} // namespace pellmark::testing
