/*
 * Builds an MDI application in miniature and drives its customise sheet by window messages. SetUp
 * resets the toolkit's shared state, registers two document templates and loads the frame, whose
 * OnCreate docks the menu bar; TearDown takes this down and puts the static options back. Tests
 * open documents and the sheet, fetch a page's window by caption and pass it to the helpers that
 * choose or read entries. The message queue is pumped after steps that change windows, so results
 * can be read at once.
 */
#include "MenuPagesFixture.h"

#include "platform/afx/WinApp.h"
#include "platform/controls/CommonControlTypes.h"
#include "toolkit/bars/RXKMToolbarButton.h"

IMPLEMENT_DYNCREATE(MenuPagesDocument, CDocument)
IMPLEMENT_DYNCREATE(MenuPagesView, CView)

BEGIN_MESSAGE_MAP(MenuPagesFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int MenuPagesFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    // The base class runs first, and the chain stops at the first failure. Returning -1 makes the
    // window's creation fail, which the assertion on LoadFrame in SetUp then reports.
    if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1 || !EnableDocking(CBRS_ALIGN_ANY) ||
        !m_menuBar.Create(this, 0x50402808, AFX_IDW_MENUBAR)) {
        return -1;
    }
    // The bar must accept docking before it is docked; the frame's own sides were enabled above.
    m_menuBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_menuBar);
    return 0;
}

// Notes the wParam of each reset request and still passes the message on, so the base class
// handles it as usual.
LRESULT MenuPagesFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RXKTOOLBAR_RESETMENU) {
        resetMenus.push_back(wParam);
    } else if (message == RXKTOOLBAR_RESETCONTEXTMENU) {
        resetContextMenus.push_back(wParam);
    }
    return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void MenuPagesFixture::SetUp() {
    RegistryFixture::SetUp();
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    CRXKMToolBar::ResetClassState();
    RXKMGetCommandManager()->ClearAll();
    CRXKMMenuSound::m_bEnableSounds = FALSE;
    CRXKMToolBar::m_AnimationType = 0;
    // Both templates use the same document, frame and view classes and differ only in the resource
    // id, which selects the menu. AddDocTemplate hands them to the application, so the fixture
    // doesn't delete them.
    m_plan = new CMultiDocTemplate(IDR_MENU_PLAN, RUNTIME_CLASS(MenuPagesDocument),
                                   RUNTIME_CLASS(CRXKMMDIChildWnd), RUNTIME_CLASS(MenuPagesView));
    m_notes = new CMultiDocTemplate(IDR_MENU_NOTES, RUNTIME_CLASS(MenuPagesDocument),
                                    RUNTIME_CLASS(CRXKMMDIChildWnd), RUNTIME_CLASS(MenuPagesView));
    m_app.AddDocTemplate(m_plan);
    m_app.AddDocTemplate(m_notes);
    m_frame = new MenuPagesFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MENU_FRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // With automatic enabling on, the framework would grey out menu commands that have no handler,
    // and the test commands need none.
    m_frame->m_bAutoMenuEnable = FALSE;
    // LoadFrame takes no size, so a fixed one is set here to keep the layout the same on each run.
    m_frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    m_frame->RecalcLayout();
    m_app.m_pMainWnd = m_frame;
    m_harness.Pump();
}

void MenuPagesFixture::TearDown() {
    // Goes from the inside out: the sheet was built on the frame, and the documents' windows live
    // in it, so both are closed before the frame is destroyed.
    CloseSheet();
    m_app.CloseAllDocuments(TRUE);
    if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd())) {
        m_frame->DestroyWindow();
    }
    // Cleared so that the application doesn't keep a pointer to the destroyed frame.
    m_app.m_pMainWnd = nullptr;
    CRXKMMenuSound::m_bEnableSounds = TRUE;
    // The options the pages change, for the tests that follow in this process.
    CRXKMToolBar::m_AnimationType = 0;
    CRXKMToolBar::m_bMenuShadows = TRUE;
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    CRXKMToolBar::m_bShowAllMenusAfterDelay = TRUE;
    CRXKMToolBar::m_lstBasicCommands.RemoveAll();
    CRXKMToolBar::m_UsageCount.Reset();
    CRXKMVisualManager::GetInstance()->SetLook2000(FALSE);
    CRXKMToolBar::ResetClassState();
    CRXKMVisualManager::SetManagerClass(nullptr);
    RegistryFixture::TearDown();
}

