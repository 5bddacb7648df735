#pragma once
// Told when a dialog's data object announces a change.

#include "dialogs/KTBaseListener.h"

class CKTBaseDlgDataObjectListener : public CKTBaseListener {
public:
    virtual void OnDataChanged() = 0;
};
