// Sending, posting, taking and dispatching messages; registered messages.

#include "platform/base/LastError.h"
#include "platform/base/ProcessClock.h"
#include "platform/base/String.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputState.h"
#include "platform/user/KeyMap.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messaging.h"
#include "platform/user/TimerTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowTree.h"

#include <map>
#include <unistd.h>

using namespace platform::user;

namespace {

// Stamps the message with the time and pointer position of its creation, so a handler that runs
// later still sees where the pointer was then.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, GetTickCount(), Desktop::Get().Input().cursor};
}

} // namespace

// A null procedure answers 0 instead of being called.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Calls the procedure before returning, unlike PostMessageW. An unknown window gives 0, which a
// caller cannot tell from a procedure's own 0.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        WindowTree& tree = Desktop::Get().Tree();
        for (HWND top : tree.Handles(tree.DesktopWindow())) {
            // Each handle is looked up again because a procedure called earlier in this loop may
            // have destroyed that window.
            Window* w = tree.Find(top);
            if (w && w->IsTopLevel())
                Send(w, message, wParam, lParam);
        }
        return 0;
    }
    if (!LookupWindow(hwnd))
        return 0;
    return Send(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    if (hwnd == HWND_BROADCAST) {
        for (Window* top : desktop.Tree().TopLevels())
            desktop.Queue().Post(MakeMessage(top->handle, message, wParam, lParam));
        return TRUE;
    }
    // A null window is allowed: the message goes to whoever runs the loop, and DispatchMessageW
    // drops it unless it is a timer with a procedure. MenuTracker::Cancel wakes its loop this way.
    if (hwnd && !LookupWindow(hwnd))
        return FALSE;
    desktop.Queue().Post(MakeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    // Only the desktop's own thread has a queue here; any other id is refused.
    if (threadId != desktop.ThreadId()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    desktop.Queue().Post(MakeMessage(nullptr, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Desktop::Get().Queue().PostQuit(exitCode);
}

// Has three outcomes: TRUE, FALSE when the queue reports the end, and -1 for a null `msg` or an
// unknown window. As -1 counts as true, a loop that may pass such arguments must test for a result
// above 0.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The handle value -1 passes the check because it is not a window but the published filter for
    // messages posted without one.
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hwnd))
        return -1;
    return Desktop::Get().Queue().Get(*msg, hwnd, filterMin, filterMax) ? TRUE : FALSE;
}

// Without PM_REMOVE the message is copied out but stays queued, so the next call can find it
// again.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Desktop::Get().Queue().Peek(*msg, hwnd, filterMin, filterMax,
                                       (removeFlags & PM_REMOVE) != 0);
}

BOOL WaitMessage() {
    Desktop::Get().Queue().Wait();
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        Desktop& desktop = Desktop::Get();
        // F1 alone asks for help (Ctrl and Shift give it other meanings): the window hears
        // WM_HELP once the key has been dispatched.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 &&
            !desktop.Input().IsDown(VK_CONTROL) && !desktop.Input().IsDown(VK_SHIFT)) {
            // The copy keeps the window, time and position of the key press.
            MSG help = *msg;
            help.message = WM_KEYF1;
            help.wParam = 0;
            help.lParam = 0;
            desktop.Queue().Post(help);
        }
        wchar_t ch = 0;
        // A packet key carries its character in the upper 32 bits of lParam: 0x41 there gives 'A'.
        // Other keys are worked out from the key code and the current key state.
        if (msg->wParam == VK_PACKET)
            ch = static_cast<wchar_t>(static_cast<ULONG_PTR>(msg->lParam) >> 32);
        else
            ch = CharacterOf(static_cast<UINT>(msg->wParam), desktop.Input().keys.data());
        // A display that types characters in the keyboard's own layout sends them after the
        // key; the key gives only the control characters (Enter, Tab, Escape, Ctrl+letter).
        const bool typedElsewhere = msg->message == WM_KEYDOWN && msg->wParam != VK_PACKET &&
                                    desktop.Display().TypesCharacters() && ch >= 0x20 && ch != 0x7F;
        bool& untranslated = desktop.Input().typingKeyUntranslated;
        // A packet that finds the flag set is swallowed and clears it, so one character is lost,
        // not all that follow. A typing key that does come through here clears the flag below,
        // which lets its packet pass.
        if (msg->wParam == VK_PACKET && untranslated) {
            untranslated = false;
            return TRUE;
        }
        if (typedElsewhere)
            untranslated = false;
        if (ch && !typedElsewhere) {
            MSG character = *msg;
            character.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
            character.wParam = static_cast<WPARAM>(ch);
            // Cuts off the packed character, leaving the usual 32 bits of key data.
            character.lParam = msg->lParam & 0xFFFFFFFF;
            desktop.Queue().Post(character);
        }
        // TRUE says that this was a key message, not that a character was posted.
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    Desktop& desktop = Desktop::Get();
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a procedure that belongs to a live timer is called.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // A WM_TIMER may still be queued after its timer was killed, and lParam is just a number
        // that any sender can fill in.
        if (!desktop.Timers().Exists(msg->hwnd, msg->wParam, proc))
            return 0;
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    WindowPtr window = desktop.Tree().Pin(msg->hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Saved because the procedure may run a loop of its own, as a menu does, and dispatch other
    // messages. Putting it back lets GetMessageTime and GetMessagePos describe the outer message
    // again afterwards.
    const MessageContext saved = CurrentMessage();
    CurrentMessage() = MessageContext{msg->time, msg->pt};
    const LRESULT result =
        CallWindowProcW(window->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
    CurrentMessage() = saved;
    return result;
}

DWORD GetQueueStatus(UINT flags) {
    Desktop& desktop = Desktop::Get();
    MessageQueue& queue = desktop.Queue();
    DWORD status = 0;
    // A pending quit counts as a posted message, since GetMessageW has something to report.
    if (queue.HasPosted() || queue.QuitPending())
        status |= QS_POSTMESSAGE;
    if (queue.HasInput())
        status |= QS_INPUT;
    const auto timer = desktop.Timers().TimeToNext();
    // A timer counts only when it is due now; with none set there is no value at all.
    if (timer && *timer == 0)
        status |= QS_TIMER;
    status &= flags;
    // Both halves carry the same state: QS_TIMER alone, 0x0010, gives 0x00100010.
    return (status << 16) | status;
}

// The question is about messages sent from another thread, so the answer is FALSE even inside a
// procedure called through SendMessageW.
BOOL InSendMessage() {
    return FALSE;
}

LONG GetMessageTime() {
    return static_cast<LONG>(CurrentMessage().time);
}

// Packs x into the low and y into the high 16 bits. The point (-5, 10) gives 0x000AFFFB, so
// callers must read each half as signed to get -5 back.
DWORD GetMessagePos() {
    const POINT pt = CurrentMessage().pt;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

UINT RegisterWindowMessageW(LPCWSTR name) {
    // Process-wide and case-blind, like atoms: the same name always gives the same message.
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto& messages = *new std::map<std::wstring, UINT>;
    // Starts at the published range for registered messages, clear of WM_USER and WM_APP numbers.
    static UINT next = 0xC000;
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString key(name);
    key.MakeUpper();
    // Adds the name only if it is new. The first name gets 0xC000 and the second 0xC001; asking
    // for the first again, in any case, gives 0xC000 and uses up no number.
    auto [it, added] = messages.emplace(key.Str(), next);
    if (added)
        ++next;
    return it->second;
}

// The kernel's id for the calling thread, narrowed to the DWORD that PostThreadMessageW takes.
DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}
