/*
 * Turns input extension pointer events into core X events, then reads screen positions and buttons
 * out of core events. The constructor registers a watcher that rewrites SDL's copy of each such
 * event in place, before the program gets it from the queue. Of can therefore work on the core
 * layout alone, whichever kind the server sent. The extension's opcode is looked up at the first
 * generic event that carries data and kept in the object.
 */
#include "platform/backend/X11Pointer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cmath>

namespace platform::backend {

namespace {

// The input extension places the pointer to fractions of a pixel; the core events name the
// pixel it is in.
int Pixel(double place) {
    // Floor rather than a plain cast, which rounds toward zero: -0.5 lies in pixel -1, but a cast
    // would give 0.
    return static_cast<int>(std::floor(place));
}

// The places and windows a device event and its core counterpart share.
template <class Core, class Device> void Place(Core& core, const Device& device) {
    core.window = device.event;
    core.root = device.root;
    core.x_root = Pixel(device.root_x);
    core.y_root = Pixel(device.root_y);
    core.x = Pixel(device.event_x);
    core.y = Pixel(device.event_y);
}

} // namespace

X11Pointer::X11Pointer() {
    SDL_AddEventWatch(&X11Pointer::Watch, this);
}

X11Pointer::~X11Pointer() {
    // SDL finds the watcher by function and pointer together, so both must match those given at
    // registration.
    SDL_DelEventWatch(&X11Pointer::Watch, this);
}

int X11Pointer::Watch(void* self, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 1;
    // SDL's own copy of the server's event, which it puts in the queue once the watchers saw
    // it; the details it points to are SDL's until then.
    XEvent& x = event->syswm.msg->msg.x11.event;
    // A view into the same union as x, not a copy: everything needed from it must be read before x
    // is overwritten below.
    const XGenericEventCookie& cookie = x.xcookie;
    if (x.type != GenericEvent || !cookie.data)
        return 1;
    auto* pointer = static_cast<X11Pointer*>(self);
    if (pointer->m_extension < 0) {
        int opcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        // Zero marks a server without the extension, so the lookup is not repeated; extension
        // opcodes start at 128, so no event matches it.
        pointer->m_extension =
            XQueryExtension(cookie.display, "XInputExtension", &opcode, &firstEvent, &firstError)
                ? opcode
                : 0;
    }
    if (cookie.extension != pointer->m_extension)
        return 1;
    XEvent core{};
    switch (cookie.evtype) {
    case XI_Motion: {
        core.type = MotionNotify;
        Place(core.xmotion, *static_cast<const XIDeviceEvent*>(cookie.data));
        break;
    }
    case XI_ButtonPress:
    case XI_ButtonRelease: {
        const auto* device = static_cast<const XIDeviceEvent*>(cookie.data);
        core.type = cookie.evtype == XI_ButtonPress ? ButtonPress : ButtonRelease;
        Place(core.xbutton, *device);
        core.xbutton.button = static_cast<unsigned>(device->detail);
        break;
    }
    case XI_Enter:
    case XI_Leave: {
        core.type = cookie.evtype == XI_Enter ? EnterNotify : LeaveNotify;
        Place(core.xcrossing, *static_cast<const XIEnterEvent*>(cookie.data));
        break;
    }
    default:
        return 1;
    }
    // These fields sit at the same place in every core event structure, so one assignment serves
    // motion, buttons and crossings alike.
    core.xany.serial = cookie.serial;
    core.xany.send_event = cookie.send_event;
    core.xany.display = cookie.display;
    x = core;
    return 1;
}

std::optional<X11Pointer::Report> X11Pointer::Of(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    switch (x.type) {
    case MotionNotify:
        return Report{Kind::Moved, POINT{x.xmotion.x_root, x.xmotion.y_root}, 0};
    case EnterNotify:
    case LeaveNotify:
        // A crossing also carries the pointer's place, so it counts as a move, with button 0.
        return Report{Kind::Moved, POINT{x.xcrossing.x_root, x.xcrossing.y_root}, 0};
    case ButtonPress:
    case ButtonRelease:
        return Report{x.type == ButtonPress ? Kind::Pressed : Kind::Released,
                      POINT{x.xbutton.x_root, x.xbutton.y_root},
                      static_cast<int>(x.xbutton.button)};
    default:
        return std::nullopt;
    }
}

} // namespace platform::backend
