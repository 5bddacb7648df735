/*
 * Runs the real application inside a test and takes it down again. The constructor makes a scratch
 * folder, puts the test views and recording dialogs into the global shell services, then creates
 * the documents and main frame; the destructor unwinds this in reverse. The helpers drive that one
 * application through its active view, command updates and kernel.
 */
#include "tests/shell/ShellFixture.h"

#include "app/shell/KTShellAccess.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

IMPLEMENT_DYNCREATE(CKTGanttView, CVNView)
IMPLEMENT_DYNCREATE(CKTResourceView, CVNView)
IMPLEMENT_DYNCREATE(CKTProjectView, CVNView)

ShellTest::ShellTest() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-shell-XXXXXX";
    // mkdtemp writes the chosen name over the X's in this buffer; on failure m_folder stays empty.
    if (mkdtemp(pattern.data()) != nullptr)
        m_folder = pattern;
    CKTShellServices& services = GetShellServices();
    services.ganttView = RUNTIME_CLASS(CKTGanttView);
    services.projectView = RUNTIME_CLASS(CKTProjectView);
    services.resourceView = RUNTIME_CLASS(CKTResourceView);
    services.dialogs = &dialogs;
    app.InitDocuments();
    app.m_pMainWnd = app.CreateMainFrame();
    app.m_pMainWnd->ShowWindow(SW_SHOW);
    RunPending();
}

ShellTest::~ShellTest() {
    if (app.m_pDocManager)
        app.m_pDocManager->CloseAllDocuments(TRUE);
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    // The services outlive this fixture, so they must drop the pointer to its dialogs member.
    GetShellServices() = CKTShellServices();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_folder, ignored);
}

CKTDocument* ShellTest::NewWorkspace() {
    app.OnFileNew();
    RunPending();
    return GetActiveKTDocument();
}

// Null when the active view is of another class.
CKTGanttView* ShellTest::ActiveGantt() {
    return dynamic_cast<CKTGanttView*>(GetActiveView());
}

bool ShellTest::Enabled(UINT id) {
    CTestCmdUI state;
    state.m_nID = id;
    // TRUE disables a command that has no handler, so Enabled is false for it.
    state.DoUpdate(app.m_pMainWnd, TRUE);
    return state.m_bEnabled != FALSE;
}

int ShellTest::Checked(UINT id) {
    bool enabled = false;
    int check = 0;
    app.UpdateCommand(id, enabled, check);
    return check;
}

IKTTreeItem* ShellTest::Root(IKTProject* project) {
    return project->GetTreeItemManager()->GetRoot();
}

IKTProject* ShellTest::FirstProject(CKTDocument& document) {
    return document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
}

std::string ShellTest::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

IKTTreeItem* ShellTest::AddTask(IKTTreeItem* parent, const std::wstring& name) {
    IKTTask* owner = parent->GetObject();
    // The child count is the index past the last child: with two children, the new task gets index
    // 2.
    IKTTask* task = owner->InsertChild(owner->GetChildCount());
    task->SetName(name);
    return task->GetTreeItem();
}
