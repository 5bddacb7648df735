// Workspace > "Import MSProject XML to workspace...": the chosen file becomes one more project of
// the open workspace in one undo step; a file that cannot be read says so and changes nothing.

#include "tests/program/ProgramFrameTest.h"

#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "exchange/MSProjectXmlConverter.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/commdlg/CommDlgRes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The path comes from a build-time definition, so the fixture is read where the build keeps it.
// Tests work on a copy, links.xml, and never import this path itself.
const std::filesystem::path kFixture =
    std::filesystem::path(PELLMARK_MSPDI_FIXTURES) / "task-links-project2016-mspdi.xml";

// Each test starts with one new workspace, a converter registered for "xml" and a folder of its
// own for the files it imports and the logs written beside them. Imports run through the menu
// command with a scripted file dialog, or by a direct call where the return value matters. Results
// are read back from the kernel's managers, the undo command's state and the saved bytes.
class ImportIntoWorkspaceTest : public ProgramFrameTest {
protected:
    // The converter is registered before the frame is shown, as the base class asks, and the new
    // workspace is settled by RunPending before its document is fetched. The process id in the
    // folder's name keeps test processes running at the same time out of each other's files.
    ImportIntoWorkspaceTest() {
        GetShellServices().converters[L"xml"] = &converter;
        ShowMainFrame();
        app.OnFileNew();
        RunPending();
        document = GetActiveKTDocument();
        folder = std::filesystem::temp_directory_path() /
                 ("pellmark-import-into-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // A copy: an import into an open workspace leaves its log beside the file.
        links = folder / "links.xml";
        std::filesystem::copy_file(kFixture, links);
    }
    // CloseMainFrame resets the shell services, which drops their pointer to the converter. That
    // has to happen here, because the members are destroyed only after this body ends. The folder
    // goes last, once the documents are closed.
    ~ImportIntoWorkspaceTest() override {
        CloseMainFrame();
        std::filesystem::remove_all(folder);
    }
    // Both the return value and the flag must be true. The flag starts as false, so a command that
    // UpdateCommand does not take counts as disabled; the check state is required by the call but
    // not used.
    bool Enabled(UINT id) {
        bool enabled = false;
        int check = 0;
        return app.UpdateCommand(id, enabled, check) && enabled;
    }
    int Projects() const { return document->GetKernel()->GetProjectManager()->GetCount(); }
    // Counts by walking the iterator. The tests compare it only with an earlier count taken the
    // same way, so they do not depend on which tasks a new workspace already holds.
    int Tasks() const {
        int count = 0;
        for (auto it = document->GetKernel()->GetTaskManager()->GetTasks(true); !it.IsDone();
             it.Next())
            ++count;
        return count;
    }
    // The command, with the import dialog answered by typing the path.
    void ImportThroughTheMenu(const std::filesystem::path& file) {
        // The answer has to be registered before the command is sent, because SendMessage returns
        // only after the command has been handled. The lambda holds its own copy of the path.
        scripts.OnDialog(L"Select file for import", [file](platform::testing::DialogDriver& d) {
            d.SetText(edt1, file.wstring());
            d.Press(IDOK);
        });
        app.m_pMainWnd->SendMessage(WM_COMMAND, ID_IMPORT_MSXML_INTO);
        RunPending();
    }

    MSProjectXmlConverter converter;
    CKTDocument* document = nullptr;
    std::filesystem::path folder;
    std::filesystem::path links;
};

// Undo is disabled before the import, enabled after it and disabled again after a single Undo.
// Together these show that the import added exactly one step, not merely that Undo works.
TEST_F(ImportIntoWorkspaceTest, TheFileBecomesOneMoreProjectThatOneUndoTakesBack) {
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Projects(), 1);
    const int tasksBefore = Tasks();
    // Creating the workspace may have marked it. With the mark cleared, IsModified below can only
    // answer for the import.
    document->SetModifiedFlag(FALSE);
    ASSERT_TRUE(Enabled(ID_IMPORT_MSXML_INTO));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));

    ImportThroughTheMenu(links);
    EXPECT_TRUE(scripts.MessageBoxes().empty());
    ASSERT_EQ(Projects(), 2);
    // A lower bound, so the test is not tied to the fixture's exact size: with 2 tasks before,
    // there must be at least 13 now.
    EXPECT_GT(Tasks(), tasksBefore + 10) << "the file's tasks joined the workspace's";
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    RunPending();
    EXPECT_EQ(Projects(), 1);
    EXPECT_EQ(Tasks(), tasksBefore);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "the whole import was one step";
}

