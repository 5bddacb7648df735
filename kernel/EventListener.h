#pragma once
// A listener of one or more event buses. It remembers the buses it joined so that going away
// unregisters it everywhere; a bus that goes away first forgets itself in its listeners.
// Each side keeps where it stands in the other's list, so joining and leaving cost no search
// on either side: a draw manager listens to every drawing of a large chart, and each drawing
// that goes leaves it; every arrow of a fan listens to the one bar they all leave.

#include "kernel/Event.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

    // A set of event kinds.
    class Kinds {
    public:
        template <class Range> explicit Kinds(const Range& kinds) {
            for (const E kind : kinds) {
                const auto index = static_cast<std::size_t>(kind);
                if (index >= m_kinds.size()) {
                    m_kinds.resize(index + 1, 0);
                }
                m_kinds[index] = 1;
            }
        }
        Kinds(std::initializer_list<E> kinds) : Kinds(std::vector<E>(kinds)) {}

        bool Contains(E kind) const {
            const auto index = static_cast<std::size_t>(kind);
            return index < m_kinds.size() && m_kinds[index] != 0;
        }

    private:
        std::vector<std::uint8_t> m_kinds;
    };

    // The only kinds OnEvent is called for, for a listener that does nothing with any other (a
    // plan's flush delivers hundreds of thousands of events to each listener); null for every
    // kind. The batch hooks still see every event. Asked once a delivered batch; a listener
    // keeps no table of its own unless it narrows, as a large chart has a listener per drawing.
    virtual const Kinds* GetHeardKinds() const { return nullptr; }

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
        // Keeps the first `size` entries.
        void truncate(std::size_t size) {
            m_size = static_cast<std::uint32_t>(std::min<std::size_t>(size, m_size));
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
