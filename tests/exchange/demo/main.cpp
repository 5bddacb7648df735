// The XML export's option dialog as a program, on the real display when there is one: a
// workspace of three projects (two with the same name); OK prints the chosen project's id and
// name, or "all projects", and whether inserted projects are included.

#include "app/KTDocumentCore.h"
#include "exchange/KTExportXMLDlg.h"
#include "exchange/resources/ExchangeResource.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"

#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"

#include <cstdio>

namespace {

class DemoApp : public CWinApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        CKTDocumentCore document;
        CKTKernel* kernel = document.GetKernel();
        for (const wchar_t* name : {L"Office move", L"Website", L"Office move"}) {
            kernel->GetProjectManager()->CreateProject()->SetName(name);
        }
        CKTExportXMLDlg dialog(kernel, IDD_EXPORT_XML);
        dialog.SetOptions(CKTExportXMLDlg::kShowIncludeSubprojects);
        m_pMainWnd = &dialog;
        if (dialog.DoModal() == IDOK) {
            IKTProject* project = dialog.GetProject();
            if (project != nullptr) {
                std::printf("project %ld %ls", static_cast<long>(project->GetId()),
                            project->GetName().c_str());
            } else {
                std::printf("all projects");
            }
            std::printf(" subprojects %d\n", dialog.GetIncludeSubprojects() ? 1 : 0);
        }
        return FALSE;
    }
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
