// The toolkit's demonstration program: an MDI frame with bars and the look gallery, on the
// real display when there is one.

#include "tests/toolkit/demo/program/DemoFrame.h"
#include "tests/toolkit/demo/program/ToolkitDemoApp.h"

#include <string_view>

namespace {

CToolkitDemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--windowed") {
            CToolkitDemoApp::m_bWindowed = true;
        }
        if (std::string_view(argv[i]) == "--periphery") {
            CDemoFrame::m_bPeriphery = true;
        }
        if (std::string_view(argv[i]) == "--report-layout") {
            CToolkitDemoApp::m_bReportLayout = true;
            CDemoFrame::m_bReportPlaces = true;
        }
        // "--look xp" or "--look themed": the flat or the themed look instead of the classic.
        if (std::string_view(argv[i]) == "--look" && i + 1 < argc) {
            CToolkitDemoApp::m_strLook = argv[++i];
        }
    }
    return AfxWinMain(argc, argv);
}
