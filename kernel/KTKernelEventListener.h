#pragma once
// Listeners of the kernel buses. The kernel's own managers derive from IKTKernelEventListener
// and listen on the kernel bus; everything outside the kernel derives from
// CKTKernelEventListenerBase and listens on the client bus.

#include "kernel/EventListener.h"
#include "kernel/KTKernelEventEnum.h"

#include <optional>
#include <vector>

class IKTKernelEventListener : public CEventListener<CKTKernelEventEnum> {};

class CKTKernelEventListenerBase : public IKTKernelEventListener {
public:
    const Kinds* GetHeardKinds() const override { return m_heard ? &*m_heard : nullptr; }

protected:
    // A listener that dispatches by a table of handlers by kind hears only the kinds of its
    // table: it is then not called for what it ignores, and the kernel leaves unannounced what
    // no listener hears (the numbers of every item after an outline change, for one).
    template <class Table> void HearOnlyKindsOf(const Table& handlers) {
        std::vector<CKTKernelEventEnum> kinds;
        kinds.reserve(handlers.size());
        for (const auto& handler : handlers) {
            kinds.push_back(handler.first);
        }
        m_heard.emplace(kinds);
    }

private:
    std::optional<Kinds> m_heard;
};
