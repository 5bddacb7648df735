#pragma once
// A window the display shows without ever handing it the keyboard (a splash screen). A window
// manager gives the keyboard to every ordinary window it maps, and takes it away again when the
// program hands it back: keys typed in between land in the wrong window, and a modifier held
// across the change is lost, so Ctrl+Alt+G arrives as a bare G. Such a window says, in the
// terms window managers read, that it takes no input and wants no focus when mapped.

struct SDL_Window;

namespace platform::backend {

class X11PassiveWindow {
public:
    // Shows the hidden window so that neither the window manager nor SDL focuses it; on a
    // display that is not X it is shown as SDL shows any window.
    static void Show(SDL_Window* window);
};

} // namespace platform::backend
