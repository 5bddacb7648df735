/*
 * Derives from a top-level window's styles, class and owner what the display is told about it.
 * KindOf settles the role first, because the type is chosen from the role unless the window
 * carries a type of its own. The owner comes last, since modality depends on both the type and the
 * owner's disabled state.
 */
#include "platform/user/WindowKinds.h"

#include "platform/user/Desktop.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

using backend::WindowRole;
using backend::WindowType;

WindowRole RoleOf(const Window& top) {
    // Menus, drop-down lists and calendars, tooltips: transient popups above everything.
    if ((top.style & WS_POPUP) && (top.exStyle & WS_EX_TOOLWINDOW) &&
        (top.exStyle & (WS_EX_TOPMOST | WS_EX_NOACTIVATE)))
        return WindowRole::Popup;
    // A window that refuses activation shows without taking the keyboard.
    if (top.exStyle & WS_EX_NOACTIVATE)
        return WindowRole::Passive;
    // WS_EX_APPWINDOW makes even an owned window Main. Without it, an owner or the tool window
    // style leads to Secondary.
    if ((top.exStyle & WS_EX_APPWINDOW) || (!top.owner && !(top.exStyle & WS_EX_TOOLWINDOW)))
        return WindowRole::Main;
    return WindowRole::Secondary;
}

bool IsDialog(const Window& top) {
    return (top.windowClass && top.windowClass->name == WC_DIALOG) ||
           (top.exStyle & WS_EX_DLGMODALFRAME);
}

WindowType TypeOf(const Window& top, WindowRole role) {
    // A type set through SetWindowType beats the styles, but it leaves the role as RoleOf found
    // it.
    if (top.type)
        return *top.type;
    switch (role) {
    case WindowRole::Popup:
        return WindowType::PopupMenu;
    case WindowRole::Passive:
        return WindowType::Splash;
    case WindowRole::Main:
        return WindowType::Normal;
    case WindowRole::Secondary:
        break;
    }
    // Reached for Secondary alone, the one role whose type needs a closer look.
    if (IsDialog(top))
        return WindowType::Dialog;
    return (top.exStyle & WS_EX_TOOLWINDOW) ? WindowType::Utility : WindowType::Normal;
}

} // namespace

backend::WindowKind KindOf(const Window& top) {
    backend::WindowKind kind;
    kind.role = RoleOf(top);
    kind.type = TypeOf(top, kind.role);
    kind.topmost = (top.exStyle & WS_EX_TOPMOST) != 0;
    // The owner is kept as a handle, so it may no longer be in the tree. Owner and modal then keep
    // their defaults.
    Window* owner = top.owner ? Desktop::Get().Tree().Find(top.owner) : nullptr;
    if (!owner)
        return kind;
    // The owner may be a child window, while the display knows top-level ones, so the search
    // climbs to its top.
    owner = owner->TopLevel();
    kind.owner = static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(owner->handle));
    // A dialog whose owner takes no input while it can: the owner waits for it.
    kind.modal = kind.type == WindowType::Dialog && (owner->style & WS_DISABLED) &&
                 !(top.style & WS_DISABLED);
    return kind;
}

void SetWindowType(HWND hwnd, backend::WindowType type) {
    if (Window* window = Desktop::Get().Tree().Find(hwnd))
        window->type = type;
}

} // namespace platform::user