TEST_F(ImportIntoWorkspaceTest, AFileThatCannotBeReadSaysSoAndChangesNothing) {
    ASSERT_NE(document, nullptr);
    // Cut off inside the first task; another program's XML; a file that is not there.
    std::ifstream whole(links, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(whole)), {});
    // The text is cut just before the first task's name, so the task and the elements around it
    // are never closed. The assertion guards against a changed fixture: substr with npos would
    // copy the whole, readable file.
    const std::size_t cut = text.find("<Name>Task 1</Name>");
    ASSERT_NE(cut, std::string::npos);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the import opens it.
    std::ofstream(folder / "cut.xml", std::ios::binary) << text.substr(0, cut);
    std::ofstream(folder / "other.xml") << "<?xml version=\"1.0\"?><plan><task/></plan>";
    document->SetModifiedFlag(FALSE);
    const int tasksBefore = Tasks();
    int boxes = 0;
    // The three files are tried on the same workspace, so anything one failure leaves behind also
    // shows in the checks of the next. The last name is never written to the folder.
    for (const char* name : {"cut.xml", "other.xml", "missing.xml"}) {
        scripts.AnswerMessageBoxes({IDOK});
        // Called directly and not through the menu, because the return value is part of what is
        // checked.
        EXPECT_FALSE(document->ImportMSProjectXml((folder / name).wstring().c_str())) << name;
        // The driver's list grows over the whole test, so the expected size goes 1, 2, 3, which
        // means exactly one box for each file. It is an ASSERT because back() on the next line
        // needs a list that is not empty.
        ASSERT_EQ(scripts.MessageBoxes().size(), static_cast<std::size_t>(++boxes)) << name;
        EXPECT_EQ(scripts.MessageBoxes().back().text, L"Error while try reading file") << name;
        EXPECT_EQ(Projects(), 1) << name;
        EXPECT_EQ(Tasks(), tasksBefore) << name;
        EXPECT_FALSE(document->IsModified()) << name;
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << name;
    }
    // A good file still goes in afterwards.
    EXPECT_TRUE(document->ImportMSProjectXml(links.wstring().c_str()));
    EXPECT_EQ(Projects(), 2);
}

