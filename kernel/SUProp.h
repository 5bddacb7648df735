#pragma once
// A property record: the whole data of one undoable object at one version. Records are
// compared to find out whether a group changed an object, and copied between the working copy
// and the committed snapshots. A load makes two or three records per object, so every record
// comes from the undo block pool.

#include "kernel/SUBlockPool.h"

#include <cstddef>

class ISUProp {
public:
    static void* operator new(std::size_t size) { return CSUBlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) {
        CSUBlockPool::Release(block, size);
    }

    virtual ~ISUProp() = default;
    virtual bool IsEqual(const ISUProp& other) const = 0;
    virtual void CopyFrom(const ISUProp& other) = 0;
};

// Implements the record operations from the record's own comparison (operator==, where each
// class puts its tolerance rules) and its copy assignment. Records of different classes never
// meet: an object only compares and copies records it made itself.
template <class Derived> class CSUPropT : public ISUProp {
public:
    bool IsEqual(const ISUProp& other) const override {
        return static_cast<const Derived&>(*this) == static_cast<const Derived&>(other);
    }
    void CopyFrom(const ISUProp& other) override {
        static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
    }
};
