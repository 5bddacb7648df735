// The toolkit's print preview: its toolbar over the framework's preview bar, the one/two-pages
// button's image, the page text in the status bar or the message line, and the toolbar's width
// when the frame changes size.

#include "toolkit/bars/RXKMPrintPreviewView.h"

#include "tests/toolkit/demo/program/DemoPrintView.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/DialogBar.h"
#include "platform/controls/Controls.h"
#include "platform/shell/Process.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

#include "RegistryFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A document window that keeps every text shown in the message line.
class MessageChild : public CRXKMMDIChildWnd {
public:
    // Kept in order of arrival, so the last entry is the text now in the message line.
    std::vector<std::wstring> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A zero wParam with a non-zero lParam means the text itself was sent by pointer; messages
        // that carry a string ID in wParam are not recorded. The text is copied, and the message
        // still goes on to the base class.
        if (message == WM_SETMESSAGESTRING && wParam == 0 && lParam != 0) {
            messages.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        }
        return CRXKMMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

// Open() has to run before any other helper, since they all go through m_preview, m_frame or
// m_child, which are null until then. The windows made with new are ended by destroying the frame;
// nothing here deletes them.
class PrintPreviewToolbarTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // No printers but "PDF", and nothing started.
        platform::shell::SetProcessRunner([](const platform::shell::ProcessRequest&) {
            return platform::shell::ProcessResult();
        });
        // The last argument overwrites a HOME that is already set, so home-relative lookups land
        // in the fixture's folder.
        setenv("HOME", m_folder.c_str(), 1);
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        // Toolbar class state outlives a single toolbar, so it is reset here and again in TearDown
        // to keep one test's leftovers out of the next.
        CRXKMToolBar::ResetClassState();
    }
    void TearDown() override {
        // A test that destroys its own frame must set m_frame to null, because this check calls
        // through the pointer before it asks about the window.
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        CRXKMToolBar::ResetClassState();
        platform::shell::SetProcessRunner({});
        RegistryFixture::TearDown();
    }

    // Builds frame, optional status bar, child and view, then sends the print preview command and
    // picks up the resulting view. It returns void because the ASSERT macros need that.
    void Open(bool withStatusBar) {
        m_frame = new CRXKMMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 800, 600)));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        if (withStatusBar) {
            // ID 0 is the separator, which gives one pane at index 0, the pane the page text test
            // reads.
            static const UINT indicators[] = {0};
            ASSERT_TRUE(m_statusBar.Create(m_frame));
            ASSERT_TRUE(m_statusBar.SetIndicators(indicators, 1));
        }
        m_child = new MessageChild;
        ASSERT_TRUE(m_child->Create(nullptr, L"Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 400, 300), m_frame));
        auto* view = new CDemoPrintView;
        ASSERT_TRUE(view->Create(nullptr, L"", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 100, 100), m_child,
                                 AFX_IDW_PANE_FIRST));
        // The preview command is sent to the child, so the view must be active before it goes out.
        m_child->SetActiveView(view);
        m_child->MDIMaximize();
        m_frame->RecalcLayout();
        m_harness.Pump();
        m_child->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        m_harness.Pump();
        // The preview replaces the demo view as the child's active view, so this cast both fetches
        // it and proves that preview mode began.
        m_preview = dynamic_cast<CRXKMPrintPreviewView*>(m_child->GetActiveView());
        ASSERT_NE(m_preview, nullptr);
        Idle();
    }
    // Stands in for the application's idle pass, which refreshes command states. The pages
    // button's image is read only after this has run.
    void Idle() {
        m_frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        m_harness.Pump();
    }
    CRXKMToolbarButton* PagesButton() {
        return m_preview->GetToolBar().GetButton(m_preview->GetPagesButtonIndex());
    }
    // Converted to the child's client coordinates, so that (0, 0) is the window's top left corner
    // and widths compare directly with ChildClient().
    CRect ToolBarRect() {
        CRect rect;
        m_preview->GetToolBar().GetWindowRect(&rect);
        m_child->ScreenToClient(&rect);
        return rect;
    }
    CRect ChildClient() {
        CRect rect;
        m_child->GetClientRect(&rect);
        return rect;
    }

    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    CRXKMStatusBar m_statusBar;
    MessageChild* m_child = nullptr;
    CRXKMPrintPreviewView* m_preview = nullptr;
};

