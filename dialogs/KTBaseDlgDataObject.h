#pragma once
// The copy of the fields one dialog edits. Its setters raise the changed flag only for a value
// that differs; NotifyListeners then tells the other side (controller or dialog).

#include "dialogs/KTBaseBroadcast.h"

class CKTBaseDlgDataObjectListener;

class CKTBaseDlgDataObject : public CKTBaseBroadcast {
public:
    // Every field to its default, without raising the changed flag.
    virtual void Reset() = 0;

    // Nothing unless changed; then every data-object listener but `except`, in the order they
    // joined, and the flag is cleared. A listener told may notify again (an apply whose
    // events reload the object): the list is a snapshot and the inner call clears the flag.
    void NotifyListeners(CKTBaseDlgDataObjectListener* except);

protected:
    // Stores the value and raises the changed flag only when it differs.
    template <class Value> void Store(Value& field, const Value& value) {
        if (field != value) {
            field = value;
            SetChanged();
        }
    }
};