// A null path asks the template for a new, untitled document instead of loading a file.
CDocument* MenuPagesFixture::Open(CMultiDocTemplate* docTemplate) {
    CDocument* document = docTemplate->OpenDocumentFile(nullptr);
    m_harness.Pump();
    return document;
}

// Goes from the document's first view up to the frame around it. The result is null if the
// document has no view or that frame isn't an MDI child.
CMDIChildWnd* MenuPagesFixture::FrameOf(CDocument* document) {
    POSITION pos = document->GetFirstViewPosition();
    CView* view = pos != nullptr ? document->GetNextView(pos) : nullptr;
    return view != nullptr ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
}

void MenuPagesFixture::OpenSheet(UINT uiFlags, const wchar_t* pageCaption,
                                      BOOL bAutoSetFromMenus) {
    m_sheet = new CRXKMToolbarCustomize(m_frame, bAutoSetFromMenus, uiFlags);
    ASSERT_TRUE(m_sheet->Create());
    m_harness.Pump();
    if (pageCaption != nullptr) {
        // Page also activates the page it finds, so this both checks the caption and shows it. A
        // failed assertion leaves only this function; the calling test runs on.
        ASSERT_NE(Page(pageCaption), nullptr);
    }
}

// Does nothing when no sheet is open, so a test may close the sheet itself before TearDown calls
// this again.
void MenuPagesFixture::CloseSheet() {
    if (m_sheet != nullptr && ::IsWindow(m_sheet->GetSafeHwnd())) {
        m_sheet->DestroyWindow();
        m_harness.Pump();
    }
    m_sheet = nullptr;
}

HWND MenuPagesFixture::Page(const wchar_t* caption) {
    for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
        CPropertyPage* page = m_sheet->GetPage(i);
        if (page->GetCaption() == CString(caption)) {
            // The page is shown and the queue pumped before its handle is read, because a page's
            // window is made only when it is first activated.
            m_sheet->SetActivePage(i);
            m_harness.Pump();
            return page->GetSafeHwnd();
        }
    }
    return nullptr;
}

// CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
// user's choice would cause is sent by hand. Without it the page would not react.
void MenuPagesFixture::Choose(HWND page, int id, int index) {
    HWND combo = ::GetDlgItem(page, id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    m_harness.Pump();
}

// As with the combo box, LB_SETCURSEL sends no notification of its own, so LBN_SELCHANGE follows
// by hand.
void MenuPagesFixture::ChooseInList(HWND page, int id, int index) {
    HWND list = ::GetDlgItem(page, id);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    m_harness.Pump();
}

std::wstring MenuPagesFixture::ComboText(HWND page, int id) {
    HWND combo = ::GetDlgItem(page, id);
    const auto selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; it must not be used as an
    // index.
    if (selected < 0) {
        return L"";
    }
    return ComboItems(page, id)[static_cast<size_t>(selected)];
}

std::vector<std::wstring> MenuPagesFixture::ComboItems(HWND page, int id) {
    HWND combo = ::GetDlgItem(page, id);
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null that CB_GETLBTEXT also writes. For "Plan" the
        // string has 4 characters and 5 are written, the last onto the string's own terminator.
        std::wstring text(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L' ');
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

std::vector<std::wstring> MenuPagesFixture::Shown() const {
    std::vector<std::wstring> items;
    for (int i = 0; i < m_frame->m_menuBar.GetButtonCount(); ++i) {
        items.push_back(m_frame->m_menuBar.GetButton(i)->m_strText.Str());
    }
    return items;
}
