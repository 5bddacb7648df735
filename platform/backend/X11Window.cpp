#include "platform/backend/X11Window.h"

#include "platform/base/TextEncoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <utility>

namespace platform::backend {

namespace {

struct XWindowOf {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<XWindowOf> XWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return XWindowOf{info.info.x11.display, info.info.x11.window};
}

// A window manager may destroy its frames at any moment (it may be ending): an error of a
// question about one is an answer ("no frame"), never the end of the program, which is what
// Xlib's default handler makes of it.
bool g_failed = false;

int NoteError(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

// What the server refused, in a line: the program goes on.
int ReportError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d, resource 0x%lx)\n", text,
                 error->request_code, error->resourceid);
    return 0;
}

class ErrorsNoted {
public:
    explicit ErrorsNoted(Display* display) : m_display(display) {
        XSync(m_display, False);
        g_failed = false;
        m_previous = XSetErrorHandler(NoteError);
    }
    ~ErrorsNoted() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorsNoted(const ErrorsNoted&) = delete;
    ErrorsNoted& operator=(const ErrorsNoted&) = delete;
    bool Failed() {
        XSync(m_display, False);
        return g_failed;
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The window's parent; 0 when it has none or the server could not say.
::Window ParentOf(Display* display, ::Window window, ::Window* root) {
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

bool Mapped(Display* display, ::Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

Atom AtomNamed(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

const char* TypeName(WindowType type) {
    switch (type) {
    case WindowType::Dialog:
        return "_NET_WM_WINDOW_TYPE_DIALOG";
    case WindowType::Utility:
        return "_NET_WM_WINDOW_TYPE_UTILITY";
    case WindowType::Splash:
        return "_NET_WM_WINDOW_TYPE_SPLASH";
    case WindowType::DropdownMenu:
        return "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
    case WindowType::PopupMenu:
        return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    case WindowType::Tooltip:
        return "_NET_WM_WINDOW_TYPE_TOOLTIP";
    case WindowType::Combo:
        return "_NET_WM_WINDOW_TYPE_COMBO";
    case WindowType::Normal:
        break;
    }
    return "_NET_WM_WINDOW_TYPE_NORMAL";
}

// The bytes of a title as WM_NAME holds it, and their encoding's name. Latin-1 where every
// character is one (STRING); otherwise compound text, whose initial state is Latin-1 and
// which carries every other character as UTF-8 between ESC % G and ESC % @, so no script
// is lost and nothing depends on the C library's locale. Control characters are in neither
// encoding and are left out.
std::pair<std::string, const char*> WmNameOf(const std::wstring& title) {
    std::string latin1;
    std::string compound;
    std::wstring beyond;
    const auto closeBeyond = [&] {
        if (beyond.empty())
            return;
        compound += "\x1b%G" + WideToUtf8(beyond) + "\x1b%@";
        beyond.clear();
    };
    bool fits = true;
    for (const wchar_t c : title) {
        if ((c < 0x20 && c != L'\t' && c != L'\n') || c == 0x7F)
            continue;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            closeBeyond();
            latin1 += static_cast<char>(c);
            compound += static_cast<char>(c);
            continue;
        }
        fits = false;
        beyond += c;
    }
    closeBeyond();
    if (fits)
        return {latin1, "STRING"};
    return {compound, "COMPOUND_TEXT"};
}

void SetTextProperty(Display* display, ::Window window, Atom property, Atom type,
                     const std::string& bytes) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
}

} // namespace

std::optional<X11Window> X11Window::Of(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x)
        return std::nullopt;
    ErrorsNoted errors(x->display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x->display, x->window, &attributes))
        return std::nullopt;
    int left = 0;
    int top = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(x->display, x->window, attributes.root, 0, 0, &left, &top, &child))
        return std::nullopt;
    X11Window place;
    place.client = RECT{left, top, left + attributes.width, top + attributes.height};
    // The frame is the window's ancestor that is a child of the root.
    ::Window frame = x->window;
    for (;;) {
        ::Window root = 0;
        const ::Window parent = ParentOf(x->display, frame, &root);
        if (parent == 0 || parent == root)
            break;
        frame = parent;
    }
    if (frame != x->window) {
        XWindowAttributes outer{};
        if (XGetWindowAttributes(x->display, frame, &outer)) {
            const int border = 2 * outer.border_width;
            place.managed = true;
            place.reach = RECT{place.client.left - outer.x, place.client.top - outer.y,
                               outer.x + outer.width + border - place.client.right,
                               outer.y + outer.height + border - place.client.bottom};
        }
    }
    if (errors.Failed())
        return std::nullopt;
    return place;
}

void X11Window::KeepOwnArea(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x)
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    long supplied = 0;
    XGetWMNormalHints(x->display, x->window, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(x->display, x->window, hints);
    XFree(hints);
}

