#pragma once
// A listener of one or more event buses. It remembers the buses it joined so that going away
// unregisters it everywhere; a bus that goes away first forgets itself in its listeners.

#include "kernel/Event.h"

#include <set>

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

    const std::set<CEventManager<E>*>& GetEventManagers() const { return m_managers; }

private:
    friend class CEventManager<E>;
    std::set<CEventManager<E>*> m_managers;
};

#include "kernel/EventManager.h"

template <class E> CEventListener<E>::~CEventListener() {
    const auto managers = m_managers;
    for (CEventManager<E>* manager : managers) {
        manager->RemoveListener(this);
    }
}
