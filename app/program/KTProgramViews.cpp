/*
 * Fills the shell services' view classes, which RegisterDocTemplates later turns into templates,
 * skipping null ones; main therefore calls this before AfxWinMain.
 */
#include "app/program/KTProgramViews.h"

#include "app/shell/KTShellServices.h"
#include "gantt/KTGanttView.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"

void RegisterProgramViews() {
    CKTShellServices& services = GetShellServices();
    services.ganttView = RUNTIME_CLASS(CKTGanttView);
    services.projectView = RUNTIME_CLASS(CKTProjectView);
    services.resourceView = RUNTIME_CLASS(CKTResourceView);
}
