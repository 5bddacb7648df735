#pragma once
// The desktop of this process: the window tree, the classes, the message queue, input,
// activation, timers, hooks, the cursor and caret, and the display back end. There is one,
// used from the user-interface thread only; the test harness replaces it with a fresh one
// for every test.

#include "platform/backend/DisplayBackend.h"
#include "platform/user/UserTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::user {

class Activation;
class Caret;
class Compositor;
class ClassTable;
class CursorTable;
class DisplayFollower;
class HookTable;
class InputRouter;
class InputState;
class MessageQueue;
class Painter;
class Screen;
class SessionEnd;
class TimerTable;
class Window;
class WindowPositioner;
class WindowSurfaces;
class WindowTree;

// What happened to a window, for observers (the test harness's scripts).
enum class WindowEvent { Created, Shown, Activated, Destroyed };

struct DesktopSettings {
    UINT doubleClickTime = 500;
    UINT caretBlinkTime = 530;
    UINT hoverTime = 400;
};

class Desktop {
public:
    // The current desktop; made on first use with the back end PELLMARK_DISPLAY asks for.
    static Desktop& Get();
    // Ends the current desktop (its windows go without messages) and starts a new one on the
    // given back end.
    static void Reset(std::unique_ptr<backend::DisplayBackend> display);
    // Whether a desktop exists (nothing is made by asking).
    static bool Exists();

    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    backend::DisplayBackend& Display() { return *m_display; }
    ClassTable& Classes() { return *m_classes; }
    WindowTree& Tree() { return *m_tree; }
    MessageQueue& Queue() { return *m_queue; }
    InputState& Input() { return *m_input; }
    InputRouter& Router() { return *m_router; }
    Activation& Focus() { return *m_activation; }
    WindowPositioner& Positioner() { return *m_positioner; }
    TimerTable& Timers() { return *m_timers; }
    HookTable& Hooks() { return *m_hooks; }
    CursorTable& Cursors() { return *m_cursors; }
    Caret& CaretState() { return *m_caret; }
    Painter& Paint() { return *m_painter; }
    WindowSurfaces& Surfaces() { return *m_surfaces; }
    Compositor& Composition() { return *m_compositor; }
    DisplayFollower& Follower() { return *m_follower; }
    SessionEnd& Session() { return *m_session; }
    Screen& ScreenState() { return *m_screen; }
    // Takes the monitors' work areas as the display has them now.
    void FollowWorkAreas();
    DesktopSettings& Settings() { return m_settings; }

    DWORD ThreadId() const { return m_threadId; }
    // MessageBeep requests so far (there is no sound here; tests see the request).
    int& Beeps() { return m_beeps; }

    // Observers see windows being created, shown, activated and destroyed.
    using Observer = std::function<void(HWND, WindowEvent)>;
    int AddObserver(Observer observer);
    void RemoveObserver(int cookie);
    void Notify(HWND hwnd, WindowEvent event);

    // Called when the thread would wait for input; answers whether it did something (so the
    // queue is looked at again before waiting).
    using IdleHandler = std::function<bool()>;
    void SetIdleHandler(IdleHandler handler) { m_idle = std::move(handler); }
    bool RunIdleHandler();
    // Called when the thread would wait for input that can never come (headless).
    using StallHandler = std::function<void()>;
    void SetStallHandler(StallHandler handler) { m_stall = std::move(handler); }
    void ReportStall();

private:
    explicit Desktop(std::unique_ptr<backend::DisplayBackend> display);
    void Describe();

    std::unique_ptr<backend::DisplayBackend> m_display;
    DesktopSettings m_settings;
    DWORD m_threadId = 0;
    int m_beeps = 0;
    std::unique_ptr<ClassTable> m_classes;
    std::unique_ptr<Screen> m_screen;
    std::unique_ptr<WindowTree> m_tree;
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<InputState> m_input;
    std::unique_ptr<InputRouter> m_router;
    std::unique_ptr<Activation> m_activation;
    std::unique_ptr<WindowPositioner> m_positioner;
    std::unique_ptr<TimerTable> m_timers;
    std::unique_ptr<HookTable> m_hooks;
    std::unique_ptr<CursorTable> m_cursors;
    std::unique_ptr<Caret> m_caret;
    std::unique_ptr<Painter> m_painter;
    std::unique_ptr<WindowSurfaces> m_surfaces;
    std::unique_ptr<Compositor> m_compositor;
    std::unique_ptr<DisplayFollower> m_follower;
    std::unique_ptr<SessionEnd> m_session;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextObserver = 1;
    IdleHandler m_idle;
    StallHandler m_stall;
};

// The live window of a handle on the current desktop; null with ERROR_INVALID_WINDOW_HANDLE.
Window* LookupWindow(HWND hwnd);

} // namespace platform::user
