#pragma once
// The real display through SDL2: each visible top-level window is a borderless SDL window at
// its screen position showing its pixels; SDL's mouse, keyboard and text events become input
// for the window system; the monitors and their usable bounds come from the display; text goes
// to and from the system clipboard.

#include "platform/backend/DisplayBackend.h"

#include <map>

struct SDL_Window;
struct SDL_Cursor;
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

    void PlaceWindow(std::uint64_t id, const RECT& screenRect, WindowRole role,
                     bool topmost) override;
    void DescribeWindow(std::uint64_t id, const std::wstring& title,
                        const WindowIcon& icon) override;
    void FocusWindow(std::uint64_t id) override;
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

    void AnswerSync(std::uint64_t sync) override;

private:
    SdlBackend();
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    // The screen position of a point of an SDL window.
    POINT ToScreen(unsigned windowId, int x, int y) const;

    std::map<std::uint64_t, SDL_Window*> m_windows;
    std::map<unsigned, std::uint64_t> m_ids; // SDL window id to ours
    std::map<CursorShape, SDL_Cursor*> m_cursors;
    std::unique_ptr<SdlInput> m_input;
    std::unique_ptr<X11SyncChannel> m_sync;
};

} // namespace platform::backend
