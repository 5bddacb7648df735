#pragma once
// An event bus. Posted events are queued in the open batch and delivered by Flush, pass by
// pass: every listener hears a whole batch before the next listener hears any of it. A bus
// either drops what is posted while it dispatches (one pass per flush) or keeps it and repeats
// passes until nothing is left; a pass limit bounds the repetition so that listeners that keep
// answering each other cannot hang the program.

#include "kernel/Event.h"
#include "kernel/EventListener.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class E> class CEventManager {
public:
    using Batch = CEventBatch<E>;
    using Listener = CEventListener<E>;

    CEventManager() = default;
    CEventManager(const CEventManager&) = delete;
    CEventManager& operator=(const CEventManager&) = delete;
    virtual ~CEventManager() {
        for (Listener* listener : m_listeners) {
            listener->m_managers.erase(this);
        }
    }

    // Appends the listener unless it is already registered.
    void AddListener(Listener* listener) {
        if (listener == nullptr) {
            return;
        }
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            m_listeners.push_back(listener);
        }
        listener->m_managers.insert(this);
    }

    // Removes the listener keeping the order of the others. A pass in progress does not call
    // it again.
    void RemoveListener(Listener* listener) {
        auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it == m_listeners.end()) {
            return;
        }
        listener->m_managers.erase(this);
        m_listeners.erase(it);
        ++m_removals;
    }

    bool IsDispatching() const { return m_dispatching; }
    // False while the bus dispatches and drops what is posted meanwhile.
    bool IsAcceptingEvents() const { return !m_dispatching || !m_dropWhileDispatching; }

    void SetDropWhileDispatching(bool drop) { m_dropWhileDispatching = drop; }
    bool GetDropWhileDispatching() const { return m_dropWhileDispatching; }
    void SetRepeat(bool repeat) { m_repeat = repeat; }
    bool GetRepeat() const { return m_repeat; }
    // The most passes one flush may run, asked anew after every pass; none means unbounded.
    void SetPassLimit(std::function<int()> limit) { m_passLimit = std::move(limit); }

    // Queues the event in the open batch, or destroys it when the bus drops it. Answers the
    // queued event, null when it was dropped.
    virtual CEvent<E>* Post(std::unique_ptr<CEvent<E>> event, bool flushNow) {
        CEvent<E>* queued = nullptr;
        if (event != nullptr && IsAcceptingEvents()) {
            queued = event.get();
            m_open.push_back(std::move(event));
        }
        if (flushNow) {
            Flush();
        }
        return queued;
    }

    // Delivers the queue. A flush never nests. When a listener throws, the batch in delivery is
    // destroyed, the bus stops dispatching and the exception goes on to the caller.
    void Flush() {
        if (m_dispatching) {
            return;
        }
        m_dispatching = true;
        struct DispatchEnd {
            bool& dispatching;
            ~DispatchEnd() { dispatching = false; }
        } dispatchEnd{m_dispatching};

        ForEachListener([](Listener& listener) { listener.OnFlushBegin(); });
        int passes = 0;
        do {
            // The buffers of delivered batches are handed on to the next one: a large batch
            // then costs no growing and freeing of its list at every flush.
            Batch batch = std::exchange(m_open, std::move(m_spare));
            DeliverBatch(batch);
            batch.clear();
            m_spare = std::move(batch);
            ++passes;
        } while (m_repeat && !m_open.empty() && !IsPassLimitReached(passes));
        ForEachListener([](Listener& listener) { listener.OnFlushEnd(); });
        // Whatever is left was posted after the last pass (or beyond the pass limit): it is
        // not delivered by this flush and must not leak into the next one.
        m_open.clear();
    }

    // Destroys the events of the open batch without delivering them.
    void DiscardOpenBatch() { m_open.clear(); }
    const Batch& GetOpenBatch() const { return m_open; }
    const std::vector<Listener*>& GetListeners() const { return m_listeners; }

private:
    bool IsPassLimitReached(int passes) const { return m_passLimit && passes >= m_passLimit(); }

    bool IsListening(const Listener* listener, std::uint64_t removalsBefore) const {
        return m_removals == removalsBefore ||
               std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    // Calls each listener registered now, skipping any that leaves before its turn.
    template <class Call> void ForEachListener(Call call) {
        const std::vector<Listener*> listeners = m_listeners;
        const std::uint64_t removalsBefore = m_removals;
        for (Listener* listener : listeners) {
            if (IsListening(listener, removalsBefore)) {
                call(*listener);
            }
        }
    }

    void DeliverBatch(const Batch& batch) {
        const std::vector<Listener*> listeners = m_listeners;
        const std::uint64_t removalsBefore = m_removals;
        for (Listener* listener : listeners) {
            if (!IsListening(listener, removalsBefore)) {
                continue;
            }
            listener->OnBatchBegin(batch);
            for (const auto& event : batch) {
                if (!IsListening(listener, removalsBefore)) {
                    break;
                }
                listener->OnEvent(*event);
            }
            if (IsListening(listener, removalsBefore)) {
                listener->OnBatchEnd(batch);
            }
        }
    }

    bool m_dropWhileDispatching = true;
    bool m_repeat = false;
    bool m_dispatching = false;
    Batch m_open;
    // Empty; the list of the last batch delivered, kept for its capacity.
    Batch m_spare;
    std::vector<Listener*> m_listeners;
    std::uint64_t m_removals = 0;
    std::function<int()> m_passLimit;
};
