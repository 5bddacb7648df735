#pragma once
// The real display through SDL2: each visible top-level window is a borderless SDL window at
// its screen position showing its pixels; SDL's mouse, keyboard and text events become input
// for the window system; the monitors and their usable bounds come from the display; text goes
// to and from the system clipboard. A window manager has the last word on where a window goes
// (one that ignores "no decorations" puts a frame around it, and may move it by the frame's
// size): each window asks for its own area to stay where it is placed, and what the window
// manager did is reported back as input.

#include "platform/backend/DisplayBackend.h"
#include "platform/backend/X11Pointer.h"

#include <map>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
struct SDL_WindowEvent;
union SDL_Event;

namespace platform::backend {

class SdlInput;
class X11SyncChannel;

class SdlBackend : public DisplayBackend {
public:
    // Null when no display can be opened.
    static std::unique_ptr<SdlBackend> Open();
    ~SdlBackend() override;

    bool IsHeadless() const override { return false; }
    std::vector<MonitorArea> Monitors() const override;
    int BitsPerPixel() const override { return 32; }

    void PlaceWindow(std::uint64_t id, const RECT& screenRect, const WindowKind& kind) override;
    void DescribeWindow(std::uint64_t id, const std::wstring& title,
                        const WindowIcon& icon) override;
    void FocusWindow(std::uint64_t id) override;
    void MinimizeWindow(std::uint64_t id) override;
    void RemoveWindow(std::uint64_t id) override;
    void StackWindows(const std::vector<std::uint64_t>& topFirst) override;
    void Present(std::uint64_t id, cairo_surface_t* pixels) override;

    WaitResult Wait(int timeoutMs, std::vector<InputEvent>& events) override;
    void Poll(std::vector<InputEvent>& events) override;

    void SetCursorShape(CursorShape shape) override;
    void WarpPointer(POINT screen) override;
    void CaptureMouse(bool capture) override;

    bool TypesCharacters() const override { return true; }

    void SetClipboardText(const std::wstring& text) override;
    std::optional<std::wstring> ClipboardText() override;

    bool AnswerSync(std::uint64_t sync) override;

private:
    // A placed window as the window system knows it, and the pixels it shows.
    struct Placed {
        SDL_Window* window = nullptr;
        RECT known{0, 0, 0, 0}; // where the window system has it, screen coordinates
        RECT reach{0, 0, 0, 0}; // how far a window manager's frame reaches beyond it
        // What the display does to it is followed: a popup or a passive window is the
        // program's alone.
        bool followed = true;
        bool minimized = false;
        bool maximized = false;
        // The display may have done something to it since it was last looked at.
        bool changed = true;
        // Where its own area begins on the screen, as last asked of the display; none when it
        // is to be asked again.
        std::optional<POINT> origin;
        SDL_Surface* shown = nullptr;
    };
    // Where the display shows a window, with the reach of its frame.
    struct Shown {
        RECT client{0, 0, 0, 0};
        RECT reach{0, 0, 0, 0};
        bool managed = false;
    };

    SdlBackend();
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    // The pointer's input from an X server's own report of it (see X11Pointer).
    void Pointer(const X11Pointer::Report& report, std::vector<InputEvent>& events);
    // The screen position of a point of an SDL window.
    POINT ToScreen(unsigned windowId, int x, int y);
    // The placed window an SDL window id names; null for none (one already destroyed).
    Placed* PlacedOf(unsigned windowId);
    // Forgets where the SDL window is, to ask the display again at its next input.
    void Unplace(unsigned windowId);
    // A window event: what the display did to the window is looked at after the batch.
    void Note(const SDL_WindowEvent& event, std::uint64_t id);
    // Reports what the display did to placed windows since they were last looked at: their
    // state, then their place, then the keyboard.
    void Follow(std::vector<InputEvent>& events);
    void FollowFocus(std::vector<InputEvent>& events);
    Shown Where(SDL_Window* window) const;
    // Moves a window just shown once to where it asked to go, when a window manager shows it
    // without a frame yet a little off that place (i3 shifts a floating window so, whatever
    // gravity it asks for; a move once it is shown lands exactly). Without it a floating
    // toolbar's stored place crept down with every start.
    void KeepAsked(SDL_Window* window, const RECT& rect);
    // Moves and sizes an SDL window so that its pixels land on `rect`.
    void Move(Placed& placed, const RECT& rect);
    // Moves an SDL window, shown at `before`, so that its own area begins at `rect`'s corner.
    void MoveOrigin(SDL_Window* window, const RECT& rect, const Shown& before);
    // Shows the last pixels again: the display lost them (uncovered, resized by a window
    // manager) and the window system has no new ones to give.
    void ShowAgain(Placed& placed);
    void DestroyRetired();

    std::map<std::uint64_t, Placed> m_windows;
    std::map<unsigned, std::uint64_t> m_ids; // SDL window id to ours
    // Windows taken off the display and destroyed once what the display had for them is read.
    // SDL drops an event of a window it no longer knows, and a button's release dropped so
    // left SDL thinking the button held: it then dropped the next press as no change.
    std::vector<SDL_Window*> m_retired;
    std::map<CursorShape, SDL_Cursor*> m_cursors;
    std::unique_ptr<SdlInput> m_input;
    std::unique_ptr<X11SyncChannel> m_sync;
    std::unique_ptr<X11Pointer> m_pointerReports;
    // The window the window system knows to have the keyboard, and the one SDL last said had
    // it (0: none of ours).
    std::uint64_t m_focus = 0;
    std::uint64_t m_focusSeen = 0;
    bool m_focusChanged = false;
    // Answers to a sync held back in a row because the display had more to say; a display
    // that never falls quiet is answered all the same.
    int m_syncsHeld = 0;
    // What the window manager adds to a move, learnt from the moves made.
    POINT m_moveCorrection{0, 0};
    // Once an X server reported the pointer, the pointer's input comes from its reports alone
    // (see X11Pointer); where it last said the pointer was.
    bool m_pointerFromServer = false;
    POINT m_pointer{0, 0};
};

} // namespace platform::backend
