// Documents, views, frames and templates together: the order commands travel in, menu items
// kept up to date by update handlers, accelerators, titles, and opening, saving and closing
// documents through files.

#include "AfxFixture.h"
#include "NoteDocument.h"
#include "resources/resource.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::afx::testing {
namespace {

// Takes notes through the whole chain of document, view, frame and template. A CMultiDocTemplate
// builds the three objects together; tests then send commands, keys or close requests to the frame
// and read the effect from the document, the menus or the disk. The note classes report to the
// global g_log, and g_declining names those that pass a shared command on, so both lists must be
// reset between uses. Where the program asks the user something, the answer is queued before the
// step that asks.
class DocViewTest : public AfxTest {
protected:
    DocViewTest() {
        // Both lists are globals and would otherwise carry entries over from an earlier test.
        g_log.clear();
        g_declining.clear();
        char program[] = "notes";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        // Comes before the next call, which reads the recent files from the settings this key
        // selects.
        app.SetRegistryKey(L"Tests");
        // Keeps up to four recent files and creates the list that the save test reads through
        // m_pRecentFileList.
        app.LoadStdProfileSettings(4);
        noteTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(NoteDoc),
                                             RUNTIME_CLASS(NoteFrame), RUNTIME_CLASS(NoteView));
        // The application owns the template from here on, so the fixture never deletes it.
        app.AddDocTemplate(noteTemplate);
        // The variable must be set before this runs: getenv returns null otherwise, and no path
        // can be built from null.
        folder = std::filesystem::path(std::getenv("PELLMARK_CONFIG_DIR"));
    }
    // Closes without asking about changes, so a note left modified by a test cannot bring up a
    // question here.
    ~DocViewTest() override { app.CloseAllDocuments(TRUE); }

    // A null path makes the template create a new, untitled document with its frame and view. The
    // result is null if that fails, which some callers assert.
    NoteDoc* NewNote() {
        auto* doc = dynamic_cast<NoteDoc*>(noteTemplate->OpenDocumentFile(nullptr));
        RunPending();
        return doc;
    }
    // Gives null for a document without views or with a first view of another class. FrameOf does
    // not check for that and needs a document whose view exists.
    static NoteView* FirstView(CDocument* doc) {
        POSITION pos = doc->GetFirstViewPosition();
        return pos ? dynamic_cast<NoteView*>(doc->GetNextView(pos)) : nullptr;
    }
    static CFrameWnd* FrameOf(CDocument* doc) { return FirstView(doc)->GetParentFrame(); }
    CString PathOf(const char* name) const { return CString((folder / name).string().c_str()); }

    NoteApp app;
    CMultiDocTemplate* noteTemplate = nullptr;
    std::filesystem::path folder;
};

TEST_F(DocViewTest, CommandsGoFromTheViewToItsDocumentToTheFrameToTheApplication) {
    NoteDoc* doc = NewNote();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = FrameOf(doc);
    struct Case {
        std::vector<std::string> declining;
        std::vector<std::string> asked;
    };
    // Each case adds one decliner, and the log grows by the next one in line. With view and doc
    // declining, the log reads view, doc, frame: the frame takes the command and the application
    // is never asked.
    const Case cases[] = {
        {{}, {"view"}},
        {{"view"}, {"view", "doc"}},
        {{"view", "doc"}, {"view", "doc", "frame"}},
        {{"view", "doc", "frame"}, {"view", "doc", "frame", "app"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        g_declining = c.declining;
        frame->SendMessage(WM_COMMAND, ID_SHARED_ACTION);
        EXPECT_EQ(g_log, c.asked);
    }
    g_log.clear();
    // Each of these commands is handled in one place only, yet all are sent to the frame, which
    // has to find the right handler along the same route.
    for (UINT id : {ID_VIEW_ACTION, ID_DOC_ACTION, ID_FRAME_ACTION, ID_APP_ACTION})
        frame->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view action", "doc action", "frame action",
                                               "app action"}));
}

