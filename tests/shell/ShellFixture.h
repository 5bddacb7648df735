#pragma once
// The program's shell over test views: the three templates show views that carry the view
// interfaces and whatever selection and editing state a test gives them, and record the task
// commands they receive. The application is made as the program makes it, without its
// start-up: the document manager, the templates and the main frame.

#include "app/IKTGanttView.h"
#include "app/IKTProjectView.h"
#include "app/IKTResourceView.h"
#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellServices.h"
#include "framework/View.h"
#include "grid/KTPrintView.h"
#include "grid/KTTool.h"
#include "kernel/KTTask.h"
#include "platform/afx/AfxRes.h"
#include "tests/platform/afx/AfxFixture.h"

#include <filesystem>
#include <string>
#include <vector>

// What every test view shares: its title, editing, column customisation, a log of what it was
// asked to do, and a grid of one column and one row below its header to print on one page.
template <class Interface> class CTestView : public CVNView, public Interface, public IKTPrintView {
public:
    explicit CTestView(const wchar_t* title) : m_title(title) {}

    CKTTool* GetTool() override { return &tool; }
    CKTPrintSettings* GetPrintSettings() override {
        auto* document = dynamic_cast<CKTDocument*>(CView::GetDocument());
        return document != nullptr ? document->GetPrintSettings() : nullptr;
    }
    void ApplyPrinterPage() override {
        if (auto* document = dynamic_cast<CKTDocument*>(CView::GetDocument()))
            document->ApplyPrinterPage();
    }
    void ApplyPrintedPage(CDC& printer) override {
        if (auto* document = dynamic_cast<CKTDocument*>(CView::GetDocument()))
            document->ApplyPrintedPage(printer);
    }
    int GetPrintRowCount() override { return 2; }
    int GetPrintFixedRowCount() override { return 1; }
    double GetPrintRowHeight(int) override { return 20; }
    int GetPrintColumnCount() override { return 1; }
    double GetPrintColumnWidth(int) override { return 100; }
    int GetScreenFontHeight(bool) override { return 8; }
    CKTTool tool{96.0, 96.0};

    std::wstring GetViewTitle() const override { return m_title; }
    bool IsEditing() const override { return editing; }
    void SelectAll() override { calls.push_back("SelectAll"); }
    void DeleteSelection() override { calls.push_back("DeleteSelection"); }
    bool CanCustomizeColumns() const override { return columns; }
    void CustomizeColumns() override { calls.push_back("CustomizeColumns"); }

    bool editing = false;
    bool columns = false;
    std::vector<std::string> calls;
    // Print and preview sent to the view are recorded and go no further.
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW) {
            commands.push_back(id);
            return TRUE;
        }
        return CVNView::OnCommand(wParam, lParam);
    }

private:
    std::wstring m_title;
};

class CKTGanttView : public CTestView<IKTGanttView> {
    DECLARE_DYNCREATE(CKTGanttView)

public:
    CKTGanttView() : CTestView(L"Gantt Chart") {}
    bool HasProject() const override { return project != nullptr; }
    IKTProject* GetProject() const override { return project; }
    void SetProject(IKTProject* shown) override { project = shown; }
    IKTTreeItem* GetSelectedTreeItem() const override {
        return selected.empty() ? nullptr : selected.front();
    }
    std::vector<IKTTreeItem*> GetSelectedTreeItems() const override { return selected; }
    bool HasSelectedTreeItems(std::size_t count) const override { return selected.size() >= count; }
    void InsertItem() override { calls.push_back("InsertItem"); }
    void AddSubtask() override { calls.push_back("AddSubtask"); }
    void AppendTask() override { calls.push_back("AppendTask"); }
    void DeleteItem() override { calls.push_back("DeleteItem"); }
    void MoveTaskUp() override { calls.push_back("MoveTaskUp"); }
    void MoveTaskDown() override { calls.push_back("MoveTaskDown"); }
    void IndentTask() override { calls.push_back("IndentTask"); }
    void OutdentTask() override { calls.push_back("OutdentTask"); }
    bool AreSubtasksVisible(IKTTreeItem*) const override { return subtasksVisible; }
    void ShowSubtasks() override { calls.push_back("ShowSubtasks"); }
    void HideSubtasks() override { calls.push_back("HideSubtasks"); }
    void ShowAllSubtasks() override { calls.push_back("ShowAllSubtasks"); }
    void HideAllSubtasks() override { calls.push_back("HideAllSubtasks"); }
    void GoToTask(IKTTreeItem*) override { calls.push_back("GoToTask"); }
    void ToggleMilestone() override { calls.push_back("ToggleMilestone"); }
    void ToggleDeadline() override { calls.push_back("ToggleDeadline"); }
    void LinkTasks() override { calls.push_back("LinkTasks"); }
    void UnlinkTasks() override { calls.push_back("UnlinkTasks"); }

