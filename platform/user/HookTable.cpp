/*
 * Keeps the hooks in one list and calls them one at a time: Call starts at the newest live hook of
 * a type, and a procedure reaches the older ones by handing its handle to CallNext. Removal marks
 * an entry dead first, and Compact erases it once no procedure is running, so a hook can remove
 * itself or another from inside a call.
 */
#include "platform/user/HookTable.h"

#include "platform/user/WindowTree.h"

#include <algorithm>

namespace platform::user {

bool HookTable::IsSupported(int type) {
    switch (type) {
    case WH_MOUSE:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
        return true;
    default:
        return false;
    }
}

HHOOK HookTable::Add(int type, HOOKPROC proc) {
    const HHOOK handle = reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(NextHandleValue()));
    m_hooks.insert(m_hooks.begin(), Hook{handle, type, proc, true});
    return handle;
}

bool HookTable::Remove(HHOOK hook) {
    auto it = std::find_if(m_hooks.begin(), m_hooks.end(),
                           [hook](const Hook& h) { return h.handle == hook && h.live; });
    if (it == m_hooks.end())
        return false;
    it->live = false;
    Compact();
    return true;
}

bool HookTable::HasHooks(int type) const {
    return std::any_of(m_hooks.begin(), m_hooks.end(),
                       [type](const Hook& h) { return h.type == type && h.live; });
}

LRESULT HookTable::Call(int type, int code, WPARAM wParam, LPARAM lParam) {
    return CallFrom(type, 0, code, wParam, lParam);
}

LRESULT HookTable::CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    // A dead entry is matched too, so a hook removed during its own call can still pass on to the
    // older ones.
    auto it = std::find_if(m_hooks.begin(), m_hooks.end(),
                           [hook](const Hook& h) { return h.handle == hook; });
    if (it == m_hooks.end())
        return 0;
    return CallFrom(it->type, static_cast<std::size_t>(it - m_hooks.begin()) + 1, code, wParam,
                    lParam);
}

LRESULT HookTable::CallFrom(int type, std::size_t index, int code, WPARAM wParam, LPARAM lParam) {
    for (; index < m_hooks.size(); ++index) {
        const Hook& hook = m_hooks[index];
        if (hook.type != type || !hook.live)
            continue;
        // Copied before the call, since the procedure may add a hook and move the vector's
        // storage.
        const HOOKPROC proc = hook.proc;
        ++m_running;
        const LRESULT result = proc(code, wParam, lParam);
        --m_running;
        Compact();
        // One procedure runs per call; older hooks run only if it calls CallNext.
        return result;
    }
    return 0;
}

void HookTable::Compact() {
    // Entries are only erased when no chain is running, so positions stay valid meanwhile.
    if (m_running == 0)
        m_hooks.erase(
            std::remove_if(m_hooks.begin(), m_hooks.end(), [](const Hook& h) { return !h.live; }),
            m_hooks.end());
}

} // namespace platform::user
