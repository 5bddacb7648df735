/*
 * Picks the next message for a message loop and, when there is none, waits for the display or a
 * timer. Peek polls the display without blocking, then tries one source after another until a
 * message fits the window and range filters. Get and Wait repeat Peek and run the idle handler or
 * WaitOnce in between. Raw input is converted by the router only at the head of its queue, and
 * m_cooked holds the result until it is taken. When waiting can bring nothing more, Get and Wait
 * post a quit so that the program's loops can end.
 */
#include "platform/user/MessageQueue.h"

#include "platform/base/ProcessClock.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/InputRouter.h"
#include "platform/user/InputState.h"
#include "platform/user/Messaging.h"
#include "platform/user/Painter.h"
#include "platform/user/TimerTable.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::user {

namespace {

// A range of 0 to 0 stands for no filter, as it does for PeekMessage.
bool InRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// True when two closed ranges share at least one message: a filter of just WM_KEYDOWN meets the
// keyboard range, while one of just WM_PAINT meets none of the input ranges.
bool RangeMeets(UINT first, UINT last, UINT low, UINT high) {
    return (first == 0 && last == 0) || (first <= high && last >= low);
}

// Whether a filter could take an input message at all, so that input is not turned into
// messages (with their side effects) for a loop that only wants, say, WM_PAINT.
bool WantsInput(UINT first, UINT last) {
    return RangeMeets(first, last, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) ||
           RangeMeets(first, last, WM_KEYFIRST, WM_KEYLAST) ||
           RangeMeets(first, last, WM_MOUSEFIRST, WM_MOUSELAST);
}

// Virtual time that may pass in waits where nothing but timers happen before the wait counts
// as a stall: an hour.
constexpr std::uint64_t kIdleAdvanceLimit = 3600 * 1000;
// Consecutive stalls after which the process gives up instead of spinning.
constexpr int kStallLimit = 100;

} // namespace

// Sets a flag instead of queueing a message, so a second call before the quit is taken only
// replaces the code.
void MessageQueue::PostQuit(int code) {
    m_quit = true;
    m_quitCode = code;
}

void MessageQueue::PurgeWindow(HWND hwnd) {
    m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                                  [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                   m_posted.end());
}

bool MessageQueue::Peek(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    bool stalled = false;
    // Done on each call, even if a posted message is about to be returned, so that display events
    // keep reaching the router while the program is busy with its own messages.
    TakeDisplayInput(false, 0, stalled);
    const Window* filterWindow = nullptr;
    // A filter of -1 asks for messages that belong to no window. It is not a handle and must not
    // be looked up; a real handle that is not in the tree matches nothing at all.
    if (filter && filter != reinterpret_cast<HWND>(-1)) {
        filterWindow = tree.Find(filter);
        if (!filterWindow)
            return false;
    }
    // A window filter takes in the window's descendants too. A message whose window has gone since
    // it was queued passes only when there is no filter.
    auto accepts = [&](HWND hwnd) {
        if (!filter)
            return true;
        if (filter == reinterpret_cast<HWND>(-1))
            return hwnd == nullptr;
        const Window* w = tree.Find(hwnd);
        return w && (w == filterWindow || w->IsDescendantOf(filterWindow));
    };

    bool found = false;
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (accepts(it->hwnd) && InRange(it->message, first, last)) {
            msg = *it;
            // Erasing invalidates the iterator, so the loop has to be left right afterwards.
            if (remove)
                m_posted.erase(it);
            found = true;
            break;
        }
    }
    // A filter for a window holds WM_QUIT back. Removal clears the flag, so one request is
    // delivered once.
    if (!found && m_quit && (!filter || filter == reinterpret_cast<HWND>(-1)) &&
        InRange(WM_QUIT, first, last)) {
        msg = MSG{nullptr, WM_QUIT,        static_cast<WPARAM>(m_quitCode),
                  0,       GetTickCount(), desktop.Input().cursor};
        if (remove)
            m_quit = false;
        found = true;
    }
    if (!found && WantsInput(first, last)) {
        for (;;) {
            // The head is converted once and kept, so repeated peeks without removal return the
            // same message and do not repeat the conversion's side effects.
            if (!m_cooked) {
                if (m_input.empty())
                    break;
                const RawInput input = m_input.front();
                m_input.pop_front();
                if (input.kind == RawInput::Kind::Sync) {
                    m_syncReached = input.sync;
                    continue;
                }
                MSG cooked{};
                if (!desktop.Router().Cook(input, cooked))
                    continue;
                m_cooked = cooked;
            }
            // The target may be destroyed between a peek and the removal; its message is then
            // dropped and the next input gets its turn.
            if (!tree.Find(m_cooked->hwnd)) {
                m_cooked.reset();
                continue;
            }
            // Input that the filter refuses stays at the head and holds back everything behind it,
            // which keeps the input in order.
            if (accepts(m_cooked->hwnd) && InRange(m_cooked->message, first, last)) {
                msg = *m_cooked;
                if (remove)
                    m_cooked.reset();
                found = true;
            }
            break;
        }
    }
    if (!found && InRange(WM_PAINT, first, last)) {
        if (Window* w = desktop.Paint().NextToPaint(filterWindow)) {
            // The loop paints parents first, so no parent is left to paint over this one.
            if (remove)
                w->shownUnpainted = false;
            msg = MSG{w->handle, WM_PAINT, 0, 0, GetTickCount(), desktop.Input().cursor};
            found = true;
        }
    }
    if (!found && InRange(WM_TIMER, first, last)) {
        // A timer without a window has a null handle, so it passes only with no filter or with -1.
        auto timer = desktop.Timers().TakeDue(
            [&](HWND hwnd) {
                return !hwnd ? filter == nullptr || filter == reinterpret_cast<HWND>(-1)
                             : accepts(hwnd);
            },
            remove);
        if (timer) {
            msg = *timer;
            msg.pt = desktop.Input().cursor;
            found = true;
        }
    }
    if (!found)
        return false;
    // The hooks get the address of msg itself, so what they change reaches the caller and also
    // m_last, which is copied afterwards.
    if (desktop.Hooks().HasHooks(WH_GETMESSAGE))
        desktop.Hooks().Call(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE,
                             reinterpret_cast<LPARAM>(&msg));
    if (remove) {
        m_last = msg;
        CurrentMessage() = MessageContext{msg.time, msg.pt};
    }
    return true;
}

