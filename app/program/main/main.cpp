// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of its three templates (the Gantt chart, the resource sheet
// and the projects view), the data dialogs and the MS Project XML converter.

#include "app/program/KTProgramDialogs.h"
#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "exchange/MSProjectXmlConverter.h"
#include "grid/KTViewDialogs.h"

namespace {

CKTApplication theApp;
CKTProgramDialogs theDialogs;
MSProjectXmlConverter theXmlConverter;

} // namespace

int main(int argc, char** argv) {
    RegisterProgramViews();
    GetShellServices().dialogs = &theDialogs;
    GetShellServices().converters[L"xml"] = &theXmlConverter;
    SetViewDialogs(&theDialogs);
    return AfxWinMain(argc, argv);
}
