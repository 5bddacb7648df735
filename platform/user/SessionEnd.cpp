#include "platform/user/SessionEnd.h"

#include "platform/user/Activation.h"
#include "platform/user/Desktop.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"

#include <vector>

namespace platform::user {

namespace {

// The shown windows without an owner: the program's main windows. Hidden helpers of the
// window system have nothing to say.
std::vector<HWND> MainWindows() {
    std::vector<HWND> windows;
    for (const Window* top : Desktop::Get().Tree().TopLevels()) {
        if (!top->owner && (top->style & WS_VISIBLE))
            windows.push_back(top->handle);
    }
    return windows;
}

} // namespace

void SessionEnd::Ask() {
    if (m_asking || m_ending)
        return;
    m_asked = true;
    // A menu, a drag or a size-and-move loop ends when it loses the mouse, and the program's
    // own popups close: each returns to the loop that can ask. A loop waiting for a message
    // wakes to a posted one.
    Desktop& desktop = Desktop::Get();
    if (const HWND capture = desktop.Focus().Capture())
        PostMessageW(capture, WM_CANCELMODE, 0, 0);
    for (const Window* top : desktop.Tree().TopLevels()) {
        if (top->style & WS_VISIBLE)
            PostMessageW(top->handle, WM_CANCELMODE, 0, 0);
    }
    PostThreadMessageW(desktop.ThreadId(), WM_NULL, 0, 0);
}

bool SessionEnd::GivesWay() {
    // The question waits until every mode has ended: a menu still up would close with the
    // program, under its feet.
    MSG cancel{};
    if (m_asked && !m_asking &&
        !PeekMessageW(&cancel, nullptr, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE)) {
        m_asked = false;
        m_asking = true;
        m_ending = AskMainWindows();
        m_asking = false;
    }
    if (!m_ending)
        return false;
    if (m_modalLoops > 0)
        return true;
    m_ending = false;
    CloseMainWindows();
    return false;
}

bool SessionEnd::AskMainWindows() {
    const std::vector<HWND> windows = MainWindows();
    bool agreed = true;
    for (const HWND window : windows) {
        if (IsWindow(window) && !SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF)) {
            agreed = false;
            break;
        }
    }
    for (const HWND window : windows) {
        if (IsWindow(window))
            SendMessageW(window, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_LOGOFF);
    }
    return agreed;
}

void SessionEnd::CloseMainWindows() {
    // As the user closes them: each saves its layout on the way.
    for (const HWND window : MainWindows()) {
        if (IsWindow(window))
            SendMessageW(window, WM_CLOSE, 0, 0);
    }
    // One that stays (a mode it leaves first on a close) does not keep the program: the
    // session ends all the same.
    if (!MainWindows().empty())
        PostQuitMessage(0);
}

SessionEnd::ModalLoop::ModalLoop() {
    ++Desktop::Get().Session().m_modalLoops;
}

SessionEnd::ModalLoop::~ModalLoop() {
    --Desktop::Get().Session().m_modalLoops;
}

} // namespace platform::user
