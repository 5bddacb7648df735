// The data dialogs as a program on a small workspace, on the real display when there is one:
// `dialogs_demo calendar|project|resource|columns|select|task|workspace`. The calendar says "ready
// X Y" with the screen point of its first weekday header, then the centres of the first two shifts'
// edits and of Apply; after each change of the workspace calendar it prints Monday's shifts,
// and when the dialog closes it undoes one step and prints them again. The task sheet opens
// on the second of three linked tasks with a worker and a material in the workspace.

#include "dialogs/DialogsRes.h"
#include "dialogs/KTCalendarDlg.h"
#include "dialogs/KTDlgControllerFactory_Dlg.h"
#include "dialogs/KTDlgGridColumnCustomizeController.h"
#include "dialogs/KTProjectDlgController.h"
#include "dialogs/KTResourceEditDlg.h"
#include "dialogs/KTSelectProjectDlg.h"
#include "dialogs/KTShiftReader.h"
#include "dialogs/KTTaskDlgController.h"
#include "dialogs/KTWorkspacePropController.h"

#include "app/KTDefaultCalendar.h"
#include "app/KTDocumentCore.h"
#include "app/KTDocumentProperty.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTResourceDlgData.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kReadyTimer = 1;
// Day number that the calendar calls take for Monday; PrintMonday uses it both to count the shifts
// and to read them.
constexpr int kMonday = 1;

// Each shift brings its own leading space, so the prefix is passed without a trailing one:
// "monday" and two shifts give "monday 08:00-12:00 13:00-16:00", which the display test compares
// whole. A day without shifts prints the prefix alone.
void PrintMonday(CKTKernel& kernel, const char* prefix) {
    IKTCalendarMS* calendar = kernel.GetCalendarManager()->GetDefaultCalendar();
    std::wstring line;
    for (int index = 0; index < calendar->GetShiftCount(kMonday); ++index) {
        const WorkShift shift = calendar->GetShift(kMonday, index);
        line += L" " + FormatShiftTime(shift.from) + L"-" + FormatShiftTime(shift.to);
    }
    std::printf("%s%ls\n", prefix, line.c_str());
    // A pipe makes stdout fully buffered, so without the flush a test reading line by line would
    // not see this until the program ends.
    std::fflush(stdout);
}

// Prints Monday's shifts after each change the dialog writes.
class MondayPrinter : public CKTKernelEventListenerBase {
public:
    // Registers itself on construction but does not unregister, so whoever creates the printer has
    // to call RemoveListener before it goes out of scope.
    explicit MondayPrinter(CKTKernel& kernel) : m_kernel(kernel) {
        kernel.GetClientEventManager()->AddListener(this);
    }
    // Ignores what the batch holds and reads the calendar afresh, so a batch that leaves Monday
    // alone prints its line as well.
    void OnBatchEnd(const Batch&) override { PrintMonday(m_kernel, "monday"); }

private:
    CKTKernel& m_kernel;
};

// Gives the centre in screen coordinates, which is what a tool moving the real pointer needs:
// edges at 100 and 160 print 130.
void PrintCentre(const char* name, HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    std::printf("%s %d %d\n", name, static_cast<int>((rect.left + rect.right) / 2),
                static_cast<int>((rect.top + rect.bottom) / 2));
}

// The calendar dialog unchanged but for one timer, which tells the driving program where to click.
class DemoCalendarDlg : public CKTCalendarDlg {
public:
    using CKTCalendarDlg::CKTCalendarDlg;

protected:
    BOOL OnInitDialog() override {
        CKTCalendarDlg::OnInitDialog();
        // WM_INITDIALOG comes before the dialog is shown, so the points are not reported here but
        // from a timer 300 ms later, when the modal loop is running.
        SetTimer(kReadyTimer, 300, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) {
        if (id != kReadyTimer)
            return;
        // A timer repeats until it is killed; left running, it would print the points again every
        // 300 ms, between the lines a test waits for.
        KillTimer(kReadyTimer);
        // Starts as a point inside the month control, 10 right and 30 down; with the control's
        // client area at 200,150 on the screen it becomes 210,180.
        POINT header{10, 30};
        ::ClientToScreen(::GetDlgItem(m_hWnd, IDC_CALENDAR_MONTH), &header);
        std::printf("ready %d %d\n", static_cast<int>(header.x), static_cast<int>(header.y));
        // The test reads these five lines in this order and checks each name, so order and names
        // must change together with it. The ids run downwards: 1124 and 1123 are the first shift's
        // edits, 1122 and 1121 the second's.
        PrintCentre("from1", ::GetDlgItem(m_hWnd, 1124));
        PrintCentre("to1", ::GetDlgItem(m_hWnd, 1123));
        PrintCentre("from2", ::GetDlgItem(m_hWnd, 1122));
        PrintCentre("to2", ::GetDlgItem(m_hWnd, 1121));
        PrintCentre("apply", ::GetDlgItem(m_hWnd, IDC_CALENDAR_APPLY));
        std::fflush(stdout);
    }
    // OnTimer is reached through the message map and not by overriding, so it needs this
    // declaration and the entry below.
    DECLARE_MESSAGE_MAP()
};

// Naming CKTCalendarDlg as the base passes messages not handled here on to that dialog's own map.
BEGIN_MESSAGE_MAP(DemoCalendarDlg, CKTCalendarDlg)
ON_WM_TIMER()
END_MESSAGE_MAP()

// Tasks A, B and C with A linked to B, and a worker and a material; answers B.
IKTTask* FillWorkspace(CKTKernel& kernel) {
    // The whole filling stands between BeginUpdate and EndUpdate; an early return added in between
    // would leave the update open.
    kernel.BeginUpdate();
    IKTProject* project = kernel.GetProjectManager()->CreateProject();
    project->SetName(L"Demo");
    IKTTask* root = project->GetTreeItemManager()->GetRoot()->GetObject();
    IKTTask* tasks[3] = {};
    const wchar_t* names[3] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; ++i) {
        // The loop index is also the insert position, which keeps the tasks in the order A, B, C.
        tasks[i] = root->InsertChild(i);
        tasks[i]->SetName(names[i]);
    }
    kernel.GetLinkManager()->AddLink(tasks[0], tasks[1], FinishToStart, 0.0, kduDay);
    kernel.GetResourceManager()->CreateResource(false)->SetName(L"Ann");
    IKTResource* steel = kernel.GetResourceManager()->CreateResource(false);
    steel->SetName(L"Steel");
    // Both resources are created alike; the type set here is what makes this one a material.
    steel->SetType(krtMaterial);
    kernel.EndUpdate();
    return tasks[1];
}

