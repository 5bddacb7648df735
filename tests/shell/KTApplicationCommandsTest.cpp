/*
 * Checks when the shell's menu commands are on, off or ticked, and what they do when sent to the
 * main window as WM_COMMAND. The fixture builds a small project and then sets the Gantt view's
 * project, selection and editing state by hand, so that a test can ask about a command in exactly
 * the state it needs. Commands that run leave a trace in the view's or the dialogs' list of calls,
 * in the document's modified mark or in the kernel's data. Programs that would be started on the
 * desktop are caught by a process runner, which a test must install before the command and take
 * away after it. Scripts for dialogs and message boxes likewise have to be in place before the
 * command or click that opens them.
 */
#include "tests/shell/ShellFixture.h"

#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "framework/VNAboutDialog.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/PropertyPage.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/shell/Process.h"
#include "platform/testing/DialogDriver.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A project with: A, B (a phase over B1), C (a milestone with a deadline).
class CommandsTest : public ShellTest {
protected:
    void SetUp() override {
        document = NewWorkspace();
        ASSERT_NE(document, nullptr);
        gantt = ActiveGantt();
        ASSERT_NE(gantt, nullptr);
        project = FirstProject(*document);
        // The guard lives to the end of SetUp, so all the tasks and flags below are made within
        // one update.
        CKTUpdateGuard update(*document->GetKernel());
        a = AddTask(Root(project), L"A");
        b = AddTask(Root(project), L"B");
        // Hanging B1 under B is what makes B a phase.
        b1 = AddTask(b, L"B1");
        c = AddTask(Root(project), L"C");
        c->GetObject()->SetMilestone(true);
        c->GetObject()->SetHasDeadline(true);
    }
    // Sets the view's state directly, with no clicks; the next Enabled, Checked or WM_COMMAND then
    // sees this project and selection.
    void Show(std::vector<IKTTreeItem*> selected) {
        gantt->project = project;
        gantt->selected = std::move(selected);
    }

public:
    // These are public because the case table below writes &CommandsTest::a. Inside a test class
    // derived from this one, a pointer to a protected member may be formed only through the
    // derived class's name.
    CKTDocument* document = nullptr;
    CKTGanttView* gantt = nullptr;
    IKTProject* project = nullptr;
    IKTTreeItem* a = nullptr;
    IKTTreeItem* b = nullptr;
    IKTTreeItem* b1 = nullptr;
    IKTTreeItem* c = nullptr;
};

TEST_F(CommandsTest, TaskCommandsFollowTheSelectedRowsPlace) {
    struct Case {
        const char* row;
        // A pointer to member, which the loop resolves against the running test with this->*.
        IKTTreeItem* CommandsTest::*item;
        bool up, down, indent, outdent, milestone;
        int milestoneCheck, deadlineCheck;
    };
    // The expectations follow from the order A, B, C. A has nothing above it, so it can neither
    // move up nor be indented. B has neighbours on both sides but, being a phase, cannot be a
    // milestone. B1 is alone under B, so outdenting is its only way to move. C is last and carries
    // the milestone and deadline marks from SetUp, hence its two ticks.
    const Case cases[] = {
        {"first top-level task", &CommandsTest::a, false, true, false, false, true, 0, 0},
        {"phase", &CommandsTest::b, true, true, true, false, false, 0, 0},
        {"only child", &CommandsTest::b1, false, false, false, true, true, 0, 0},
        {"last milestone", &CommandsTest::c, true, false, true, false, true, 1, 1},
    };
    for (const Case& row : cases) {
        Show({this->*row.item});
        EXPECT_EQ(Enabled(ID_TASK_MOVE_UP), row.up) << row.row;
        EXPECT_EQ(Enabled(ID_TASK_MOVE_DOWN), row.down) << row.row;
        EXPECT_EQ(Enabled(ID_TASK_INDENT), row.indent) << row.row;
        EXPECT_EQ(Enabled(ID_TASK_OUTDENT), row.outdent) << row.row;
        EXPECT_EQ(Enabled(ID_TASK_MILESTONE), row.milestone) << row.row;
        EXPECT_EQ(Checked(ID_TASK_MILESTONE), row.milestoneCheck) << row.row;
        EXPECT_EQ(Checked(ID_TASK_DEADLINE), row.deadlineCheck) << row.row;
        EXPECT_TRUE(Enabled(ID_TASK_DELETE)) << row.row;
        EXPECT_TRUE(Enabled(ID_TASK_INFORMATION)) << row.row;
    }
}

