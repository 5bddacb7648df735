#pragma once
// An event of a bus: its kind, the kind test and a copy of itself. A bus owns every event from
// posting until delivery or discard; listeners only read them while they are delivered.

#include "kernel/EventMemory.h"
#include "kernel/RTTIBase.h"

#include <cstddef>
#include <memory>
#include <vector>

template <class E> class CEvent : public RTTIBase<E> {
public:
    // Every event class, through its virtual destructor, is made and freed here.
    static void* operator new(std::size_t size) { return CEventMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) {
        CEventMemory::Release(block, size);
    }

    virtual E GetType() const = 0;
    // A new event of the same class with the same payload.
    virtual std::unique_ptr<CEvent> Clone() const = 0;
};

// One batch of queued events, in the order they were posted.
template <class E> using CEventBatch = std::vector<std::unique_ptr<CEvent<E>>>;
