// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of the three templates (the grid's resource sheet and projects
// view, the Gantt chart's stand-in).

#include "app/program/KTGanttView.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"

namespace {

CKTApplication theApp;

} // namespace

int main(int argc, char** argv) {
    CKTShellServices& services = GetShellServices();
    services.ganttView = RUNTIME_CLASS(CKTGanttView);
    services.projectView = RUNTIME_CLASS(CKTProjectView);
    services.resourceView = RUNTIME_CLASS(CKTResourceView);
    return AfxWinMain(argc, argv);
}
