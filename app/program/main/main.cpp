// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of the three templates (the grid's resource sheet and projects
// view, the Gantt chart's stand-in) and the data dialogs.

#include "app/program/KTGanttView.h"
#include "app/program/KTProgramDialogs.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"
#include "grid/KTViewDialogs.h"

namespace {

CKTApplication theApp;
CKTProgramDialogs theDialogs;

} // namespace

int main(int argc, char** argv) {
    CKTShellServices& services = GetShellServices();
    services.ganttView = RUNTIME_CLASS(CKTGanttView);
    services.projectView = RUNTIME_CLASS(CKTProjectView);
    services.resourceView = RUNTIME_CLASS(CKTResourceView);
    services.dialogs = &theDialogs;
    SetViewDialogs(&theDialogs);
    return AfxWinMain(argc, argv);
}
