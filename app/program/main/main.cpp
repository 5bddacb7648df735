// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of its three templates (the Gantt chart, the resource sheet
// and the projects view), the data dialogs, the converters of the MS Project XML, outline text,
// rxd project and diagram formats, and the exports' option dialogs.

#include "app/program/KTProgramDialogs.h"
#include "app/program/KTProgramExportDialogs.h"
#include "app/program/KTProgramViews.h"
#include "app/program/LargePageHeap.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "exchange/DiagramDocumentConverter.h"
#include "exchange/MSProjectXmlConverter.h"
#include "exchange/OutlineTextConverter.h"
#include "exchange/RxdImporter.h"
#include "grid/KTViewDialogs.h"

namespace {

CKTApplication theApp;
CKTProgramDialogs theDialogs;
CKTProgramExportDialogs theExportDialogs;
MSProjectXmlConverter theXmlConverter;
OutlineTextConverter theOutlineConverter;
RxdImporter theRxdImporter;
DiagramDocumentConverter theDiagramConverter;

} // namespace

int main(int argc, char** argv) {
    ReserveLargePageHeap(LargePageHeapBytesFor(argc, argv));
    RegisterProgramViews();
    GetShellServices().dialogs = &theDialogs;
    GetShellServices().converters[L"xml"] = &theXmlConverter;
    GetShellServices().converters[L"txt"] = &theOutlineConverter;
    GetShellServices().converters[L"rxd"] = &theRxdImporter;
    GetShellServices().converters[L"diagram"] = &theDiagramConverter;
    GetShellServices().exportDialogs = &theExportDialogs;
    SetViewDialogs(&theDialogs);
    return AfxWinMain(argc, argv);
}