TEST_F(CommandsTest, PhasesShowOrHideTheirSubtasks) {
    Show({b});
    gantt->subtasksVisible = true;
    EXPECT_FALSE(Enabled(ID_TASK_SHOW_SUBTASKS));
    EXPECT_TRUE(Enabled(ID_TASK_HIDE_SUBTASKS));
    gantt->subtasksVisible = false;
    EXPECT_TRUE(Enabled(ID_TASK_SHOW_SUBTASKS));
    EXPECT_FALSE(Enabled(ID_TASK_HIDE_SUBTASKS));
    // The view still says that subtasks are hidden, yet Show stays off, because A has none.
    Show({a});
    EXPECT_FALSE(Enabled(ID_TASK_SHOW_SUBTASKS));
}

TEST_F(CommandsTest, EditingACellTurnsOffTaskCommandsAndUndoButNotLinking) {
    Show({a, c});
    document->GetUndoManager();
    // Undo has to be on before editing starts, or finding it off in the loop would prove nothing
    // about editing.
    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    gantt->editing = true;
    for (const UINT id : {ID_TASK_INSERT, ID_TASK_ADD_SUBTASK, ID_TASK_APPEND, ID_TASK_DELETE,
                          ID_TASK_MOVE_DOWN, ID_TASK_MILESTONE, ID_TASK_DEADLINE, ID_TASK_GO_TO,
                          ID_TASK_INFORMATION, ID_TASK_SHOW_ALL, ID_EDIT_UNDO, ID_EDIT_REDO})
        EXPECT_FALSE(Enabled(id)) << id;
    // Two rows are still selected, which is what linking needs, and the open cell does not take
    // that away.
    EXPECT_TRUE(Enabled(ID_LINK_TASKS));
    EXPECT_TRUE(Enabled(ID_UNLINK_TASKS));
}

TEST_F(CommandsTest, LinkingNeedsTwoRows) {
    Show({a});
    EXPECT_FALSE(Enabled(ID_LINK_TASKS));
    EXPECT_FALSE(Enabled(ID_UNLINK_TASKS));
    // The two rows need not be neighbours: B lies between A and C.
    Show({a, c});
    EXPECT_TRUE(Enabled(ID_LINK_TASKS));
}

TEST_F(CommandsTest, WithoutAProjectTheGanttViewHasNoTaskCommands) {
    gantt->project = nullptr;
    // The selection is set without Show, which would put the project back. With a row still
    // selected, the missing project alone accounts for the commands being off.
    gantt->selected = {a};
    for (const UINT id : {ID_TASK_INSERT, ID_TASK_DELETE, ID_LINK_TASKS, ID_INSERT_PROJECT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_VIEW_RESOURCES));
}

// What a task command changes the undo history holds: one whose view changed nothing leaves
// the workspace unmodified.
TEST_F(CommandsTest, TaskCommandsReachTheViewAndMarkNothingThemselves) {
    Show({b});
    // SetUp's own changes come before this, so the mark is cleared to let the checks below see the
    // command alone.
    document->SetModifiedFlag(FALSE);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_TASK_MOVE_UP);
    // The whole list is compared, so the command must have reached the view exactly once and
    // nothing else may have been called.
    EXPECT_EQ(gantt->calls, std::vector<std::string>{"MoveTaskUp"});
    EXPECT_FALSE(document->IsModified());
    Show({a, b});
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_UNLINK_TASKS);
    EXPECT_EQ(gantt->calls.back(), "UnlinkTasks");
    EXPECT_FALSE(document->IsModified());
    // A disabled command does not run, however it arrives.
    Show({a});
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_TASK_MOVE_UP);
    // A is the first task, so Move Up is off for it; the last call on record must still be the one
    // from before.
    EXPECT_EQ(gantt->calls.back(), "UnlinkTasks");
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_TASK_NOTES);
    EXPECT_EQ(dialogs.calls.back(), "TaskSheet 3");
}

