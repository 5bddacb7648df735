// The program: the one application object, and the view classes of its three templates (the
// Gantt chart, the resource sheet and the projects view).

#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"

namespace {

CKTApplication theApp;

} // namespace

int main(int argc, char** argv) {
    RegisterProgramViews();
    return AfxWinMain(argc, argv);
}