TEST_F(DocViewTest, OpeningAMenuAsksTheUpdateHandlersForItsItems) {
    NoteDoc* doc = NewNote();
    CFrameWnd* frame = FrameOf(doc);
    doc->m_toggle = TRUE;
    // Position 1 is the second menu of the bar. FromHandle gives a temporary wrapper that does not
    // own the menu and must not be kept.
    CMenu* actions = CMenu::FromHandle(::GetSubMenu(::GetMenu(frame->m_hWnd), 1));
    // Sent by hand, this runs the update handlers just as opening the menu would, without entering
    // a menu loop. The 1 repeats the menu's position.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(actions->m_hMenu), 1);
    auto state = [&](UINT id) { return actions->GetMenuState(id, MF_BYCOMMAND); };
    EXPECT_EQ(state(ID_VIEW_ACTION) & MF_GRAYED, 0u);
    EXPECT_EQ(state(ID_APP_ACTION) & MF_GRAYED, 0u);
    EXPECT_NE(state(ID_TOGGLE) & MF_CHECKED, 0u);
    // An update handler that disables, and a command nobody handles.
    EXPECT_NE(state(ID_LOCKED) & MF_GRAYED, 0u);
    EXPECT_NE(state(ID_UNHANDLED) & MF_GRAYED, 0u);

    doc->m_toggle = FALSE;
    // Item states are worked out afresh at each opening; until this message the check mark still
    // shows the old value.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(actions->m_hMenu), 1);
    EXPECT_EQ(state(ID_TOGGLE) & MF_CHECKED, 0u);
    // Without automatic enabling an item without handlers keeps the state it has.
    frame->m_bAutoMenuEnable = FALSE;
    // The earlier openings left the item grayed, so it is enabled by hand first. The next opening
    // then shows whether anything grays it again.
    actions->EnableMenuItem(ID_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(actions->m_hMenu), 1);
    EXPECT_EQ(state(ID_UNHANDLED) & MF_GRAYED, 0u);
}

TEST_F(DocViewTest, AcceleratorsOfTheFrameReachTheDocument) {
    NoteDoc* doc = NewNote();
    CFrameWnd* frame = FrameOf(doc);
    // Keys go to the window with the focus, and the frame's accelerators apply only while it is
    // active. Asserting both separates a focus problem from an accelerator problem.
    ASSERT_EQ(::GetActiveWindow(), frame->m_hWnd);
    ASSERT_EQ(::GetFocus(), FirstView(doc)->m_hWnd);
    harness.Key('T', kCtrl);
    harness.Key(VK_F5);
    RunPending();
    EXPECT_TRUE(doc->m_toggle);
    // One key ends in the document and the other in the view, so accelerators follow the same
    // route as menu commands.
    EXPECT_EQ(g_log, (std::vector<std::string>{"toggle", "view action"}));
}

TEST_F(DocViewTest, NewDocumentsAreNumberedAndFramesShowTheirTitles) {
    NoteDoc* first = NewNote();
    NoteDoc* second = NewNote();
    EXPECT_EQ(first->GetTitle(), L"Note1");
    EXPECT_EQ(second->GetTitle(), L"Note2");
    // The frame shows the title and a separator, with nothing after it here. The unreadable-file
    // test relies on that separator to look for a leftover frame.
    EXPECT_EQ(harness.Text(FrameOf(second)->m_hWnd), L"Note2 - ");
    // The view was updated once, when it was opened; creating the second note did not touch it.
    EXPECT_EQ(FirstView(first)->updates, 1);
}

