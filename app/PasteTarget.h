#pragma once
// Where pasted clipboard data goes: for tasks, the object of the outline node they are
// inserted under (the node's task, or the project's summary task for a project's root node)
// and the position among its children; nothing for resources and projects.

#include "kernel/KTInterfacesFwd.h"
#include "platform/base/WinTypes.h"

struct PasteTarget {
    // 1 tasks, 2 resources, 3 projects; 0 nothing.
    enum Kind : LONG { kNone = 0, kTasks = 1, kResources = 2, kProjects = 3 };

    IKTTask* owner = nullptr;
    LONG index = -1;
    LONG reserved1 = 0;
    LONG reserved2 = 0;
    LONG kind = kNone;
};
