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
            if (m_members[i].listener != nullptr) {
                m_members[i].listener->ForgetMembership(m_members[i].slot);
            }
        }
        Recycle();
    }

    // Appends the listener unless it is already registered.
    void AddListener(Listener* listener) {
        if (listener == nullptr || MemberIndexOf(*listener) >= 0) {
            return;
        }
        listener->m_memberships.push_back({this, m_members.size()});
        try {
            m_members.push_back({listener, listener->m_memberships.size() - 1, ++m_joinings});
        } catch (...) {
            listener->m_memberships.pop_back();
            throw;
        }
    }

    // Removes the listener keeping the order of the others. A pass in progress does not call
    // it again.
    void RemoveListener(Listener* listener) {
        if (listener != nullptr) {
            if (const std::ptrdiff_t index = MemberIndexOf(*listener); index >= 0) {
                RemoveAt(static_cast<std::size_t>(index));
            }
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
        listeners.reserve(m_members.size() - m_holes);
        for (const Member& member : m_members) {
            if (member.listener != nullptr) {
                listeners.push_back(member.listener);
            }
        }
        return listeners;
    }
    // Whether a listener registered now hears events of the kind.
    bool HasListenerHearing(E kind) const {
        return std::any_of(m_members.begin(), m_members.end(), [kind](const Member& member) {
            if (member.listener == nullptr) {
                return false;
            }
            const typename Listener::Kinds* heard = member.listener->GetHeardKinds();
            return heard == nullptr || heard->Contains(kind);
        });
    }
    bool HasListenerOtherThan(const Listener* listener) const {
        return std::any_of(m_members.begin(), m_members.end(), [listener](const Member& member) {
            return member.listener != nullptr && member.listener != listener;
        });
    }

private:
    friend class CEventListener<E>;

    // A listener, where this bus stands in its memberships, and the number of its joining; a
    // listener that left leaves a hole (null) until the list is closed up.
    struct Member {
        Listener* listener;
        std::size_t slot;
        std::uint64_t joined;
    };

    // The listeners registered when a pass starts, with their places. A few are copied without
    // allocating: most buses have one or two, and a drawing's bus flushes at each of its moves.
    struct Placed {
        Listener* listener;
        std::size_t index;
        std::uint64_t joined;
    };
    using Snapshot = typename Listener::template CompactList<Placed, 8>;
    void TakeSnapshot(Snapshot& listeners) const {
        listeners.reserve(m_members.size() - m_holes);
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i].listener != nullptr) {
                listeners.push_back({m_members[i].listener, i, m_members[i].joined});
            }
        }
    }

    // The listener's place in this bus's list, -1 when it does not listen here: looked for in
    // the shorter of the two lists, as a draw manager listens to every drawing of its scene and
    // every arrow of a fan listens to the one bar they all leave.
    std::ptrdiff_t MemberIndexOf(const Listener& listener) const {
        if (listener.m_memberships.size() <= m_members.size()) {
            for (const auto& membership : listener.m_memberships) {
                if (membership.manager == this) {
                    return static_cast<std::ptrdiff_t>(membership.index);
                }
            }
            return -1;
        }
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i].listener == &listener) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    }

    // Leaving keeps every other listener in its place: a bus that many listen to (the bar a
    // fan of arrows joins) loses them one by one without moving the rest each time. The list
    // is closed up once holes are half of it.
    void RemoveAt(std::size_t index) {
        m_members[index].listener->ForgetMembership(m_members[index].slot);
        m_members[index].listener = nullptr;
        ++m_holes;
        ++m_removals;
        if (m_holes * 2 > m_members.size()) {
            CloseUp();
        }
    }

    void CloseUp() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            const Member member = m_members[i];
            if (member.listener == nullptr) {
                continue;
            }
            if (kept != i) {
                m_members[kept] = member;
                member.listener->m_memberships[member.slot].index = kept;
            }
            ++kept;
        }
        m_members.truncate(kept);
        m_holes = 0;
        ++m_closings;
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

    // Whether a listener of the snapshot still listens, from the same joining: one that left and
    // joined again hears from the next pass. It may be gone: its place is read, never the
    // listener itself.
    struct Listening {
        std::uint64_t removals;
        std::uint64_t closings;
    };
    Listening Now() const { return {m_removals, m_closings}; }
    bool IsListening(const Placed& placed, const Listening& before) const {
        if (m_removals == before.removals) {
            return true;
        }
        if (m_closings == before.closings) {
            return m_members[placed.index].joined == placed.joined &&
                   m_members[placed.index].listener != nullptr;
        }
        return std::any_of(m_members.begin(), m_members.end(), [&placed](const Member& member) {
            return member.joined == placed.joined && member.listener != nullptr;
        });
    }

    // Calls each listener registered now, skipping any that leaves before its turn.
    template <class Call> void ForEachListener(Call call) {
        Snapshot listeners;
        TakeSnapshot(listeners);
        const Listening before = Now();
        for (const Placed& placed : listeners) {
            if (IsListening(placed, before)) {
                call(*placed.listener);
            }
        }
    }

    void DeliverBatch(const Batch& batch) {
        Snapshot listeners;
        TakeSnapshot(listeners);
        const Listening before = Now();
        // The kinds of the batch's events, taken once for all listeners that hear only some:
        // those then pass over the events they ignore without reading them. The list keeps its
        // room from batch to batch (a flush never nests).
        std::vector<E>& kinds = m_kinds;
        kinds.clear();
        bool kindsTaken = false;
        for (const Placed& placed : listeners) {
            if (!IsListening(placed, before)) {
                continue;
            }
            Listener* listener = placed.listener;
            listener->OnBatchBegin(batch);
            // A listener that left may be gone: nothing of it is read after it left.
            if (!IsListening(placed, before)) {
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
                if (!IsListening(placed, before)) {
                    break;
                }
                if (heard == nullptr || heard->Contains(kinds[i])) {
                    listener->OnEvent(*batch[i]);
                }
            }
            if (IsListening(placed, before)) {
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
    std::size_t m_holes = 0;
    std::uint64_t m_removals = 0;
    std::uint64_t m_closings = 0;
    std::uint64_t m_joinings = 0;
    std::function<int()> m_passLimit;
};