TEST_F(PrintPreviewToolbarTest, TheToolbarTakesThePreviewBarsPlaceWithPrintAndCloseLabelled) {
    Open(true);
    CRXKMPrintPreviewToolBar& bar = m_preview->GetToolBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    // The toolbar sits inside the framework's preview bar, while its owner is the view.
    EXPECT_EQ(bar.GetParent()->GetDlgCtrlID(), AFX_IDW_PREVIEW_BAR);
    EXPECT_EQ(bar.GetOwner(), m_preview);
    EXPECT_TRUE(bar.IsLocked());
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        ids.push_back(bar.GetButton(i)->m_nID);
    }
    EXPECT_EQ(ids,
              (std::vector<UINT>{AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NEXT,
                                 AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN,
                                 AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE}));
    for (UINT id : {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_CLOSE}) {
        const CRXKMToolbarButton* button = bar.GetButton(bar.CommandToIndex(id));
        EXPECT_TRUE(button->m_bText && button->m_bImage) << id;
    }
    EXPECT_EQ(bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_PRINT))->m_strText, L"Print");
    EXPECT_EQ(bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_CLOSE))->m_strText, L"Close");
    EXPECT_FALSE(bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_NEXT))->m_bText);

    // Across the whole window, the pages below it.
    const CRect toolbar = ToolBarRect();
    EXPECT_EQ(toolbar.left, 0);
    EXPECT_EQ(toolbar.top, 0);
    EXPECT_EQ(toolbar.Width(), ChildClient().Width());
    CRect view;
    m_preview->GetWindowRect(&view);
    m_child->ScreenToClient(&view);
    EXPECT_GE(view.top, toolbar.bottom);
#ifdef PELLMARK_PICTURE_DIR
    EXPECT_TRUE(m_harness.WriteWindowPng(m_frame->GetSafeHwnd(),
                                         PELLMARK_PICTURE_DIR "/toolkit-preview.png"));
#endif
}

TEST_F(PrintPreviewToolbarTest, ThePagesButtonShowsTheImageOfTheModeItSwitchesTo) {
    Open(true);
    // The 2, 1, 2 sequence below holds only when starting from one page, so the test stops here
    // otherwise.
    ASSERT_EQ(m_preview->m_nPages, 1u);
    // One page shown: the button offers two, with the image that came from button 16959.
    const int offersTwo = PagesButton()->GetImage();
    std::vector<int> images;
    for (UINT pages : {2u, 1u, 2u}) {
        m_preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
        Idle();
        ASSERT_EQ(m_preview->m_nPages, pages);
        images.push_back(PagesButton()->GetImage());
    }
    // The comparison below checks images[0] against itself, so without this line a button whose
    // image never changed would pass.
    EXPECT_NE(images[0], offersTwo);
    EXPECT_EQ(images, (std::vector<int>{images[0], offersTwo, images[0]}));
    EXPECT_EQ(m_preview->GetToolBar().GetButtonCount(), 7) << "16959 is gone from the bar";
}

TEST_F(PrintPreviewToolbarTest, ThePageTextGoesToTheStretchPaneOrTheMessageLine) {
    // The second round opens a new frame in the same test. The status bar round comes first, so
    // m_statusBar is created only once.
    for (const bool withStatusBar : {true, false}) {
        SCOPED_TRACE(withStatusBar ? "toolkit status bar" : "message line");
        Open(withStatusBar);
        const auto shown = [&]() -> std::wstring {
            return withStatusBar ? std::wstring(m_statusBar.GetPaneText(0).GetString())
                                 : (m_child->messages.empty() ? L"" : m_child->messages.back());
        };
        // The preview opens with as many pages as the last one closed with.
        if (m_preview->m_nPages != 1) {
            m_preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
            m_harness.Pump();
        }
        EXPECT_EQ(shown(), L"Page 1");
        m_preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
        m_harness.Pump();
        EXPECT_EQ(shown(), L"Pages 1-2");
        // Next moves on by one page even with two showing, so 1-2 becomes 2-3 and not 3-4.
        m_preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        m_harness.Pump();
        EXPECT_EQ(shown(), L"Pages 2-3");

        m_preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_harness.Pump();
        EXPECT_EQ(dynamic_cast<CRXKMPrintPreviewView*>(m_child->GetActiveView()), nullptr);
        if (withStatusBar) {
            EXPECT_EQ(shown(), L"Ready") << "the page text gives way to the idle message";
        }
        m_frame->DestroyWindow();
        // Cleared so that TearDown skips a frame that is already destroyed.
        m_frame = nullptr;
    }
}

TEST_F(PrintPreviewToolbarTest, AfterAResizeTheToolbarStillSpansTheWindow) {
    Open(true);
    // From the initial 800 by 600 the frame first grows and then shrinks, so a toolbar that could
    // only widen would fail the second step.
    for (const CSize size : {CSize(1000, 700), CSize(640, 480)}) {
        // SWP_NOMOVE makes the two zero coordinates ignored; only the size changes.
        m_frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        m_harness.Pump();
        EXPECT_EQ(ToolBarRect().Width(), ChildClient().Width()) << size.cx;
        EXPECT_EQ(ToolBarRect().TopLeft(), CPoint(0, 0));
    }
}

} // namespace