TEST_F(DocViewTest, SavedDocumentsOpenAgainFromTheirFile) {
    NoteDoc* doc = NewNote();
    // The umlaut lies outside ASCII, so the text comes back whole only if writing and reading
    // agree on the encoding.
    doc->m_text = L"Plan with ümlauts";
    doc->SetModifiedFlag();
    const CString path = PathOf("plan.note");
    ASSERT_TRUE(doc->DoSave(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), L"plan.note");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ((*app.m_pRecentFileList)[0], path);
    // Destroys the document, so doc must not be used afterwards. Were it still open, opening the
    // path would return the same object and read nothing from the file.
    doc->OnCloseDocument();
    RunPending();
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);

    auto* reopened = dynamic_cast<NoteDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_text, L"Plan with ümlauts");
    EXPECT_FALSE(reopened->IsModified());
    // The same path again gives the open document, not a second copy.
    EXPECT_EQ(app.OpenDocumentFile(path), reopened);
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
}

TEST_F(DocViewTest, AFailedSaveLeavesTheOldFileAndTellsTheUser) {
    const CString path = PathOf("kept.note");
    NoteDoc* doc = NewNote();
    doc->m_text = L"first";
    ASSERT_TRUE(doc->DoSave(path));
    doc->m_text = L"second";
    // Made read-only after the first save: the second must not replace it.
    std::filesystem::permissions(folder / "kept.note", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    // Queued before the save, because the message box appears inside DoSave.
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_FALSE(doc->DoSave(path));
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].caption, L"Notes");
    // Closes without asking and drops "second", so the text checked below can only come from the
    // file.
    doc->OnCloseDocument();
    auto* reopened = dynamic_cast<NoteDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_text, L"first");
}

TEST_F(DocViewTest, AFileThatCannotBeReadOpensNothing) {
    const CString path = PathOf("broken.note");
    // The stream is a temporary and closes at the end of the statement, so the byte is on disk
    // before the file is opened.
    std::ofstream(folder / "broken.note", std::ios::binary) << '\xFF';
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
    RunPending();
    EXPECT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    // No frame was left behind for the document that failed to load.
    EXPECT_EQ(harness.FindByText(L" - "), nullptr);
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksFirst) {
    struct Case {
        int answer;
        bool closed;
        bool saved;
    };
    const Case cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Case& c : cases) {
        NoteDoc* doc = NewNote();
        doc->m_text = L"unsaved";
        doc->SetModifiedFlag();
        // Title and window handle are copied now, since document and frame may both be gone after
        // WM_CLOSE.
        const CString title = doc->GetTitle();
        CFrameWnd* frame = FrameOf(doc);
        HWND hwnd = frame->m_hWnd;
        // The answer is part of the name, so no case finds the file of another: IDYES is 6 and
        // gives "asked6.note".
        const std::string file = "asked" + std::to_string(c.answer) + ".note";
        // The note has no path yet, so Yes needs a name to save under.
        app.nextSaveName = PathOf(file.c_str());
        scripts.AnswerMessageBoxes({c.answer});
        frame->SendMessage(WM_CLOSE);
        RunPending();
        ASSERT_FALSE(scripts.MessageBoxes().empty());
        EXPECT_EQ(scripts.MessageBoxes().back().text,
                  std::wstring(L"Save changes to ") + static_cast<LPCWSTR>(title) + L"?");
        EXPECT_EQ(!::IsWindow(hwnd), c.closed) << c.answer;
        EXPECT_EQ(std::filesystem::exists(folder / file), c.saved) << c.answer;
        // After Cancel the note is still open and modified. Closing it directly asks no second
        // question.
        if (!c.closed)
            doc->OnCloseDocument();
    }
}

TEST_F(DocViewTest, ExitClosesEveryDocumentAndEndsTheLoop) {
    auto* mainFrame = new CFrameWnd;
    ASSERT_TRUE(mainFrame->LoadFrame(IDR_MAINFRAME));
    // Exit closes the window registered here, and the notes have to go with it although they live
    // in frames of their own. Neither note is modified, so no question interrupts.
    app.m_pMainWnd = mainFrame;
    NewNote();
    NewNote();
    EXPECT_EQ(app.GetOpenDocumentCount(), 2);
    mainFrame->SendMessage(WM_COMMAND, ID_APP_EXIT);
    RunPending();
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(QuitSeen());
}

} // namespace
} // namespace platform::afx::testing
