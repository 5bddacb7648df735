#pragma once
// The thread's message queue. Messages are taken in this order: posted messages, the quit
// request, input, WM_PAINT for a window with something to paint, WM_TIMER for a due timer.
// Input waits in the queue as what the devices did (a button at a screen point, a key); it
// becomes a window message when it reaches the head, so the window it goes to is decided
// with the capture, activation and windows of that moment. A sync request waits among the
// input; once everything before it has been taken, it is answered when the queue next
// waits for the display, after presenting what was painted.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace platform::user {

struct RawInput {
    enum class Kind { MouseMove, ButtonDown, ButtonUp, Wheel, Key, Sync };
    Kind kind = Kind::MouseMove;
    CPoint point;    // screen coordinates
    UINT button = 0; // 0 left, 1 right, 2 middle
    int wheelDelta = 0;
    UINT vk = 0;      // the key as messages carry it (VK_SHIFT, not VK_LSHIFT)
    UINT stateVk = 0; // the key as the key state records it
    UINT scanCode = 0;
    bool extended = false;
    bool down = false;
    bool held = false;     // down already when the program took the keyboard: no keystroke
    wchar_t character = 0; // VK_PACKET
    DWORD time = 0;
    std::uint64_t sync = 0; // the number a sync request is answered with
};

class MessageQueue {
public:
    void Post(const MSG& msg) { m_posted.push_back(msg); }
    void PostQuit(int code);
    void PushInput(const RawInput& input) { m_input.push_back(input); }
    // Drops what is posted to a window that has gone.
    void PurgeWindow(HWND hwnd);

    // One message for the filter, or nothing; `remove` takes it out of the queue.
    bool Peek(MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    // Waits (running the idle handler and letting the display deliver input) until a message
    // for the filter is there; false for WM_QUIT.
    bool Get(MSG& msg, HWND filter, UINT first, UINT last);
    // Waits until the queue holds anything.
    void Wait();

    bool HasPosted() const { return !m_posted.empty(); }
    bool HasInput() const { return !m_input.empty() || m_cooked.has_value(); }
    bool QuitPending() const { return m_quit; }

    // The message most recently taken (GetMessageTime, GetMessagePos).
    const MSG& Last() const { return m_last; }

private:
    // Waits once for the display or a timer; false when nothing can ever come.
    bool WaitOnce();
    void TakeDisplayInput(bool wait, int timeoutMs, bool& stalled);

    std::deque<MSG> m_posted;
    std::deque<RawInput> m_input;
    std::optional<MSG> m_cooked; // the head of the input, once it has become a message
    std::optional<std::uint64_t> m_syncReached; // the latest sync with all input before it taken
    bool m_quit = false;
    int m_quitCode = 0;
    MSG m_last{};
    std::uint64_t m_idleAdvance = 0; // virtual time that passed in waits with nothing happening
};

} // namespace platform::user