// A dialog that is cancelled, or closed with OK and nothing edited, changes nothing: not even
// the modified mark, so closing the workspace afterwards asks nothing.
TEST_F(CommandsTest, DialogCommandsMarkTheWorkspaceOnlyWhenTheDialogChangedIt) {
    {
        // Insert Project is off while there is only one project, and the loop needs it on. The
        // braces end the update before the first command is queried.
        CKTUpdateGuard update(*document->GetKernel());
        document->GetKernel()->GetProjectManager()->CreateProject();
    }
    // The pass without changes goes first, on a workspace that no dialog has touched yet.
    for (const bool changes : {false, true}) {
        for (const UINT id :
             {ID_CHANGE_WORKING_TIME, ID_WORKSPACE_PROPERTIES, ID_TASK_INFORMATION,
              ID_TASK_RESOURCES, ID_TASK_PREDECESSORS, ID_TASK_NOTES, ID_INSERT_PROJECT}) {
            // The selection is set again for each command, so that none depends on what the one
            // before it left behind.
            Show({a});
            ASSERT_TRUE(Enabled(id)) << id;
            // Tells the test's dialogs whether to change the workspace when they are opened next.
            dialogs.changes = changes;
            document->SetModifiedFlag(FALSE);
            // Comparing with the count from before shows that the command opened one dialog, no
            // more and no fewer, even in the pass where nothing may change.
            const std::size_t asked = dialogs.calls.size();
            app.m_pMainWnd->SendMessage(WM_COMMAND, id);
            EXPECT_EQ(dialogs.calls.size(), asked + 1) << id;
            EXPECT_EQ(document->IsModified() != FALSE, changes) << id << " changes " << changes;
            // The qualified call goes past the document's own IsModified to the base class's, so
            // both answers have to agree.
            EXPECT_EQ(document->CKTDocumentCore::IsModified(), changes) << id;
        }
    }
}

TEST_F(CommandsTest, InsertProjectOffersOnlyProjectsThatHoldNeitherWay) {
    Show({a});
    EXPECT_FALSE(Enabled(ID_INSERT_PROJECT)) << "one project";
    IKTProject* other = nullptr;
    {
        CKTUpdateGuard update(*document->GetKernel());
        // The new project is still outside the first one, so it can be offered from here on.
        other = document->GetKernel()->GetProjectManager()->CreateProject();
    }
    EXPECT_TRUE(Enabled(ID_INSERT_PROJECT));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_INSERT_PROJECT);
    // Inserted at the selected task's place: the other project now has a place in this one.
    EXPECT_NE(Root(other)->GetObject()->FindTreeItem(project), nullptr);
    // A was at index 0; the inserted project took that place and moved it to 1.
    EXPECT_EQ(a->GetIndexInParent(), 1);
    EXPECT_FALSE(Enabled(ID_INSERT_PROJECT)) << "the other project is held already";
}

TEST_F(CommandsTest, UndoStartsAfterTheNewWorkspace) {
    CKTDocument* fresh = NewWorkspace();
    // The new workspace has its own Gantt view, which needs a project before its commands can be
    // judged.
    ActiveGantt()->project = FirstProject(*fresh);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    {
        // The guard ends with the braces, so the update is closed before Undo is asked about.
        CKTUpdateGuard update(*fresh->GetKernel());
        AddTask(Root(FirstProject(*fresh)), L"D");
    }
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    // One Undo takes back all that was done since the workspace was made. Nothing earlier is left
    // to undo, so the making of the workspace itself is not in the history.
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
}

TEST_F(CommandsTest, CommandsWithoutAHandlerAreOff) {
    Show({a});
    // The casts give the list a single element type, without which a braced list cannot be looped
    // over.
    for (const UINT id : {UINT(ID_ZOOM_IN), UINT(ID_IMPORT_MSXML_INTO), UINT(ID_EXPORT_OUTLINE),
                          UINT(ID_IMPORT_OUTLINE)})
        EXPECT_FALSE(Enabled(id)) << id;
    // The status bar and the main toolbar exist and show.
    for (const UINT id : {UINT(ID_VIEW_STATUSBAR), UINT(ID_VIEW_TOOLBAR_MAIN)}) {
        EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(Checked(id), 1) << id;
    }
}

