#pragma once
// An event bus. Posted events are queued in the open batch and delivered by Flush, pass by
// pass: every listener hears a whole batch before the next listener hears any of it. A bus
// either drops what is posted while it dispatches (one pass per flush) or keeps it and repeats
// passes until nothing is left; a pass limit bounds the repetition so that listeners that keep
// answering each other cannot hang the program.

#include "kernel/Event.h"
#include "kernel/EventListener.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class E> class CEventManager {
public:
    using Batch = CEventBatch<E>;
    using Listener = CEventListener<E>;

    CEventManager() { AdoptRecycled(); }
    CEventManager(const CEventManager&) = delete;
    CEventManager& operator=(const CEventManager&) = delete;
    virtual ~CEventManager() {
        for (std::size_t i = m_members.size(); i-- > 0;) {
            m_members[i].listener->ForgetMembership(m_members[i].slot);
        }
        Recycle();
    }

    // Appends the listener unless it is already registered.
    void AddListener(Listener* listener) {
        if (listener == nullptr || FindMember(listener) != m_members.end()) {
            return;
        }
        listener->m_memberships.push_back({this, m_members.size()});
        try {
            m_members.push_back({listener, listener->m_memberships.size() - 1});
        } catch (...) {
            listener->m_memberships.pop_back();
            throw;
        }
    }

    // Removes the listener keeping the order of the others. A pass in progress does not call
    // it again.
    void RemoveListener(Listener* listener) {
        const auto it = FindMember(listener);
        if (it != m_members.end()) {
            RemoveAt(static_cast<std::size_t>(it - m_members.begin()));
        }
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
    // The listeners in the order they were added.
    std::vector<Listener*> GetListeners() const {
        std::vector<Listener*> listeners;
        listeners.reserve(m_members.size());
        for (const Member& member : m_members) {
            listeners.push_back(member.listener);
        }
        return listeners;
    }
    bool HasListenerOtherThan(const Listener* listener) const {
        return std::any_of(m_members.begin(), m_members.end(), [listener](const Member& member) {
            return member.listener != listener;
        });
    }

private:
    friend class CEventListener<E>;

    // A listener and where this bus stands in its memberships.
    struct Member {
        Listener* listener;
        std::size_t slot;
    };

    // The listeners registered when a pass starts. A few are copied without allocating: most
    // buses have one or two, and a drawing's bus flushes at each of its moves.
    using Snapshot = typename Listener::template CompactList<Listener*, 8>;
    void TakeSnapshot(Snapshot& listeners) const {
        listeners.reserve(m_members.size());
        for (const Member& member : m_members) {
            listeners.push_back(member.listener);
        }
    }

    const Member* FindMember(const Listener* listener) const {
        return std::find_if(m_members.begin(), m_members.end(), [listener](const Member& member) {
            return member.listener == listener;
        });
    }

    void RemoveAt(std::size_t index) {
        m_members[index].listener->ForgetMembership(m_members[index].slot);
        m_members.erase(index);
        // The listeners behind it moved up one place: their memberships follow.
        for (std::size_t i = index; i < m_members.size(); ++i) {
            m_members[i].listener->m_memberships[m_members[i].slot].index = i;
        }
        ++m_removals;
    }

    bool IsPassLimitReached(int passes) const { return m_passLimit && passes >= m_passLimit(); }

    // The lists of buses gone, kept for the next buses made on the thread: the buses of a
    // document opened after another (or of the fresh document an import fills) start with
    // the lists the last ones grew, instead of growing them again in memory the heap must
    // first fetch back from the system. Only the largest few are kept.
    struct Recycled {
        static constexpr std::size_t kLists = 2;
        Batch batches[kLists];
        std::vector<E> kinds;
        ~Recycled() { Gone() = true; }
        static bool ByCapacity(const Batch& a, const Batch& b) {
            return a.capacity() < b.capacity();
        }
        // Set once the thread's lists are destroyed: buses destroyed later keep theirs.
        static bool& Gone() {
            thread_local bool gone = false;
            return gone;
        }
    };
    static Recycled* RecycledLists() {
        if (Recycled::Gone()) {
            return nullptr;
        }
        thread_local Recycled lists;
        return &lists;
    }
    void AdoptRecycled() {
        Recycled* lists = RecycledLists();
        if (lists == nullptr) {
            return;
        }
        Batch* largest = std::max_element(std::begin(lists->batches), std::end(lists->batches),
                                          Recycled::ByCapacity);
        // A moved-from list is left empty, without room.
        m_open = std::move(*largest);
        m_kinds = std::move(lists->kinds);
    }
    void Recycle() {
        // Events still queued are destroyed here, before their list is handed on.
        m_open.clear();
        Recycled* lists = RecycledLists();
        if (lists == nullptr) {
            return;
        }
        for (Batch* list : {&m_open, &m_spare}) {
            Batch* smallest = std::min_element(std::begin(lists->batches), std::end(lists->batches),
                                               Recycled::ByCapacity);
            if (list->capacity() > smallest->capacity()) {
                std::swap(*list, *smallest);
            }
        }
        if (m_kinds.capacity() > lists->kinds.capacity()) {
            m_kinds.clear();
            std::swap(m_kinds, lists->kinds);
        }
    }

    bool IsListening(const Listener* listener, std::uint64_t removalsBefore) const {
        return m_removals == removalsBefore || FindMember(listener) != m_members.end();
    }

    // Calls each listener registered now, skipping any that leaves before its turn.
    template <class Call> void ForEachListener(Call call) {
        Snapshot listeners;
        TakeSnapshot(listeners);
        const std::uint64_t removalsBefore = m_removals;
        for (Listener* listener : listeners) {
            if (IsListening(listener, removalsBefore)) {
                call(*listener);
            }
        }
    }

    void DeliverBatch(const Batch& batch) {
        Snapshot listeners;
        TakeSnapshot(listeners);
        const std::uint64_t removalsBefore = m_removals;
        // The kinds of the batch's events, taken once for all listeners that hear only some:
        // those then pass over the events they ignore without reading them. The list keeps its
        // room from batch to batch (a flush never nests).
        std::vector<E>& kinds = m_kinds;
        kinds.clear();
        bool kindsTaken = false;
        for (Listener* listener : listeners) {
            if (!IsListening(listener, removalsBefore)) {
                continue;
            }
            listener->OnBatchBegin(batch);
            // A listener that left may be gone: nothing of it is read after it left.
            if (!IsListening(listener, removalsBefore)) {
                continue;
            }
            const typename Listener::Kinds* heard = listener->GetHeardKinds();
            if (heard != nullptr && !kindsTaken) {
                kinds.reserve(batch.size());
                for (const auto& event : batch) {
                    kinds.push_back(event->GetType());
                }
                kindsTaken = true;
            }
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (!IsListening(listener, removalsBefore)) {
                    break;
                }
                if (heard == nullptr || heard->Contains(kinds[i])) {
                    listener->OnEvent(*batch[i]);
                }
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
    std::vector<E> m_kinds;
    typename Listener::template CompactList<Member> m_members;
    std::uint64_t m_removals = 0;
    std::function<int()> m_passLimit;
};
