#pragma once
// A display that records what the window system tells it about its top-level windows.
// Install() starts the harness's desktop over on it, so it comes before any class is
// registered; the harness's window scripts do not follow to the new desktop.

#include "platform/backend/HeadlessBackend.h"
#include "platform/user/Desktop.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class RecordingDisplay : public platform::backend::HeadlessBackend {
public:
    using WindowRole = platform::backend::WindowRole;
    using WindowKind = platform::backend::WindowKind;
    using WindowIcon = platform::backend::WindowIcon;

    static RecordingDisplay* Install() {
        auto recording = std::make_unique<RecordingDisplay>();
        RecordingDisplay* display = recording.get();
        platform::user::Desktop::Reset(std::move(recording));
        return display;
    }
    static std::uint64_t Id(HWND hwnd) {
        return static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(hwnd));
    }

    bool IsHeadless() const override { return false; }
    std::vector<platform::backend::MonitorArea> Monitors() const override { return monitors; }
    void PlaceWindow(std::uint64_t id, const RECT& rect, const WindowKind& kind) override {
        roles[id] = kind.role;
        kinds.emplace(id, kind);
        places[id].push_back(rect);
    }
    void DescribeWindow(std::uint64_t id, const std::wstring& title,
                        const WindowIcon& icon) override {
        titles[id] = title;
        iconWidths[id] = icon.width;
    }
    void FocusWindow(std::uint64_t id) override { focused.push_back(id); }
    void MinimizeWindow(std::uint64_t id) override { minimized.push_back(id); }
    void RemoveWindow(std::uint64_t id) override { removed.push_back(id); }

    // The display's one monitor and its work area, as a window manager announces it now.
    std::vector<platform::backend::MonitorArea> monitors{
        {RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 1024}}};
    std::map<std::uint64_t, WindowRole> roles;
    // What each window was first placed as.
    std::map<std::uint64_t, WindowKind> kinds;
    std::map<std::uint64_t, std::vector<RECT>> places;
    std::map<std::uint64_t, std::wstring> titles;
    std::map<std::uint64_t, int> iconWidths;
    std::vector<std::uint64_t> focused;
    std::vector<std::uint64_t> minimized;
    std::vector<std::uint64_t> removed;
};