class DemoApp : public CWinApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        const std::vector<CString>& arguments = AfxGetCommandLineArguments();
        // No argument means the calendar. A word that none of the branches below knows, "select"
        // included, ends in the last one, the project selection.
        const std::wstring kind =
            arguments.empty() ? L"calendar" : std::wstring(arguments[0].GetString());
        // Declared ahead of the branches so that it outlives the printer, dialogs and factories in
        // them, which work on its kernel.
        CKTDocumentCore document;
        CKTKernel& kernel = *document.GetKernel();
        if (kind == L"calendar") {
            // Listens before the dialog opens, so the first Apply is reported too.
            MondayPrinter printer(kernel);
            DemoCalendarDlg dialog(&kernel, nullptr);
            // Puts Monday first in the week, so the header under the "ready" point is Monday's.
            dialog.SetWeekStart(1);
            dialog.SetDefaultCalendar(*document.GetDocumentProperty()->GetDefaultCalendar());
            m_pMainWnd = &dialog;
            dialog.DoModal();
            // Has to come before Undo, or a batch ended by the undo would print a "monday" line
            // ahead of the "undone monday" one.
            kernel.GetClientEventManager()->RemoveListener(&printer);
            document.GetUndoManager()->Undo();
            PrintMonday(kernel, "undone monday");
        } else if (kind == L"project" || kind == L"columns") {
            CKTDlgControllerFactory_Dlg factory(document.GetFormatManager(), &kernel,
                                                document.GetUndoManager());
            CKTGridCross grid;
            for (const wchar_t* caption : {L"#", L"Name", L"Type", L"Cost", L"E-Mail"})
                grid.AppendColumn(60, caption);
            // The one fixed column is "#", the first appended.
            grid.SetFixedColumnCount(1);
            if (kind == L"project")
                factory.Get<CKTProjectDlgController>(dckProject)->ShowForNew();
            else if (auto* columns =
                         factory.Get<CKTDlgGridColumnCustomizeController>(dckColumnCustomization)) {
                columns->SetGrid(&grid);
                columns->ShowForEdit();
            }
            grid.DestroyContents();
        } else if (kind == L"task" || kind == L"workspace") {
            CKTDlgControllerFactory_Dlg factory(document.GetFormatManager(), &kernel,
                                                document.GetUndoManager());
            if (kind == L"workspace") {
                auto* workspace = factory.Get<CKTWorkspacePropController>(dckWorkspaceProperties);
                workspace->SetDocumentProperty(document.GetDocumentProperty());
                workspace->Show();
            } else {
                // The workspace is filled first because the controller needs its target task
                // before Show.
                IKTTask* target = FillWorkspace(kernel);
                auto* task = factory.Get<CKTTaskDlgController>(dckTaskInformation);
                task->SetTargetTask(target);
                task->Show();
                // The name is read from the task after Show returns, not remembered from before.
                std::printf("task %ls\n", target->GetName().c_str());
            }
        } else if (kind == L"resource") {
            CKTResourceDlgData record;
            record.name = L"Ann";
            CKTResourceEditDlg dialog(nullptr, record);
            dialog.DoModal();
        } else {
            CKTSelectProjectDlg dialog;
            dialog.AddProject(L"Alpha", 1);
            dialog.AddProject(L"Beta", 2);
            dialog.SetSubtaskAllowed(true);
            dialog.DoModal();
        }
        // The calendar branch pointed this at a dialog on its stack, which no longer exists here.
        m_pMainWnd = nullptr;
        // FALSE tells the framework not to enter its main message loop: the work is done once the
        // dialog has closed.
        return FALSE;
    }
};

// Constructed before main runs, which is how AfxWinMain, given only the arguments, finds an
// application to start.
DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
