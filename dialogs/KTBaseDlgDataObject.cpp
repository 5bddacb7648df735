/*
 * Carries a change in the edited fields to the data-object listeners.
 */
#include "dialogs/KTBaseDlgDataObject.h"

#include "dialogs/KTBaseDlgDataObjectListener.h"

void CKTBaseDlgDataObject::NotifyListeners(CKTBaseDlgDataObjectListener* except) {
    if (!IsChanged())
        return;
    GetListeners().ForEach([except](CKTBaseListener& listener) {
        // The list may hold other kinds of listener, for which the cast gives null.
        auto* dataListener = dynamic_cast<CKTBaseDlgDataObjectListener*>(&listener);
        if (dataListener != nullptr && dataListener != except)
            dataListener->OnDataChanged();
    });
    SetChanged(false);
}