TEST_F(CommandsTest, DialogCommandsNeedTheirDialogs) {
    Show({a});
    EXPECT_TRUE(Enabled(ID_REPORTS));
    EXPECT_TRUE(Enabled(ID_CHANGE_WORKING_TIME));
    // The same selection stays in place, so only the loss of the dialogs can turn off commands
    // that were on just above.
    GetShellServices().dialogs = nullptr;
    for (const UINT id : {ID_REPORTS, ID_CHANGE_WORKING_TIME, ID_WORKSPACE_PROPERTIES,
                          ID_TASK_INFORMATION, ID_INSERT_PROJECT})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(CommandsTest, MailGoesToAssignedResourcesWithAnAddress) {
    Show({a});
    // No resource is assigned to A yet, so there is nobody to write to.
    EXPECT_FALSE(Enabled(ID_TASK_EMAIL));
    CKTKernel& kernel = *document->GetKernel();
    {
        CKTUpdateGuard update(kernel);
        // This resource is assigned like the other but never gets an address. The link expected
        // further down names only the other one.
        IKTResource* silent = kernel.GetResourceManager()->CreateResource(true);
        IKTResource* writer = kernel.GetResourceManager()->CreateResource(true);
        writer->SetName(L"Ann Lee");
        writer->SetEMail(L"ann@example.org");
        kernel.GetAssignmentManager()->Assign(silent, a->GetObject(), 100);
        kernel.GetAssignmentManager()->Assign(writer, a->GetObject(), 100);
    }
    EXPECT_TRUE(Enabled(ID_TASK_EMAIL));

    // The address goes to the desktop's mail program, only when there is one.
    document->SetModifiedFlag(FALSE);
    // Each round gives a different answer to the query for the mail program: first a program's
    // name, then nothing.
    for (const std::string handler : {"mailer.desktop", ""}) {
        std::vector<std::vector<std::string>> ran;
        // The runner stands in for the desktop: it notes the arguments and reports success without
        // starting anything. It holds references to this round's variables, so it has to be taken
        // away before they go out of scope.
        platform::shell::SetProcessRunner([&](const platform::shell::ProcessRequest& request) {
            ran.push_back(request.argv);
            platform::shell::ProcessResult result{true, true, 0, ""};
            if (request.argv[0] == "xdg-mime")
                result.output = handler;
            return result;
        });
        app.m_pMainWnd->SendMessage(WM_COMMAND, ID_TASK_EMAIL);
        platform::shell::SetProcessRunner({});
        std::vector<std::vector<std::string>> expected = {
            {"xdg-mime", "query", "default", "x-scheme-handler/mailto"}};
        // The link holds the name, a space and the address in angle brackets, percent-encoded: the
        // space becomes %20, < becomes %3C and > becomes %3E, while the @ stays.
        if (!handler.empty())
            expected.push_back({"xdg-open", "mailto:Ann%20Lee%3Cann@example.org%3E"});
        EXPECT_EQ(ran, expected) << handler;
    }
    // The mark was cleared before both rounds, so neither sending mail nor failing to find a
    // program may set it.
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CommandsTest, AboutLinksToTheProductAndItsMaker) {
    EXPECT_TRUE(Enabled(ID_APP_ABOUT));
    std::vector<std::vector<std::string>> ran;
    // Every request gets the same answer, a program's name, so a query for a browser made before a
    // link is opened succeeds too.
    platform::shell::SetProcessRunner([&](const platform::shell::ProcessRequest& request) {
        ran.push_back(request.argv);
        return platform::shell::ProcessResult{true, true, 0, "browser.desktop"};
    });
    bool shown = false;
    scripts.OnDialog(L"About Pellmark", [&](platform::testing::DialogDriver& dialog) {
        shown = true;
        for (const UINT id : {CVNAboutDialog::kFirstLinkId, CVNAboutDialog::kSecondLinkId}) {
            CRect rect;
            ::GetWindowRect(dialog.Item(static_cast<int>(id)), &rect);
            // The click lands three pixels from the left edge, on the text: the box can be wider
            // than its text, so its middle may be empty.
            harness.Click(CPoint(rect.left + 3, rect.CenterPoint().y));
            dialog.Deliver();
        }
        dialog.Press(IDOK);
    });
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    platform::shell::SetProcessRunner({});
    // The checks made inside a script count only if the script ran; this catches a dialog that
    // never opened.
    EXPECT_TRUE(shown);
    std::vector<std::string> opened;
    // The runner also records requests other than openings, such as queries, so only the xdg-open
    // ones are compared.
    for (const auto& argv : ran)
        if (argv[0] == "xdg-open")
            opened.push_back(argv[1]);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://pellmark.example/en/products/project/",
                                                "https://varnholt.example"}));
    // A COLORREF holds blue, green and red from the high byte down, so this is red A0, green B1
    // and blue BD.
    EXPECT_EQ(CVNAboutDialog::Settings().backgroundColor, COLORREF(0x00BDB1A0));
}

