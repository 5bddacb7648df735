#pragma once
// The resource dialog's cost: read as the grid's cost editor reads it, except that a negative
// amount is no cost at all rather than a refused text, since a resource's rate is never below
// zero.

#include "grid/KTEditCostControl.h"

class CKTResourceCostEdit : public CKTEditCostControl {
public:
    using CKTEditCostControl::CKTEditCostControl;

    bool ParseText() override;
};
