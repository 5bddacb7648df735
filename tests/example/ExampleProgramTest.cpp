// The example program, run headless in its own message loop and driven as a user would:
// keys, menu commands, a dialog, the questions when it ends.

#include "tests/example/program/ExampleApp.h"
#include "tests/example/program/MainFrame.h"
#include "tests/example/program/SketchDoc.h"
#include "tests/example/program/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/PropertySheetTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::DialogDriver;
using platform::testing::Harness;
using platform::testing::kCtrl;
using platform::testing::ModalScripts;

// Records what the program reports, and lets the test answer each report with the user's
// next step.
class RecordingApp : public CExampleApp {
public:
    std::vector<std::wstring> reports;
    // Called from inside the program's own Report, after the line is recorded; while it is empty,
    // lines are only recorded.
    std::function<void(const std::wstring&)> next;
    // Lines dropped here reach neither reports nor next, so the tests' expected lists leave them
    // out.
    void Report(const CString& line) override {
        // Where the frame is matters on a real display only; the questions are the scripts'.
        if (line.Left(6) == L"ready " || line.Left(5) == L"asks ")
            return;
        reports.emplace_back(line.Str());
        if (next)
            next(line.Str());
    }
};

class ExampleProgramTest : public ::testing::Test {
protected:
    ExampleProgramTest() {
        char program[] = "/usr/local/bin/pellmark_example";
        char* argv[] = {program};
        AfxWinInit(1, argv);
    }

    // The order matters: scripts takes a reference to harness, so harness is built first and
    // destroyed last, and app goes before both.
    Harness harness;
    ModalScripts scripts{harness};
    RecordingApp app;
};

TEST_F(ExampleProgramTest, ASessionThroughKeysMenusAndADialog) {
    ASSERT_TRUE(app.InitInstance());
    HWND frame = app.m_pMainWnd->m_hWnd;
    EXPECT_EQ(harness.Text(frame), L"Pellmark Example");

    harness.Key('N', kCtrl);
    // The session is a chain in which each report queues the step that brings the next one: Text1,
    // Sketch1, the options, the properties, and at last the exit command that lets Run return.
    app.next = [&](const std::wstring& report) {
        if (report == L"opened Text1") {
            // Keys come in the order pressed; posted commands would overtake them.
            harness.Key('L', kCtrl);
            harness.Key('L', kCtrl);
            harness.Key('K', kCtrl);
        } else if (report == L"opened Sketch1") {
            ::PostMessageW(frame, WM_COMMAND, ID_SHAPE_CIRCLE, 0);
            ::PostMessageW(frame, WM_COMMAND, ID_TOOLS_OPTIONS, 0);
        } else if (report.rfind(L"options ", 0) == 0) {
            ::PostMessageW(frame, WM_COMMAND, ID_TOOLS_PROPERTIES, 0);
        } else if (report.rfind(L"properties ", 0) == 0) {
            ::PostMessageW(frame, WM_COMMAND, ID_APP_EXIT, 0);
        }
    };
    // Set up before Run, since the dialog opens inside it, where the test's own body can't step
    // in.
    scripts.OnDialog(L"Options", [](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_AUTHOR), L"Ada");
        d.SetText(IDC_AUTHOR, L"Grace");
        d.SetText(IDC_LINES, L"80");
        d.Press(IDOK);
    });
    scripts.OnDialog(L"Properties", [](DialogDriver& d) {
        // Asked afresh each time, because the controls belong to the page shown and not to the
        // sheet, and the page's handle changes with the selection.
        auto currentPage = [&] {
            return reinterpret_cast<HWND>(::SendMessageW(d.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
        };
        // The sheet opens on its first page, with the author just set.
        DialogDriver general(currentPage());
        EXPECT_EQ(general.Text(IDC_AUTHOR), L"Grace");
        ::SendMessageW(d.Dialog(), PSM_SETCURSEL, 1, 0);
        // Built only after page 1, the second, is selected; a driver made earlier would still hold
        // the first page.
        DialogDriver drawing(currentPage());
        EXPECT_TRUE(drawing.IsChecked(IDC_GRID));
        drawing.SetText(IDC_SPACING, L"25");
        d.Press(IDOK);
    });
    // Ending asks about both changed documents.
    scripts.AnswerMessageBoxes({IDNO, IDNO});

    // Everything above is only queued or scripted; the session itself takes place in this call.
    EXPECT_EQ(app.Run(), 0);
    // The order is part of the check. Grace, 80 and 25 are the values typed into the two dialogs.
    EXPECT_EQ(app.reports,
              (std::vector<std::wstring>{L"opened Text1", L"opened Sketch1", L"options Grace 80",
                                         L"properties Grace 1 25"}));
    ASSERT_EQ(scripts.MessageBoxes().size(), 2u);
    std::vector<std::wstring> questions;
    for (const auto& box : scripts.MessageBoxes())
        questions.push_back(box.text);
    // Sorted so that the check does not depend on which document is asked about first.
    std::sort(questions.begin(), questions.end());
    EXPECT_EQ(questions,
              (std::vector<std::wstring>{L"Save changes to Sketch1?", L"Save changes to Text1?"}));
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(app.GetProfileString(L"Options", L"Author"), L"Grace");
    // The default of 0 differs from the expected 80, so a value that was never stored fails the
    // check.
    EXPECT_EQ(app.GetProfileInt(L"Options", L"Lines", 0), 80u);
    EXPECT_EQ(harness.PendingScripts(), 0);
}

TEST_F(ExampleProgramTest, TheActiveDocumentStaysOnTopOfTheOthers) {
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    // Sent rather than posted, so each command is handled before the next line, without Run. The
    // sketch, made last, is the active document.
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW_TEXT);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW_SKETCH);
    frame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    harness.Pump();
    const HWND active = frame->MDIGetActive()->m_hWnd;
    // The next window down in the stacking order, here the text document; the assertion below
    // stops the test if there is none.
    const HWND behind = ::GetWindow(active, GW_HWNDNEXT);
    ASSERT_TRUE(behind);
    CRect top;
    ::GetWindowRect(active, &top);
    // A client rectangle starts at (0, 0) of its own window, so its two corners are mapped to
    // screen coordinates to be compared with the window rectangle above.
    CRect under;
    ::GetClientRect(behind, &under);
    ::MapWindowPoints(behind, nullptr, reinterpret_cast<POINT*>(&under), 2);
    // A point of the active window's caption (above its title's letters) over the other
    // document's page.
    const CPoint probe(top.CenterPoint().x, top.top + ::GetSystemMetrics(SM_CYFRAME) + 1);
    // Without this overlap the window behind could not paint over the point, and the test would
    // pass while proving nothing.
    ASSERT_TRUE(under.PtInRect(probe));
    const COLORREF caption = harness.ScreenPixel(probe);
    // The caption's colour must differ from the page's background, or a page painted over it would
    // go unnoticed.
    EXPECT_NE(caption, ::GetSysColor(COLOR_WINDOW));

    // The window behind repaints all of itself; the caption over it stays.
    ::RedrawWindow(behind, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(probe), caption);
    // Run is not called in this test, so it closes the documents and then the frame itself.
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
}

