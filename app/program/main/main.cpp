// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of the three templates.

#include "app/program/KTGanttView.h"
#include "app/program/KTProjectView.h"
#include "app/program/KTResourceView.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"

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
