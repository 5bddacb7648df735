#pragma once
// The base of every kernel event. The kind test answers from the one table of parent kinds, so
// a family member counts as exactly the kinds the table gives it (an added resource is not a
// resource-family event, a lag change is a link update but not a link-family event).

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"

#include <memory>

class CKTKernelEventBase : public CEvent<CKTKernelEventEnum> {
public:
    bool IsKindOf(CKTKernelEventEnum kind) const override;
};

// True when an event of kind `kind` also counts as `parent` (its own kind and 0 included).
bool KTKernelEventIsKindOf(CKTKernelEventEnum kind, CKTKernelEventEnum parent);

// Gives a concrete event class its kind and its copy. Every concrete class below a family
// class derives through it.
template <class Derived, class Base, CKTKernelEventEnum Kind> class CKTKernelEventT : public Base {
public:
    using Base::Base;

    CKTKernelEventEnum GetType() const override { return Kind; }
    std::unique_ptr<CEvent<CKTKernelEventEnum>> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
