#pragma once
// Orders kernel objects by id, with no object first (the kernel's own ordering takes no null),
// so that maps keyed by kernel objects write their entries in the same order every time.

#include "kernel/KTObject.h"

struct KTNullableIdLess {
    bool operator()(const IKTObject* a, const IKTObject* b) const {
        return (a != nullptr ? a->GetId() : -1) < (b != nullptr ? b->GetId() : -1);
    }
};
