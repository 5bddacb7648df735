#pragma once
// Hook chains of the thread (WH_MOUSE, WH_KEYBOARD, WH_GETMESSAGE, WH_CALLWNDPROC, WH_CBT):
// the newest hook is called first and passes on through CallNextHookEx. A hook removed while
// its chain runs is skipped from then on.

#include "platform/user/UserTypes.h"

#include <cstdint>
#include <vector>

namespace platform::user {

class HookTable {
public:
    HHOOK Add(int type, HOOKPROC proc);
    bool Remove(HHOOK hook);
    bool HasHooks(int type) const;
    // Runs the chain of `type` from its newest hook; 0 when there is none.
    LRESULT Call(int type, int code, WPARAM wParam, LPARAM lParam);
    // Runs the rest of the chain after `hook`.
    LRESULT CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

    static bool IsSupported(int type);

private:
    struct Hook {
        HHOOK handle;
        int type;
        HOOKPROC proc;
        bool live;
    };
    // From position `index` (newest first) onwards.
    LRESULT CallFrom(int type, std::size_t index, int code, WPARAM wParam, LPARAM lParam);
    void Compact();

    std::vector<Hook> m_hooks; // newest first
    int m_running = 0;
};

} // namespace platform::user
