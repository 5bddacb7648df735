/*
 * Builds, keeps and replaces the process's single owner of the windowing parts. Get() makes it on
 * first use and Reset() swaps it; both then publish the primary monitor's figures through
 * Describe() and record the calling thread, which Get() checks on later calls. The remaining
 * functions pass window events to observers, look handles up in the tree and run the idle and
 * stall handlers.
 */
#include "platform/user/Desktop.h"

#include "platform/base/LastError.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/user/Activation.h"
#include "platform/user/Caret.h"
#include "platform/user/Compositor.h"
#include "platform/user/CursorTable.h"
#include "platform/user/DisplayFollower.h"
#include "platform/user/HookTable.h"
#include "platform/user/InputRouter.h"
#include "platform/user/InputState.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Painter.h"
#include "platform/user/Screen.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/StandardParts.h"
#include "platform/user/TimerTable.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace platform::user {

namespace {

std::unique_ptr<Desktop>& Current() {
    // Never destroyed: a global object of the program may destroy its windows, menus or
    // timers while the process ends, after every function-local static is gone.
    static auto* desktop = new std::unique_ptr<Desktop>;
    return *desktop;
}

std::thread::id& UiThread() {
    static std::thread::id id;
    return id;
}

} // namespace

Desktop& Desktop::Get() {
    auto& current = Current();
    if (!current) {
        current.reset(new Desktop(backend::CreateDisplayBackend()));
        current->Describe();
        UiThread() = std::this_thread::get_id();
    }
    // Every window call belongs to the user-interface thread.
    assert(std::this_thread::get_id() == UiThread());
    return *current;
}

// The old desktop is destroyed before the new one is built, so the two never own their parts at
// once. The display must not be null, since the constructor asks it for its monitors. The calling
// thread becomes the user-interface thread.
void Desktop::Reset(std::unique_ptr<backend::DisplayBackend> display) {
    auto& current = Current();
    current.reset();
    current.reset(new Desktop(std::move(display)));
    current->Describe();
    UiThread() = std::this_thread::get_id();
}

bool Desktop::Exists() {
    return Current() != nullptr;
}

// Members are initialised in the order the class declares them: the display first, since the
// screen reads its monitors, then the screen, whose bounds size the tree.
Desktop::Desktop(std::unique_ptr<backend::DisplayBackend> display)
    : m_display(std::move(display)), m_threadId(static_cast<DWORD>(gettid())),
      m_classes(std::make_unique<ClassTable>()),
      m_screen(std::make_unique<Screen>(m_display->Monitors())),
      m_tree(std::make_unique<WindowTree>(m_screen->VirtualBounds())),
      m_queue(std::make_unique<MessageQueue>()), m_input(std::make_unique<InputState>()),
      m_router(std::make_unique<InputRouter>()), m_activation(std::make_unique<Activation>()),
      m_positioner(std::make_unique<WindowPositioner>()), m_timers(std::make_unique<TimerTable>()),
      m_hooks(std::make_unique<HookTable>()), m_cursors(std::make_unique<CursorTable>()),
      m_caret(std::make_unique<Caret>()), m_painter(std::make_unique<Painter>()),
      m_surfaces(std::make_unique<WindowSurfaces>()), m_compositor(std::make_unique<Compositor>()),
      m_follower(std::make_unique<DisplayFollower>()), m_session(std::make_unique<SessionEnd>()) {
    // Takes *this because Current() stays empty until the constructor returns; a Get() from here
    // would start building another desktop.
    AddStandardParts(*this, *m_classes);
}

Desktop::~Desktop() {
    // Windows go first, while the queue, input and painter still exist; members declared after the
    // tree would otherwise be destroyed before it.
    m_tree->Clear();
}

void Desktop::Describe() {
    // Every device context and system metric reports this desktop's primary monitor.
    const CRect primary = m_screen->Primary();
    SetDisplayMetrics(primary.Width(), primary.Height(), m_display->BitsPerPixel());
    SetDisplayWorkArea(m_screen->PrimaryWork());
}

void Desktop::FollowWorkAreas() {
    // Refreshes the screen before publishing from it; the size and colour depth set by Describe()
    // are not published again.
    m_screen->FollowWorkAreas(m_display->Monitors());
    SetDisplayWorkArea(m_screen->PrimaryWork());
}

int Desktop::AddObserver(Observer observer) {
    const int cookie = m_nextObserver++;
    m_observers.emplace_back(cookie, std::move(observer));
    return cookie;
}

void Desktop::RemoveObserver(int cookie) {
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [cookie](const auto& o) { return o.first == cookie; }),
                      m_observers.end());
}

void Desktop::Notify(HWND hwnd, WindowEvent event) {
    // Observers may add or remove observers while they run.
    const auto observers = m_observers;
    // Walks the copy: an observer removed during this round is still called in it, and one added
    // is first called in the next.
    for (const auto& [cookie, observer] : observers)
        observer(hwnd, event);
}

Window* LookupWindow(HWND hwnd) {
    Window* window = Desktop::Get().Tree().Find(hwnd);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

bool Desktop::RunIdleHandler() {
    return m_idle && m_idle();
}

void Desktop::ReportStall() {
    // A handler that is set replaces the message on stderr.
    if (m_stall) {
        m_stall();
        return;
    }
    std::fputs("pellmark: the program waits for input that can never arrive (headless display); "
               "ending its message loop\n",
               stderr);
}

} // namespace platform::user
