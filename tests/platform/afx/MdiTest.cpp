// A main frame with documents in MDI children: the children's menus and accelerators,
// commands through the active child first, cycling, maximising and closing children, the
// Window menu's list of them, and the status bar's prompts.

#include "AfxFixture.h"
#include "NoteDocument.h"
#include "resources/resource.h"

#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MultiDocTemplate.h"

#include <string>
#include <vector>

namespace platform::afx::testing {
namespace {

// Runs a main frame whose documents live in MDI children and checks menus, captions, command
// routing and prompts from the outside. The fixture sets up the application, one document template
// and the main frame, in that order, because new notes are made by sending the main frame a
// command that ends in the template. Tests act through messages and keys, pump what is pending,
// then read window texts and menus. Handlers of the note classes write to the global g_log, and
// g_declining names those that pass a command on; both outlive a test, so the fixture empties them
// first.
class MdiTest : public AfxTest {
protected:
    MdiTest() {
        g_log.clear();
        g_declining.clear();
        // argv holds non-const pointers, so the program name is a writable array and not a
        // literal.
        char program[] = "notes";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        noteTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(NoteDoc),
                                             RUNTIME_CLASS(NoteChild), RUNTIME_CLASS(NoteView));
        app.AddDocTemplate(noteTemplate);
        mainFrame = new CMDIFrameWnd;
        EXPECT_TRUE(mainFrame->LoadFrame(IDR_MAINFRAME));
        // A stand-in for the status bar: a permanent window with the status bar's id.
        statusBar.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), mainFrame,
                         AFX_IDW_STATUS_BAR);
        app.m_pMainWnd = mainFrame;
        mainFrame->ShowWindow(SW_SHOW);
        RunPending();
    }
    ~MdiTest() override {
        // Closing the main window during a test may already have cleared the pointer, so only a
        // window still there is destroyed.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
    }

    // Returns the child active after the command, or null if there is none or it is of another
    // class.
    NoteChild* NewNote() {
        mainFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
        RunPending();
        return dynamic_cast<NoteChild*>(mainFrame->MDIGetActive());
    }
    // The entries the MDI client put at the end of the Window menu now on the menu bar.
    std::vector<std::wstring> WindowList() {
        std::vector<std::wstring> entries;
        // Looks at the menu bar in place now, as the active child's type decides which menu that
        // is.
        HMENU windowMenu = mainFrame->GetWindowMenuPopup(::GetMenu(mainFrame->m_hWnd));
        CMenu* menu = CMenu::FromHandle(windowMenu);
        // Without a Window menu the list comes back empty.
        for (UINT i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
            // Lower ids are the menu's own commands and separators; the MDI client numbers its
            // entries from this id upwards.
            if (menu->GetMenuItemID(static_cast<int>(i)) < AFX_IDM_FIRST_MDICHILD)
                continue;
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            if (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED)
                text += L" (active)";
            entries.emplace_back(text);
        }
        return entries;
    }

    NoteApp app;
    CMultiDocTemplate* noteTemplate = nullptr;
    CMDIFrameWnd* mainFrame = nullptr;
    CWnd statusBar;
};