// A resource of the file equal to one of the workspace's (same name, same type) is that
// resource: its assignments go to it and its calendar is not left behind; one Undo gives back
// the workspace as it was saved before, byte for byte.
TEST_F(ImportIntoWorkspaceTest, AResourceTheWorkspaceHoldsIsTakenAsItAndUndoRestoresEveryByte) {
    ASSERT_NE(document, nullptr);
    CKTKernel* kernel = document->GetKernel();
    // A task under the first project's root, there only so that Alex has an assignment in the
    // workspace before the import.
    IKTTask* move = kernel->GetProjectManager()
                        ->GetProjects()
                        .GetCurrent()
                        ->GetTreeItemManager()
                        ->GetRoot()
                        ->GetObject()
                        ->InsertChild(0);
    IKTResource* alex = kernel->GetResourceManager()->CreateResource(true);
    alex->SetName(L"Alex Mover");
    alex->SetType(krtWorker);
    // The file gives no e-mail for Alex, so finding this address after the import shows that the
    // workspace's own resource was kept and not overwritten.
    alex->SetEMail(L"alex@example.org");
    IKTResource* sand = kernel->GetResourceManager()->CreateResource(false);
    sand->SetName(L"Sand");
    // A worker on purpose: the file has a Sand of type 0, which is imported as a material. The
    // names match and the types do not, so the two must stay separate.
    sand->SetType(krtWorker);
    kernel->GetAssignmentManager()->Assign(alex, move, 100.0);
    // Keeps the manager's order, so comparing with a fixed list also checks that the imported
    // resource comes after the existing ones and that none is doubled.
    const auto resourcesOf = [&] {
        std::vector<std::pair<std::wstring, int>> list;
        for (auto it = kernel->GetResourceManager()->GetResources(); !it.IsDone(); it.Next())
            list.emplace_back(it.GetCurrent()->GetName(), it.GetCurrent()->GetType());
        return list;
    };
    // Takes the iterator by value and is generic, so the same lambda counts calendars and
    // assignments.
    const auto count = [](auto iterator) {
        int n = 0;
        for (; !iterator.IsDone(); iterator.Next())
            ++n;
        return n;
    };
    const int calendarsBefore = count(kernel->GetCalendarManager()->GetCalendars());
    // Saved after all of the setup and right before the import, so this is the state that one Undo
    // has to bring back.
    const std::filesystem::path before = folder / "before.pmk";
    ASSERT_TRUE(document->OnSaveDocument(before.wstring().c_str()));

    // Alex Mover as the file's own program writes him: his calendar derived from the project's.
    const std::filesystem::path file = folder / "crew.xml";
    // Alex is type 1, a worker as in the workspace, and has two assignments; Sand is type 0 and
    // has one. Each has a calendar derived from Standard, which makes three calendars in the file.
    std::ofstream(file) << R"(<?xml version="1.0"?>
<Project xmlns="http://schemas.microsoft.com/project"><Name>crew.xml</Name>
<CalendarUID>1</CalendarUID><Calendars>
<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID></Calendar>
<Calendar><UID>2</UID><Name>Alex Mover</Name><IsBaseCalendar>0</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID></Calendar>
<Calendar><UID>3</UID><Name>Sand</Name><IsBaseCalendar>0</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID></Calendar>
</Calendars><Tasks>
<Task><UID>1</UID><Name>Carry</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration></Task>
<Task><UID>2</UID><Name>Pour</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration></Task>
</Tasks><Resources>
<Resource><UID>1</UID><Name>Alex Mover</Name><Type>1</Type><CalendarUID>2</CalendarUID></Resource>
<Resource><UID>2</UID><Name>Sand</Name><Type>0</Type><CalendarUID>3</CalendarUID></Resource>
</Resources><Assignments>
<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>0.5</Units></Assignment>
<Assignment><UID>3</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>3</Units></Assignment>
</Assignments></Project>)";
    ImportThroughTheMenu(file);
    EXPECT_TRUE(scripts.MessageBoxes().empty());
    ASSERT_EQ(Projects(), 2);
    using Listed = std::vector<std::pair<std::wstring, int>>;
    EXPECT_EQ(resourcesOf(),
              (Listed{{L"Alex Mover", krtWorker}, {L"Sand", krtWorker}, {L"Sand", krtMaterial}}))
        << "the material Sand is not the worker Sand";
    // One assignment made above plus the file's two for Alex, on Carry and on Pour, gives 3. A
    // second Alex would have left this one with 1.
    EXPECT_EQ(count(kernel->GetAssignmentManager()->GetAssignmentsByResource(alex)), 3);
    EXPECT_EQ(alex->GetEMail(), L"alex@example.org");
    // Of the file's three calendars, Alex's derived one is dropped because his resource is already
    // there: 3 - 1 = 2 new ones.
    EXPECT_EQ(count(kernel->GetCalendarManager()->GetCalendars()), calendarsBefore + 2)
        << "the file's base calendar and the new Sand's, not Alex Mover's";

    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    RunPending();
    EXPECT_EQ(Projects(), 1);
    const std::filesystem::path after = folder / "after.pmk";
    ASSERT_TRUE(document->OnSaveDocument(after.wstring().c_str()));
    // Binary mode keeps the comparison exact, with no translation of line ends.
    const auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_EQ(bytes(after), bytes(before));
}