bool MessageQueue::Get(MSG& msg, HWND filter, UINT first, UINT last) {
    int stalls = 0;
    for (;;) {
        if (Peek(msg, filter, first, last, true)) {
            return msg.message != WM_QUIT;
        }
        if (Desktop::Get().RunIdleHandler()) {
            m_idleAdvance = 0;
            continue;
        }
        if (!WaitOnce()) {
            Desktop::Get().ReportStall();
            // The count belongs to this one call. Without a filter the next Peek can return the
            // quit posted below, so the count climbs while the filter keeps WM_QUIT out; the 101st
            // stall aborts.
            if (++stalls > kStallLimit) {
                std::fputs("pellmark: a message loop ignores the end of its input; stopping\n",
                           stderr);
                std::abort();
            }
            PostQuit(0);
        }
    }
}

// Peeks without removing, so the message that ends the wait is still there for the next Peek or
// Get.
void MessageQueue::Wait() {
    MSG msg{};
    while (!Peek(msg, nullptr, 0, 0, false)) {
        if (Desktop::Get().RunIdleHandler()) {
            m_idleAdvance = 0;
            continue;
        }
        if (!WaitOnce()) {
            Desktop::Get().ReportStall();
            PostQuit(0);
        }
    }
}

bool MessageQueue::WaitOnce() {
    Desktop& desktop = Desktop::Get();
    // Presenting comes before the sync answer, so that the answer is not sent ahead of what was
    // painted. A request that AnswerSync does not accept stays set for the next wait.
    desktop.Composition().Present();
    if (m_syncReached && desktop.Display().AnswerSync(*m_syncReached))
        m_syncReached.reset();
    const auto next = desktop.Timers().TimeToNext();
    // The cap of 2^30 milliseconds, about 12 days, makes a distant timer fit an int; -1 means that
    // no timer limits the wait.
    const int timeout = next ? static_cast<int>(std::min<std::uint64_t>(*next, 1u << 30)) : -1;
    bool stalled = false;
    const std::size_t before = m_input.size();
    TakeDisplayInput(true, timeout, stalled);
    if (stalled)
        return false;
    if (m_input.size() != before) {
        m_idleAdvance = 0;
    } else if (desktop.Display().IsHeadless() && ProcessClock::Instance().IsVirtual()) {
        // A repeating timer could otherwise keep a headless program going for ever. With one
        // firing each 1000 ms and nothing else happening, the 3601st wait in a row passes the
        // limit and counts as a stall.
        m_idleAdvance += static_cast<std::uint64_t>(std::max(timeout, 0));
        if (m_idleAdvance > kIdleAdvanceLimit) {
            m_idleAdvance = 0;
            return false;
        }
    }
    return true;
}

// The stalled flag is written only when waiting; a polling caller's value stays as it was.
void MessageQueue::TakeDisplayInput(bool wait, int timeoutMs, bool& stalled) {
    Desktop& desktop = Desktop::Get();
    std::vector<backend::InputEvent> events;
    if (wait)
        stalled = desktop.Display().Wait(timeoutMs, events) ==
                  backend::DisplayBackend::WaitResult::Stalled;
    else
        desktop.Display().Poll(events);
    for (const auto& event : events)
        desktop.Router().Inject(event);
}

} // namespace platform::user
