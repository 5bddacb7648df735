#pragma once
// The resource sheet as the shell sees it: its selected resources.

#include "app/IKTBaseView.h"
#include "kernel/KTInterfacesFwd.h"

#include <vector>

class IKTResourceView : public virtual IKTBaseView {
public:
    virtual std::vector<IKTResource*> GetSelectedResources() const = 0;
};
