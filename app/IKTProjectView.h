#pragma once
// The projects view as the shell sees it: its selected projects and the project of its
// current row (the one "Gantt Chart" shows).

#include "app/IKTBaseView.h"
#include "kernel/KTInterfacesFwd.h"

#include <vector>

class IKTProjectView : public virtual IKTBaseView {
public:
    virtual std::vector<IKTProject*> GetSelectedProjects() const = 0;
    virtual IKTProject* GetCurrentProject() const = 0;
};