void X11Window::Declare(SDL_Window* window, WindowType type, SDL_Window* owner, bool modal) {
    const auto x = XWindow(window);
    if (!x)
        return;
    Display* display = x->display;
    const Atom typeAtom = AtomNamed(display, TypeName(type));
    XChangeProperty(display, x->window, AtomNamed(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&typeAtom), 1);
    if (const auto ownerX = XWindow(owner))
        XSetTransientForHint(display, x->window, ownerX->window);
    if (!modal)
        return;
    // Added to the states SDL set (out of the taskbar, above the others).
    const Atom modalState = AtomNamed(display, "_NET_WM_STATE_MODAL");
    XChangeProperty(display, x->window, AtomNamed(display, "_NET_WM_STATE"), XA_ATOM, 32,
                    PropModeAppend, reinterpret_cast<const unsigned char*>(&modalState), 1);
}

void X11Window::SetTitle(SDL_Window* window, const std::wstring& title) {
    const std::string utf8 = WideToUtf8(title);
    const auto x = XWindow(window);
    if (!x) {
        SDL_SetWindowTitle(window, utf8.c_str());
        return;
    }
    Display* display = x->display;
    SetTextProperty(display, x->window, AtomNamed(display, "_NET_WM_NAME"),
                    AtomNamed(display, "UTF8_STRING"), utf8);
    const auto [bytes, encoding] = WmNameOf(title);
    SetTextProperty(display, x->window, XA_WM_NAME, AtomNamed(display, encoding), bytes);
    XFlush(display);
}

std::optional<POINT> X11Window::Origin(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x)
        return std::nullopt;
    int left = 0;
    int top = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(x->display, x->window, DefaultRootWindow(x->display), 0, 0, &left,
                               &top, &child))
        return std::nullopt;
    return POINT{left, top};
}

bool X11Window::Show(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_ShowWindow(window);
        return true;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kAsks = 5;
    constexpr auto kAnswerTime = std::chrono::seconds(1);
    for (int ask = 0; ask < kAsks; ++ask) {
        XMapRaised(x->display, x->window);
        const auto until = Clock::now() + kAnswerTime;
        do {
            if (Mapped(x->display, x->window)) {
                // Mapped already, SDL does not wait; where no window manager hands out the
                // keyboard it gives the window the keyboard, as a shown window is to have.
                SDL_ShowWindow(window);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (Clock::now() < until);
    }
    return false;
}

void X11Window::ShowWithoutKeyboard(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_ShowWindow(window);
        return;
    }
    XMapRaised(x->display, x->window);
    // Shown once the server has done it, as SDL's own showing waits for: whoever is told next
    // that the window is up finds it so. SDL learns of it from the map's event.
    XSync(x->display, False);
}

void X11Window::ShowPassive(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_ShowWindow(window);
        return;
    }
    XWMHints* hints = XGetWMHints(x->display, x->window);
    XWMHints none{};
    XWMHints* target = hints ? hints : &none;
    target->flags |= InputHint;
    target->input = False;
    XSetWMHints(x->display, x->window, target);
    if (hints)
        XFree(hints);

    // Offered the focus, SDL would take it: a window with no input must not be asked.
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(x->display, x->window, &protocols, &count)) {
        const Atom takeFocus = XInternAtom(x->display, "WM_TAKE_FOCUS", False);
        std::vector<Atom> kept(protocols, protocols + count);
        kept.erase(std::remove(kept.begin(), kept.end(), takeFocus), kept.end());
        XSetWMProtocols(x->display, x->window, kept.data(), static_cast<int>(kept.size()));
        XFree(protocols);
    }

    // A user time of zero asks the window manager not to focus the window when it is mapped.
    const long userTime = 0;
    XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_USER_TIME", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&userTime), 1);
    ShowWithoutKeyboard(window);
}

void X11Window::Withdraw(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_HideWindow(window);
        return;
    }
    XUnmapWindow(x->display, x->window);
    XSync(x->display, False);
}

void X11Window::Raise(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_RaiseWindow(window);
        return;
    }
    XRaiseWindow(x->display, x->window);
    XFlush(x->display);
}

void X11Window::Focus(SDL_Window* window) {
    const auto x = XWindow(window);
    if (!x) {
        SDL_SetWindowInputFocus(window);
        return;
    }
    ErrorsNoted errors(x->display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x->display, x->window, &attributes) ||
        attributes.map_state != IsViewable)
        return;
    // The frame may go out of sight between the question and the request: the refusal is
    // noted, not fatal.
    XSetInputFocus(x->display, x->window, RevertToNone, CurrentTime);
}

bool X11Window::FocusElsewhere(const std::vector<SDL_Window*>& ours) {
    if (ours.empty())
        return false;
    const auto first = XWindow(ours.front());
    if (!first)
        return false;
    Display* display = first->display;
    ErrorsNoted errors(display);
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    // Our windows and every frame around them, the root aside.
    std::set<::Window> mine;
    for (SDL_Window* window : ours) {
        const auto x = XWindow(window);
        if (!x)
            continue;
        for (::Window w = x->window, root = 0; w != 0 && w != root; w = ParentOf(display, w, &root))
            mine.insert(w);
    }
    for (::Window w = focus, root = 0; w != 0 && w != root; w = ParentOf(display, w, &root)) {
        if (mine.count(w))
            return false;
    }
    return !errors.Failed();
}

void X11Window::OutliveServerErrors() {
    XSetErrorHandler(ReportError);
}

} // namespace platform::backend