    IKTProject* project = nullptr;
    std::vector<IKTTreeItem*> selected;
    bool subtasksVisible = true;
};

class CKTResourceView : public CTestView<IKTResourceView> {
    DECLARE_DYNCREATE(CKTResourceView)

public:
    CKTResourceView() : CTestView(L"Resources") {}
    std::vector<IKTResource*> GetSelectedResources() const override { return selected; }

    std::vector<IKTResource*> selected;
};

class CKTProjectView : public CTestView<IKTProjectView> {
    DECLARE_DYNCREATE(CKTProjectView)

public:
    CKTProjectView() : CTestView(L"Projects") {}
    std::vector<IKTProject*> GetSelectedProjects() const override { return selected; }
    IKTProject* GetCurrentProject() const override { return current; }

    std::vector<IKTProject*> selected;
    IKTProject* current = nullptr;
};

// Dialogs that record what they were asked; with `changes` the editing ones change the
// workspace as theirs do (the task sheet renames its task, Workspace Properties changes the
// currency, the working time dialog the week start) and answer so.
class CTestDialogs : public IKTShellDialogs {
public:
    void ShowProjectForNew(CKTDocument&, IKTProject*) override { calls.push_back("Project"); }
    void ShowTaskSheet(CKTDocument&, IKTTask* task, int page) override {
        calls.push_back("TaskSheet " + std::to_string(page));
        if (changes)
            task->SetName(task->GetName() + L"'");
    }
    bool ShowWorkspaceProperties(CKTDocument& document) override {
        calls.push_back("Properties");
        if (changes)
            document.GetFormatManager()->SetCurrencySymbol(
                document.GetFormatManager()->GetCurrencySymbol() + L"'");
        return changes;
    }
    void ShowReports(CKTDocument&) override { calls.push_back("Reports"); }
    bool ChangeWorkingTime(CKTDocument& document) override {
        calls.push_back("WorkingTime");
        if (changes) {
            CKTDocumentProperty& property = *document.GetDocumentProperty();
            property.SetWeekStartDay((property.GetProp()->weekStartDay + 1) % 7);
        }
        return changes;
    }
    bool SelectProject(const std::vector<std::pair<std::wstring, int>>& offered, bool,
                       int& chosenId, bool& asSubtask) override {
        calls.push_back("SelectProject");
        if (offered.empty() || !changes)
            return false;
        chosenId = offered.front().second;
        asSubtask = false;
        return true;
    }

    std::vector<std::string> calls;
    bool changes = true;
};

class ShellTest : public platform::afx::testing::AfxTest {
protected:
    ShellTest();
    ~ShellTest() override;

    // A new workspace through File New: its Gantt view is the active view.
    CKTDocument* NewWorkspace();
    CKTGanttView* ActiveGantt();
    // The active view's document opens a view of the class and makes it active.
    template <class View> View* Open(CKTDocument& document, const wchar_t* className) {
        auto* view = dynamic_cast<View*>(document.OpenView(className));
        RunPending();
        return view;
    }
    bool Enabled(UINT id);
    int Checked(UINT id);
    // A task under the parent item at its end.
    static IKTTreeItem* AddTask(IKTTreeItem* parent, const std::wstring& name);
    static IKTTreeItem* Root(IKTProject* project);
    static IKTProject* FirstProject(CKTDocument& document);
    // The file's bytes; empty when it cannot be read.
    static std::string Read(const std::filesystem::path& file);
    std::filesystem::path Folder() const { return m_folder; }

    CKTApplication app;
    CTestDialogs dialogs;

private:
    std::filesystem::path m_folder;
};