// The workspace's weeks have a working Saturday, the file's calendar has none: the workspace's
// calendar stays as it is, the imported tasks are scheduled on it (Friday's 16 hours end on
// Saturday), and the log beside the file says so.
TEST_F(ImportIntoWorkspaceTest, TheWorkspaceKeepsItsCalendarAndTheLogSaysWhatTheTasksUse) {
    ASSERT_NE(document, nullptr);
    CKTKernel* kernel = document->GetKernel();
    IKTCalendarMS* workspace = kernel->GetCalendarManager()->GetDefaultCalendar();
    // Every weekday has the built-in shifts; Saturday's now count.
    workspace->SetWorkingDay(6, true);
    ASSERT_EQ(workspace->GetShiftCount(6), 2);
    // Remembered before the import for two uses: the name must not change, and the log has to
    // quote it.
    const std::wstring name = workspace->GetName();
    const std::filesystem::path file = folder / "weekdays.xml";
    // Day types 1 and 7 are Sunday and Saturday, both not working. On this calendar the 16 hours
    // from Friday would run into Monday; on the workspace's they end on Saturday, so the finish
    // date tells which one was used.
    std::ofstream(file) << R"(<?xml version="1.0"?>
<Project xmlns="http://schemas.microsoft.com/project"><Name>weekdays.xml</Name>
<StartDate>2026-03-06T08:00:00</StartDate><CalendarUID>1</CalendarUID><Calendars>
<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>
<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>
<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>
</WeekDays></Calendar></Calendars><Tasks>
<Task><UID>1</UID><Name>Pave</Name><OutlineLevel>1</OutlineLevel>
<Start>2026-03-06T08:00:00</Start><Duration>PT16H0M0S</Duration></Task>
</Tasks></Project>)";
    ImportThroughTheMenu(file);
    EXPECT_TRUE(scripts.MessageBoxes().empty());
    ASSERT_EQ(Projects(), 2);
    // Compares pointers: the default calendar must be the same object, not an equal one put in its
    // place.
    EXPECT_EQ(kernel->GetCalendarManager()->GetDefaultCalendar(), workspace);
    EXPECT_TRUE(workspace->IsWorkingDay(6)) << "Saturday still works";
    EXPECT_EQ(workspace->GetShiftCount(6), 2);
    EXPECT_EQ(workspace->GetName(), name);
    IKTTask* pave = nullptr;
    // Runs to the end without stopping at a match, and pave stays null if no task has the name,
    // which the assertion below catches.
    for (auto it = kernel->GetTaskManager()->GetTasks(true); !it.IsDone(); it.Next()) {
        pave = it.GetCurrent()->GetName() == L"Pave" ? it.GetCurrent() : pave;
    }
    ASSERT_NE(pave, nullptr);
    // Friday 6 March 2026, 08:00 to 17:00, and Saturday until 17:00.
    EXPECT_NEAR(pave->GetDesignFinishDate(), 46088.0 + 17.0 / 24, 1e-6);
    std::ifstream log(folder / "weekdays.xlog");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // The name is narrowed character by character, which gives the right text only while the
    // calendar's name is plain ASCII.
    EXPECT_EQ(line, "Note: The imported tasks are scheduled on the workspace calendar \"" +
                        std::string(name.begin(), name.end()) +
                        "\"; the file's calendar \"Standard\" is kept as a calendar of its own.");
}

// Takes away one condition at a time. The converter is put back before the documents are closed,
// so the last check fails the command for the missing workspace alone.
TEST_F(ImportIntoWorkspaceTest, TheCommandNeedsAWorkspaceAndTheConverter) {
    EXPECT_TRUE(Enabled(ID_IMPORT_MSXML_INTO));
    GetShellServices().converters.clear();
    EXPECT_FALSE(Enabled(ID_IMPORT_MSXML_INTO));
    GetShellServices().converters[L"xml"] = &converter;
    app.m_pDocManager->CloseAllDocuments(TRUE);
    RunPending();
    EXPECT_FALSE(Enabled(ID_IMPORT_MSXML_INTO));
}

} // namespace
