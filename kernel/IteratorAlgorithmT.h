#pragma once
// The walk behind an iterator: it knows the collection and the position. Clone, GetCurrent and
// IsEqual take their element type in the argument, so one object can implement the walk for
// the kernel classes and for their interfaces at once (IteratorAlgorithmBaseT).

#include <memory>

template <class T> class IteratorAlgorithmT {
public:
    virtual ~IteratorAlgorithmT() = default;
    // A new algorithm at the same position.
    virtual void Clone(std::unique_ptr<IteratorAlgorithmT>& copy) const = 0;
    virtual void Next() = 0;
    virtual void Prev() = 0;
    virtual bool IsDone() const = 0;
    // Stores and answers the current element, a null element when done.
    virtual T GetCurrent(T& current) const = 0;
    // The same class at the same position over the same collection.
    virtual bool IsEqual(const IteratorAlgorithmT& other) const = 0;
};
