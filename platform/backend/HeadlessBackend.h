#pragma once
// The virtual screen: monitors of a chosen size (one 1280 × 1024 by default), no real
// windows, and no input but what the test harness injects into the window system. Waiting
// lets time pass: on the virtual clock it moves the clock forward, on the real clock it
// sleeps; waiting without a limit can never end, so it reports a stall.

#include "platform/backend/DisplayBackend.h"

namespace platform::backend {

class HeadlessBackend : public DisplayBackend {
public:
    HeadlessBackend();
    // `typesCharacters`: typed characters come as Character events, as from a real keyboard's
    // layout, and keys give only control characters.
    HeadlessBackend(std::vector<MonitorArea> monitors, int bitsPerPixel,
                    bool typesCharacters = false);

    bool IsHeadless() const override { return true; }
    std::vector<MonitorArea> Monitors() const override { return m_monitors; }
    int BitsPerPixel() const override { return m_bitsPerPixel; }

    void PlaceWindow(std::uint64_t, const RECT&, const WindowKind&) override {}
    void DescribeWindow(std::uint64_t, const std::wstring&, const WindowIcon&) override {}
    void FocusWindow(std::uint64_t) override {}
    void MinimizeWindow(std::uint64_t) override {}
    void RemoveWindow(std::uint64_t) override {}
    void StackWindows(const std::vector<std::uint64_t>&) override {}
    void Present(std::uint64_t, cairo_surface_t*) override {}

    WaitResult Wait(int timeoutMs, std::vector<InputEvent>& events) override;
    void Poll(std::vector<InputEvent>&) override {}

    void SetCursorShape(CursorShape shape) override { m_cursor = shape; }
    CursorShape CurrentCursorShape() const { return m_cursor; }
    void WarpPointer(POINT) override {}
    void CaptureMouse(bool) override {}

    bool TypesCharacters() const override { return m_typesCharacters; }

    void SetClipboardText(const std::wstring& text) override { m_clipboard = text; }
    std::optional<std::wstring> ClipboardText() override { return m_clipboard; }

    // Nobody drives a virtual screen through the display: the harness injects its input.
    bool AnswerSync(std::uint64_t) override { return true; }

private:
    std::vector<MonitorArea> m_monitors;
    int m_bitsPerPixel = 32;
    bool m_typesCharacters = false;
    CursorShape m_cursor = CursorShape::Arrow;
    std::optional<std::wstring> m_clipboard;
};

} // namespace platform::backend
