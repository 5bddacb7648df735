#pragma once
// One row of the predecessor grid. The predecessor is the candidate at the task index; a
// link whose predecessor is no candidate (it has since become an ancestor or descendant of
// the task) keeps its predecessor's id and name until the user chooses another task.

#include "kernel/KTDurationUnit.h"
#include "kernel/KTLink.h"

#include <string>

class CKTLinkGridItem {
public:
    virtual ~CKTLinkGridItem() = default;

    double lag = 0.0;
    EKTDurationUnit lagUnit = kduDay;
    int taskIndex = -1;
    int linkId = -1;
    EKTLinkType type = FinishToStart;
    std::wstring name;
    int predecessorId = -1;
};