TEST_F(MdiTest, ChildrenCycleMaximiseAndCloseWhileTheWindowMenuListsThem) {
    ASSERT_EQ(::GetMenu(mainFrame->m_hWnd), mainFrame->m_hMenuDefault);
    NoteChild* first = NewNote();
    NoteChild* second = NewNote();
    NoteChild* third = NewNote();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mainFrame->MDIGetActive(), third);
    EXPECT_EQ(harness.Text(third->m_hWnd), L"Note3");
    EXPECT_EQ(harness.Text(mainFrame->m_hWnd), L"Note3 - Test Program");
    // The document type's menu replaces the main frame's.
    EXPECT_EQ(::GetMenu(mainFrame->m_hWnd), noteTemplate->m_hMenuShared);
    EXPECT_EQ(WindowList(),
              (std::vector<std::wstring>{L"&1 Note1", L"&2 Note2", L"&3 Note3 (active)"}));

    // The test does not fix which child comes next, only that it is another one, so the result is
    // kept in cycled.
    harness.Key(VK_F6, kCtrl);
    RunPending();
    CMDIChildWnd* cycled = mainFrame->MDIGetActive();
    EXPECT_NE(cycled, third);

    cycled->MDIMaximize();
    RunPending();
    EXPECT_TRUE(cycled->IsZoomed());
    NoteChild* fourth = NewNote();
    // A child created while the active one is maximised comes up maximised as well.
    EXPECT_TRUE(fourth->IsZoomed());

    fourth->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    RunPending();
    EXPECT_EQ(mainFrame->MDIGetActive(), cycled);
    cycled->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    RunPending();
    std::vector<std::wstring> rest = WindowList();
    // Four notes were made, and the fourth and the cycled one are closed, which leaves two.
    ASSERT_EQ(rest.size(), 2u);
    for (NoteChild* child : {first, second, third}) {
        // The closed child's pointer is only compared here, never followed.
        if (child == cycled)
            continue;
        CString title;
        child->GetWindowText(title);
        // Searches for the title inside the entry, because the number in front and the active mark
        // depend on the current order.
        EXPECT_NE(std::find_if(rest.begin(), rest.end(),
                               [&](const std::wstring& entry) {
                                   return entry.find(title.Str()) != std::wstring::npos;
                               }),
                  rest.end())
            << static_cast<LPCWSTR>(title);
    }

    // With the last child gone the main frame's own menu comes back.
    app.CloseAllDocuments(FALSE);
    RunPending();
    EXPECT_EQ(mainFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(mainFrame->m_hWnd), mainFrame->m_hMenuDefault);
    EXPECT_EQ(harness.Text(mainFrame->m_hWnd), L"Test Program");
}

TEST_F(MdiTest, TheWindowMenuActivatesTheChildItNames) {
    NoteChild* first = NewNote();
    NewNote();
    // The first child id belongs to the first entry, Note1, while Note2 is active.
    mainFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    RunPending();
    EXPECT_EQ(mainFrame->MDIGetActive(), first);
    EXPECT_EQ(harness.Text(mainFrame->m_hWnd), L"Note1 - Test Program");
}

TEST_F(MdiTest, CommandsOfTheMainFrameGoThroughTheActiveChildFirst) {
    NewNote();
    // With view, document and child all declining, the command travels the whole route and ends at
    // the application.
    g_declining = {"view", "doc", "child"};
    mainFrame->SendMessage(WM_COMMAND, ID_SHARED_ACTION);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view", "doc", "child", "app"}));
    g_log.clear();
    // Keys go through the accelerators, Ctrl+T to the toggle and F5 to the view's action.
    harness.Key('T', kCtrl);
    harness.Key(VK_F5);
    RunPending();
    EXPECT_EQ(g_log, (std::vector<std::string>{"toggle", "view action"}));
}

TEST_F(MdiTest, ASecondWindowOnADocumentNumbersBothCaptions) {
    NoteChild* first = NewNote();
    mainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    RunPending();
    CMDIChildWnd* second = mainFrame->MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetActiveDocument(), first->GetActiveDocument());
    // The numbers appear only while a document has more than one window; closing the second takes
    // them off again.
    EXPECT_EQ(harness.Text(first->m_hWnd), L"Note1:1");
    EXPECT_EQ(harness.Text(second->m_hWnd), L"Note1:2");
    second->SendMessage(WM_CLOSE);
    RunPending();
    EXPECT_EQ(harness.Text(first->m_hWnd), L"Note1");
}

TEST_F(MdiTest, TheStatusBarShowsPromptsAndTheIdleMessage) {
    EXPECT_EQ(harness.Text(statusBar.m_hWnd), L"Ready");
    mainFrame->SetMessageText(ID_VIEW_ACTION);
    EXPECT_EQ(harness.Text(statusBar.m_hWnd), L"Runs the view's action");
    // The low word is the highlighted command and the high word its flags, as Windows sends them
    // while a menu is browsed.
    mainFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TOGGLE, MF_STRING), 0);
    EXPECT_EQ(harness.Text(statusBar.m_hWnd), L"Switches the toggle");
    // Flags of 0xFFFF with no menu handle mean that the menu has closed, which brings back the
    // idle message.
    mainFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(harness.Text(statusBar.m_hWnd), L"Ready");
    mainFrame->SetMessageText(L"Working...");
    EXPECT_EQ(harness.Text(statusBar.m_hWnd), L"Working...");
}

} // namespace
} // namespace platform::afx::testing
