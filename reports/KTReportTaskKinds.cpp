/*
 * Keeps a task list to items at level 0 of the outline.
 */
#include "reports/KTReportTaskKinds.h"

#include "kernel/KTTreeItem.h"

bool CKTReportTaskFirstLevel::IsTaskSelected(IKTTreeItem* item) {
    return item->GetLevel() == 0;
}
