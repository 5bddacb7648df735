#pragma once
// Orders kernel objects by id, with no object first: maps keyed by kernel objects then write
// their entries in the same order every time.

#include "kernel/KTObject.h"

struct KTObjectIdLess {
    bool operator()(const IKTObject* a, const IKTObject* b) const {
        return (a != nullptr ? a->GetId() : -1) < (b != nullptr ? b->GetId() : -1);
    }
};
