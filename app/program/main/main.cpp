// The program: the one application object, and the parts the shell reaches through its
// interfaces: the view classes of its three templates (the Gantt chart, the resource sheet
// and the projects view), the data dialogs and the MS Project XML converter.

#include "app/program/KTProgramDialogs.h"
#include "app/program/KTProgramViews.h"
#include "app/program/LargePageHeap.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "exchange/MSProjectXmlConverter.h"
#include "grid/KTViewDialogs.h"

namespace {

CKTApplication theApp;
CKTProgramDialogs theDialogs;
MSProjectXmlConverter theXmlConverter;

// Room for a large workspace and its views before the heap grows past the large-page stretch.
constexpr std::size_t kLargePageHeap = std::size_t{256} << 20;

} // namespace

int main(int argc, char** argv) {
    ReserveLargePageHeap(kLargePageHeap);
    RegisterProgramViews();
    GetShellServices().dialogs = &theDialogs;
    GetShellServices().converters[L"xml"] = &theXmlConverter;
    SetViewDialogs(&theDialogs);
    return AfxWinMain(argc, argv);
}
