#pragma once
// One walk serving both element types of a collection: the kernel class C (used inside the
// kernel) and its interface I (used by the rest of the program). A concrete algorithm
// implements the class side and CloneAlgorithm; the interface side forwards to it.

#include "kernel/IteratorAlgorithmT.h"

#include <memory>

template <class C, class I>
class IteratorAlgorithmBaseT : public IteratorAlgorithmT<C*>, public IteratorAlgorithmT<I*> {
public:
    using ClassSide = IteratorAlgorithmT<C*>;
    using InterfaceSide = IteratorAlgorithmT<I*>;

    virtual std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const = 0;

    void Clone(std::unique_ptr<ClassSide>& copy) const override { copy = CloneAlgorithm(); }
    void Clone(std::unique_ptr<InterfaceSide>& copy) const override { copy = CloneAlgorithm(); }

    I* GetCurrent(I*& current) const override {
        C* element = nullptr;
        static_cast<const ClassSide&>(*this).GetCurrent(element);
        current = element;
        return current;
    }

    bool IsEqual(const InterfaceSide& other) const override {
        const auto* walk = dynamic_cast<const IteratorAlgorithmBaseT*>(&other);
        return walk != nullptr && static_cast<const ClassSide&>(*this).IsEqual(*walk);
    }
};