// The contrast of two colours as readers of text judge it: 1 for equal colours, 21 for black
// on white; text wants at least 4.5.
double Contrast(COLORREF first, COLORREF second) {
    const auto luminance = [](COLORREF colour) {
        // Undoes the sRGB curve, so that channels can be added up as amounts of light. Channel 255
        // gives 1 and channel 0 gives 0; dark values, up to about channel 10, take the straight
        // part.
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top whichever was passed first, so the result is never below 1.
    // Black and white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(CommandsTest, TheAboutBoxLinksReadOnTheirGroundAndItsPictureFillsItsFrame) {
    bool shown = false;
    scripts.OnDialog(L"About Pellmark", [&](platform::testing::DialogDriver& dialog) {
        shown = true;
        ::RedrawWindow(dialog.Dialog(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const CVNAboutSettings& settings = CVNAboutDialog::Settings();
        for (const UINT id : {CVNAboutDialog::kFirstLinkId, CVNAboutDialog::kSecondLinkId}) {
            CRect link;
            ::GetWindowRect(dialog.Item(static_cast<int>(id)), &link);
            // The far end of the link's box, past its text, shows the ground it lies on.
            for (const int y : {link.top, link.CenterPoint().y, link.bottom - 1}) {
                // The pixel comes from the screen, not from the settings, so it shows what was
                // really painted behind the link.
                const COLORREF ground = harness.ScreenPixel(CPoint(link.right - 2, y));
                EXPECT_GE(Contrast(settings.linkColor, ground), 4.5) << id << " at " << y;
                EXPECT_GE(Contrast(settings.textColor, ground), 4.5) << id << " hovered at " << y;
            }
        }
        CRect frame;
        ::GetClientRect(dialog.Item(static_cast<int>(CVNAboutDialog::kPictureId)), &frame);
        // The picture is loaded again from the resources just to learn its size, and deleted as
        // soon as that is known.
        const HBITMAP picture =
            ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(app.GetAboutBitmapId()));
        BITMAP size{};
        ASSERT_TRUE(::GetObjectW(picture, sizeof(size), &size));
        ::DeleteObject(picture);
        // A picture smaller than its frame in either direction would leave part of the frame
        // uncovered.
        EXPECT_GE(size.bmWidth, frame.Width());
        EXPECT_GE(size.bmHeight, frame.Height());
        dialog.Press(IDOK);
    });
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_TRUE(shown);
}

TEST_F(CommandsTest, ViewsOpenOnceAndComeToTheTop) {
    Show({a});
    EXPECT_EQ(document->FindResourceView(), nullptr);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_RESOURCES);
    RunPending();
    CView* sheet = document->FindResourceView();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(GetActiveView(), sheet);
    // Without a projects view the sheet has no current project: the chart is the first
    // project's, brought to the top.
    EXPECT_TRUE(Enabled(ID_VIEW_GANTT));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_GANTT);
    RunPending();
    // This is the view that SetUp found, so the command raised the chart already open.
    EXPECT_EQ(GetActiveView(), gantt);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_RESOURCES);
    RunPending();
    ASSERT_EQ(GetActiveView(), sheet);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_PROJECTS);
    RunPending();
    auto* projects = dynamic_cast<CKTProjectView*>(GetActiveView());
    ASSERT_NE(projects, nullptr);
    // Once the projects view names a current project, the chart command goes by that one.
    projects->current = project;
    EXPECT_TRUE(Enabled(ID_VIEW_GANTT));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_RESOURCES);
    RunPending();
    EXPECT_EQ(GetActiveView(), sheet) << "the sheet comes to the top, no second one";
}

// Customize's Toolbars page: a click on Reset All asks first, and once the toolbars are reset
// the keyboard is on the button again, not on the sheet's tabs.
TEST_F(CommandsTest, ResetAllOfTheToolbarsKeepsTheFocusOnItsButton) {
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    RunPending();
    CRXKMToolbarCustomize* sheet = g_pWndCustomize;
    ASSERT_NE(sheet, nullptr);
    CPropertyPage* toolbars = nullptr;
    // The page is found by its caption, so the test does not depend on the order of the pages. It
    // is also made the active one, since its button has to be on the screen to be clicked.
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        if (sheet->GetPage(i)->GetCaption().Str() == L"Toolbars") {
            sheet->SetActivePage(i);
            toolbars = sheet->GetPage(i);
        }
    }
    ASSERT_NE(toolbars, nullptr);
    RunPending();
    CWnd* resetAll = toolbars->GetDlgItem(IDC_RXKBARRES_RESET_ALL);
    ASSERT_NE(resetAll, nullptr);
    CRect button;
    resetAll->GetWindowRect(button);
    // The answer has to be ready before the click, which brings up the question.
    scripts.AnswerMessageBoxes({IDYES});
    harness.Click(button.CenterPoint());
    RunPending();
    ASSERT_EQ(scripts.MessageBoxes().size(), 1U);
    // The focus alone is not enough: the sheet must also be the active window again after the
    // message box has closed.
    EXPECT_EQ(::GetActiveWindow(), sheet->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), resetAll->GetSafeHwnd());
    // The sheet stays open after its command returns, so the test closes it itself.
    sheet->DestroyWindow();
    RunPending();
}

} // namespace
