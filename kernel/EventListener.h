#pragma once
// A listener of one or more event buses. It remembers the buses it joined so that going away
// unregisters it everywhere; a bus that goes away first forgets itself in its listeners.
// Each side keeps where it stands in the other's list, so joining and leaving cost no search
// on the listener's side: a draw manager listens to every drawing of a large chart, and each
// drawing that goes leaves it.

#include "kernel/Event.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class E> class CEventManager;

template <class E> class CEventListener {
public:
    using Batch = CEventBatch<E>;

    CEventListener() = default;
    CEventListener(const CEventListener&) = delete;
    CEventListener& operator=(const CEventListener&) = delete;
    virtual ~CEventListener();

    // One delivered batch: OnBatchBegin, OnEvent for each of its events in posting order,
    // OnBatchEnd. A whole flush is framed by OnFlushBegin and OnFlushEnd.
    virtual void OnBatchBegin(const Batch& /*batch*/) {}
    virtual void OnBatchEnd(const Batch& /*batch*/) {}
    virtual void OnEvent(const CEvent<E>& /*event*/) {}
    virtual void OnFlushBegin() {}
    virtual void OnFlushEnd() {}

    // The buses joined, in no particular order.
    std::vector<CEventManager<E>*> GetEventManagers() const {
        std::vector<CEventManager<E>*> managers;
        managers.reserve(m_memberships.size());
        for (const Membership& membership : m_memberships) {
            managers.push_back(membership.manager);
        }
        return managers;
    }

    // True when OnEvent is called for events of the kind.
    bool Hears(E kind) const {
        const auto index = static_cast<std::size_t>(kind);
        return m_heard.empty() || (index < m_heard.size() && m_heard[index] != 0);
    }

protected:
    // From now on OnEvent is called only for events of these kinds, for a listener that does
    // nothing with any other: a plan's flush delivers hundreds of thousands of events to each
    // listener. The batch hooks still see every event.
    template <class Kinds> void HearOnly(const Kinds& kinds) {
        std::vector<std::uint8_t> heard;
        for (const E kind : kinds) {
            const auto index = static_cast<std::size_t>(kind);
            if (index >= heard.size()) {
                heard.resize(index + 1, 0);
            }
            heard[index] = 1;
        }
        // An empty table would mean every kind.
        if (heard.empty()) {
            heard.push_back(0);
        }
        m_heard = std::move(heard);
    }
    void HearOnly(std::initializer_list<E> kinds) { HearOnly<std::initializer_list<E>>(kinds); }

private:
    friend class CEventManager<E>;

    // The lists of both sides: plain records, the first `Inline` kept inside the owner. Most
    // buses have one or two listeners and most listeners join one or two buses, while a large
    // chart makes a bus and a listener of every drawing and handle.
    template <class T, std::uint32_t Inline = 2> class CompactList {
    public:
        CompactList() = default;
        CompactList(const CompactList&) = delete;
        CompactList& operator=(const CompactList&) = delete;

        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        T* begin() { return Data(); }
        T* end() { return Data() + m_size; }
        const T* begin() const { return Data(); }
        const T* end() const { return Data() + m_size; }
        T& operator[](std::size_t index) { return Data()[index]; }
        const T& operator[](std::size_t index) const { return Data()[index]; }
        T& back() { return Data()[m_size - 1]; }
        void reserve(std::size_t wanted) {
            if (wanted > m_capacity) {
                Grow(wanted);
            }
        }
        void push_back(const T& value) {
            if (m_size == m_capacity) {
                Grow(std::size_t{m_capacity} * 2);
            }
            Data()[m_size++] = value;
        }
        void pop_back() { --m_size; }
        // Keeps the order of the others.
        void erase(std::size_t index) {
            T* data = Data();
            std::copy(data + index + 1, data + m_size, data + index);
            --m_size;
        }

    private:
        T* Data() { return m_heap ? m_heap.get() : m_inline; }
        const T* Data() const { return m_heap ? m_heap.get() : m_inline; }
        void Grow(std::size_t capacity) {
            auto bigger = std::make_unique<T[]>(capacity);
            std::copy(begin(), end(), bigger.get());
            m_heap = std::move(bigger);
            m_capacity = static_cast<std::uint32_t>(capacity);
        }

        T m_inline[Inline];
        std::unique_ptr<T[]> m_heap;
        std::uint32_t m_size = 0;
        std::uint32_t m_capacity = Inline;
    };

    // A bus joined and the listener's index in that bus's list.
    struct Membership {
        CEventManager<E>* manager;
        std::size_t index;
    };
    // Drops the membership at `slot`; the last one takes its place and its bus is told.
    void ForgetMembership(std::size_t slot);

    CompactList<Membership> m_memberships;
    // By kind, non-zero for the kinds OnEvent is called for; empty for every kind.
    std::vector<std::uint8_t> m_heard;
};

#include "kernel/EventManager.h"

template <class E> CEventListener<E>::~CEventListener() {
    while (!m_memberships.empty()) {
        const Membership last = m_memberships.back();
        last.manager->RemoveAt(last.index);
    }
}

template <class E> void CEventListener<E>::ForgetMembership(std::size_t slot) {
    const Membership moved = m_memberships.back();
    m_memberships.pop_back();
    if (slot < m_memberships.size()) {
        m_memberships[slot] = moved;
        moved.manager->m_members[moved.index].slot = slot;
    }
}
