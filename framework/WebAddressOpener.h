#pragma once
// Who opens web addresses for the framework's controls: the running application registers
// itself at start-up (tests register a fake). Nothing is opened while none is registered.

#include "platform/base/String.h"

class IVNWebAddressOpener {
public:
    virtual ~IVNWebAddressOpener() = default;
    virtual bool OpenWebAddress(const CString& address) = 0;
};

IVNWebAddressOpener* GetWebAddressOpener();
// Not owned; null unregisters.
void SetWebAddressOpener(IVNWebAddressOpener* opener);