TEST_F(ExampleProgramTest, AfterADialogTheFrameTakesTheKeysAgain) {
    ASSERT_TRUE(app.InitInstance());
    HWND frame = app.m_pMainWnd->m_hWnd;
    scripts.OnDialog(L"Options", [](DialogDriver& d) { d.Press(IDOK); });
    harness.Key('O', kCtrl | platform::testing::kShift);
    app.next = [&](const std::wstring& report) {
        // Ctrl+N is pressed only once the dialog's result is reported. If the frame did not get
        // that key, Text1 would not open and nothing here would post the exit command.
        if (report.rfind(L"options ", 0) == 0) {
            EXPECT_EQ(::GetActiveWindow(), frame);
            harness.Key('N', kCtrl);
        } else {
            ::PostMessageW(frame, WM_COMMAND, ID_APP_EXIT, 0);
        }
    };
    EXPECT_EQ(app.Run(), 0);
    // Stops here on a wrong count, since the next line reads the second report.
    ASSERT_EQ(app.reports.size(), 2u);
    EXPECT_EQ(app.reports[1], L"opened Text1");
}

TEST_F(ExampleProgramTest, MenusFollowTheActiveDocument) {
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW_TEXT);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW_SKETCH);
    harness.Pump();
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* sketch = dynamic_cast<CSketchDoc*>(child->GetActiveDocument());
    ASSERT_NE(sketch, nullptr);
    // The frame shows the menu of the active document's template, and the sketch was opened last.
    EXPECT_EQ(::GetMenu(frame->m_hWnd), app.m_pSketchTemplate->m_hMenuShared);

    // Positions count from 0, so 1 is the second popup of the menu bar.
    CMenu* shape = CMenu::FromHandle(::GetSubMenu(::GetMenu(frame->m_hWnd), 1));
    auto filledState = [&] {
        // Stands in for opening the popup, which is when the program brings its items up to date.
        // The last argument is the popup's position, 1, with the high word 0 for a menu that is
        // not the system menu.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(shape->m_hMenu), 1);
        return shape->GetMenuState(ID_SHAPE_FILLED, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
    };
    // The mask keeps two flags only, so this means grayed and not checked: there is no circle yet.
    // After the two commands below, MF_CHECKED alone means enabled and checked.
    EXPECT_EQ(filledState(), MF_GRAYED);
    frame->SendMessage(WM_COMMAND, ID_SHAPE_CIRCLE);
    frame->SendMessage(WM_COMMAND, ID_SHAPE_FILLED);
    EXPECT_EQ(filledState(), MF_CHECKED);
    EXPECT_EQ(sketch->m_circles, 1);

    // The Window menu of the sketch's menu lists both documents.
    HMENU window = frame->GetWindowMenuPopup(::GetMenu(frame->m_hWnd));
    CString first;
    CString second;
    // Entries have consecutive ids from AFX_IDM_FIRST_MDICHILD on. Text1 is expected first
    // although Sketch1 is active.
    CMenu::FromHandle(window)->GetMenuString(AFX_IDM_FIRST_MDICHILD, first, MF_BYCOMMAND);
    CMenu::FromHandle(window)->GetMenuString(AFX_IDM_FIRST_MDICHILD + 1, second, MF_BYCOMMAND);
    EXPECT_EQ(first, L"&1 Text1");
    EXPECT_EQ(second, L"&2 Sketch1");
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
}

} // namespace
