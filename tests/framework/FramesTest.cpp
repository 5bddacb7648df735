// The framework's windows around the views: the main frame, the document frames, the status
// bar and the toolbar manager, on the headless desktop with an application object running.
#include "framework/BaseApplication.h"
#include "framework/VNBaseFrame.h"
#include "framework/VNDocument.h"
#include "framework/VNMainFrame.h"
#include "framework/VNStatusBar.h"
#include "framework/VNToolBarManager.h"
#include "framework/WinView.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/PrintPreviewView.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/PreviewView.h"
#include "platform/afx/ScrollBar.h"
#include "platform/base/Registry.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// An application whose main frame is the framework's and whose status bar has a text pane and
// the three keyboard indicators.
// The main frame with the fixture's toolbar context menu when asked for one.
class ContextMenuFrame : public CVNMainFrame {
public:
    // The frame is created inside InitInstance, out of a test's reach, so the menu id is static
    // and can be changed afterwards. Zero means no context menu. The value outlives a test, so
    // whoever sets it must put it back to zero.
    static UINT contextMenuId;
    UINT GetToolBarContextMenuId() override { return contextMenuId; }
};
UINT ContextMenuFrame::contextMenuId = 0;

// Settings and document templates are stubbed with empty bodies, so starting and ending this
// application does nothing for them. The other overrides either supply what the main window needs
// or record the calls that the tests check.
class FrameApp : public CVNBaseApplication {
public:
    std::vector<UINT> resetToolBars;
    // One entry for each status bar pane, in order. Id 0 at index 0 is the text pane; the others
    // are the key indicators whose panes the tests address as 1, 2 and 3.
    std::vector<UINT> indicators = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_OVR};

    void WriteSettings() override {}
    void LoadSettings() override {}
    // The preview callbacks append here in the order they arrive, so a test can compare the whole
    // sequence and not just whether each one was called.
    std::vector<std::string> previewLog;

    void OnResetToolBar(UINT id) override { resetToolBars.push_back(id); }
    void OnPrintPreviewMode(CFrameWnd*, bool ending) override {
        previewLog.push_back(ending ? "mode end" : "mode start");
    }
    void OnAfterPrintPreview() override { previewLog.push_back("after"); }
    void RegisterDocTemplates() override {}
    // The frame is allocated with new and not deleted here, since a frame window deletes itself
    // when its window is destroyed. Tests reach it through m_pMainWnd.
    CFrameWnd* CreateMainFrame() override {
        auto* frame = new ContextMenuFrame;
        // A frame that cannot be made has deleted itself.
        if (!frame->Create(nullptr, L"Plan", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)))
            return nullptr;
        return frame;
    }
    // Returning false past the last entry ends the list, so the size of indicators fixes the
    // number of panes at four. Pane 0 stretches over the remaining width and the indicators keep
    // 60.
    bool GetIndicatorInfo(int index, UINT& id, UINT& style, int& width) override {
        if (index >= static_cast<int>(indicators.size()))
            return false;
        id = indicators[static_cast<std::size_t>(index)];
        style = index == 0 ? SBPS_STRETCH : 0;
        width = 60;
        return true;
    }
};

class FramesTest : public AfxTest {
protected:
    // InitInstance creates the main frame, so the frame pointer can be fetched only afterwards.
    // The pending messages are handled here so that tests start from a settled layout.
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CVNMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        RunPending();
    }
    void TearDown() override {
        // A test may already have closed the frame, in which case the pointer must not be used to
        // destroy it again. The window goes before ExitInstance runs.
        if (::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        app.ExitInstance();
    }

    // A document frame in the main frame with a view of the given class as its active view;
    // null when either window cannot be made.
    template <class View> View* OpenDocumentWindow() {
        // Both objects are allocated with new and never deleted by the tests, because frames and
        // views delete themselves along with their windows.
        auto* child = new CVNBaseFrame;
        if (!child->Create(nullptr, L"Doc", 0, CRect(0, 0, 300, 200), frame))
            return nullptr;
        auto* view = new View;
        // AFX_IDW_PANE_FIRST is the id a frame looks for when it gives the area left over by its
        // bars to a child window.
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), child,
                          AFX_IDW_PANE_FIRST, nullptr))
            return nullptr;
        // Closing, scrolling and print preview are all tested through the active view, so the view
        // has to be made active and not just created.
        child->SetActiveView(view);
        return view;
    }

    FrameApp app;
    // Not owned: this is the application's main window, valid from SetUp until the window is
    // destroyed.
    CVNMainFrame* frame = nullptr;
};

TEST_F(FramesTest, TheMainFrameOpensMaximisedWithItsStatusBar) {
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(frame->GetStyle() & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    CVNStatusBar* bar = app.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, CVNStatusBar::GetInstance());
    EXPECT_EQ(bar->GetParent(), frame);
    EXPECT_EQ(bar->GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_TRUE(app.IsStatusBarVisible());
    // The frame's menu bar, handed to the toolbar manager.
    EXPECT_EQ(app.GetToolBarManager()->GetCount(), 1);
    auto* menuBar = dynamic_cast<CRXKMMenuBar*>(app.GetToolBarManager()->GetToolBar(0));
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->GetDlgCtrlID(), 0xE806);
    EXPECT_EQ(frame->GetFrameImpl().GetMenuBar(), menuBar);
    EXPECT_NE(menuBar->GetBarStyle() & CBRS_SIZE_DYNAMIC, 0U);
}

// The message carries the point in its lParam, x in the low word and y in the high word, and the
// popup's top left corner must land exactly on it.
TEST_F(FramesTest, TheToolbarsContextMenuShowsItsFirstSubmenuAtThePoint) {
    // The sound switch is static, like the menu id, so both are restored at the end for the tests
    // that follow.
    CRXKMMenuSound::m_bEnableSounds = FALSE;
    frame->SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()),
                       MAKELPARAM(100, 80));
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr) << "no menu id, no menu";
    ContextMenuFrame::contextMenuId = 4500;
    frame->SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()),
                       MAKELPARAM(100, 80));
    CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 2);
    EXPECT_EQ(popup->GetMenuItem(1)->m_nID, 59393U);
    CRect rect;
    popup->GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(100, 80));
    // The popup is destroyed here and its messages handled before the test ends, so that no active
    // menu is left for the next one.
    popup->DestroyWindow();
    RunPending();
    ContextMenuFrame::contextMenuId = 0;
    CRXKMMenuSound::m_bEnableSounds = TRUE;
}

// The first argument goes to pane 0 and entry i of the list to pane i + 1. Two entries therefore
// fill panes 1 and 2, and pane 3 still shows its indicator text.
TEST_F(FramesTest, StatusTextsFillThePanesTheyReach) {
    CVNStatusBar* bar = app.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    app.SetStatusTexts(L"Ready", {L"a", L"b"});
    EXPECT_EQ(bar->GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(bar->GetPaneText(1), CString(L"a"));
    EXPECT_EQ(bar->GetPaneText(2), CString(L"b"));
    EXPECT_EQ(bar->GetPaneText(3), CString(L"OVR"));
    // No first text keeps pane 0; texts beyond the last pane are not used.
    app.SetStatusTexts(nullptr, {L"1", L"2", L"3", L"4", L"5"});
    EXPECT_EQ(bar->GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(bar->GetPaneText(3), CString(L"3"));
}

TEST_F(FramesTest, TheStatusBarIsShownAndHiddenOnTheMainFrame) {
    app.ToggleStatusBar();
    RunPending();
    EXPECT_FALSE(app.IsStatusBarVisible());
    app.ToggleStatusBar();
    RunPending();
    EXPECT_TRUE(app.IsStatusBarVisible());
}

// The darkest channel of what was drawn into a white 120 x 20 picture.
struct DrawnText {
    // 255 is the white background, so this value means that nothing was drawn.
    int darkest = 255;
    // Leftmost column holding a pixel darker than 200, or -1 if there is none.
    int firstInkColumn = -1;
};

// Calls the bar's owner-draw routine directly on a bitmap in memory, then scans the pixels. This
// makes colour and indent measurable without reading the screen.
DrawnText DrawPaneText(CVNStatusBar& bar, int pane, const wchar_t* text) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The bitmap is made compatible with the screen, not with the memory DC: a new memory DC holds
    // a monochrome bitmap, and one compatible with it would lose the grey that the tests look for.
    CDC* screen = CDC::FromHandle(::GetDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(screen, 120, 20);
    ::ReleaseDC(nullptr, screen->GetSafeHdc());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 120, 20, RGB(255, 255, 255));
    DRAWITEMSTRUCT item{};
    item.itemID = static_cast<UINT>(pane);
    item.hDC = memory.GetSafeHdc();
    item.rcItem = RECT{0, 0, 120, 20};
    // An owner-drawn pane receives its text through itemData as a bare pointer. DrawPane is called
    // directly, so the text has to live only until that call returns.
    item.itemData = reinterpret_cast<ULONG_PTR>(text);
    bar.DrawPane(&item);
    DrawnText drawn;
    // Columns form the outer loop, so the first dark pixel found lies in the leftmost inked
    // column.
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 20; ++y) {
            const COLORREF pixel = memory.GetPixel(x, y);
            // Taking the smallest channel lets coloured text count as ink too; pure red, for
            // example, gives 0 and not 255.
            const int value = std::min({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            drawn.darkest = std::min(drawn.darkest, value);
            if (value < 200 && drawn.firstInkColumn < 0)
                drawn.firstInkColumn = x;
        }
    }
    // A bitmap cannot be deleted while it is selected into a DC, and this one is destroyed before
    // the DC because it was declared later. The old bitmap therefore has to be put back first.
    memory.SelectObject(old);
    return drawn;
}

TEST_F(FramesTest, IndicatorsAreGreyWhileTheirKeyIsOff) {
    CVNStatusBar* bar = app.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    const int grey = GetRValue(::GetSysColor(COLOR_GRAYTEXT));
    struct Case {
        int pane;
        bool capsOn;
        bool greyExpected;
    };
    // Pane 0 is dark whatever the keys do, pane 1 follows Caps Lock, and panes 2 and 3 stay grey
    // because their own keys are off, even when Caps Lock is on in the last case.
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{1, true, false},
                         Case{2, false, true}, Case{3, true, true}}) {
        // The low bit of GetKeyState is the toggle state. The key is pressed only when that
        // differs from what the case wants, and the messages are then handled because GetKeyState
        // changes as key messages are taken from the queue.
        if (((GetKeyState(VK_CAPITAL) & 1) != 0) != c.capsOn) {
            harness.Key(VK_CAPITAL);
            RunPending();
        }
        const DrawnText drawn = DrawPaneText(*bar, c.pane, L"CAP");
        // The two limits lie well apart: with a system grey of 128, grey text must stay at 120 or
        // above and normal text must go below 64.
        if (c.greyExpected)
            EXPECT_GE(drawn.darkest, grey - 8) << "pane " << c.pane;
        else
            EXPECT_LT(drawn.darkest, grey / 2) << "pane " << c.pane;
    }
    // A text is drawn after one blank, whether it brings its own or not.
    EXPECT_EQ(DrawPaneText(*bar, 0, L"Ready").firstInkColumn,
              DrawPaneText(*bar, 0, L" Ready").firstInkColumn);
    // The equality above would also hold if neither text were drawn, with -1 on both sides; this
    // check rules that out and shows that a gap is left at the edge.
    EXPECT_GT(DrawPaneText(*bar, 0, L"Ready").firstInkColumn, 0);
}

TEST_F(FramesTest, ADoubleClickOnAnIndicatorSwitchesItsKey) {
    CVNStatusBar* bar = app.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // GetItemRect answers in the bar's client coordinates, while the simulated mouse is given a
    // screen point.
    const auto paneCentre = [&](int pane) {
        CRect rect;
        bar->GetItemRect(pane, rect);
        bar->ClientToScreen(rect);
        return rect.CenterPoint();
    };
    struct Case {
        int pane;
        UINT key; // 0: no key switches
    };
    for (const Case c :
         {Case{1, VK_CAPITAL}, Case{2, VK_NUMLOCK}, Case{3, VK_INSERT}, Case{0, 0}}) {
        // The states are read again in every round, because the rounds before have left their keys
        // switched.
        const bool capsBefore = (GetKeyState(VK_CAPITAL) & 1) != 0;
        const bool numBefore = (GetKeyState(VK_NUMLOCK) & 1) != 0;
        const bool insertBefore = (GetKeyState(VK_INSERT) & 1) != 0;
        harness.DoubleClick(paneCentre(c.pane));
        RunPending();
        // The inequality works as an exclusive or: the state must flip if this key belongs to the
        // clicked pane and stay otherwise. With Caps Lock on, clicking its pane expects true !=
        // true, which is off; clicking another pane expects true != false, still on.
        EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, capsBefore != (c.key == VK_CAPITAL))
            << c.pane;
        EXPECT_EQ((GetKeyState(VK_NUMLOCK) & 1) != 0, numBefore != (c.key == VK_NUMLOCK)) << c.pane;
        EXPECT_EQ((GetKeyState(VK_INSERT) & 1) != 0, insertBefore != (c.key == VK_INSERT))
            << c.pane;
    }
}

// A preview that only notes the command that would close it.
class NotingPreview : public CPreviewView {
public:
    int closeCommands = 0;

protected:
    // The close command is counted and not passed on, so the preview stays open and the same
    // window can be used for the rest of the test.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == AFX_ID_PREVIEW_CLOSE) {
            ++closeCommands;
            return 0;
        }
        return CPreviewView::WindowProc(message, wParam, lParam);
    }
};

TEST_F(FramesTest, ClosingDuringPreviewClosesThePreviewAndDuringCustomisingNothing) {
    auto* preview = OpenDocumentWindow<NotingPreview>();
    ASSERT_NE(preview, nullptr);
    CFrameWnd* child = preview->GetParentFrame();
    RunPending();

    // The main frame is asked to close but must hand the request to the active preview as its
    // close command, and stay open itself.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(preview->closeCommands, 1);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));

    // With no active view, the preview can no longer be what stops the close, so the next attempt
    // tests customise mode alone.
    child->SetActiveView(nullptr);
    CRXKMToolBar::SetCustomizeMode(TRUE);
    frame->SendMessage(WM_CLOSE);
    // The mode is static and applies to all toolbars, so it is switched off before anything is
    // checked.
    CRXKMToolBar::SetCustomizeMode(FALSE);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(preview->closeCommands, 1);

    EXPECT_EQ(frame->SendMessage(WM_HELP), TRUE);
    // The bar's id travels in wParam and must reach the application's OnResetToolBar unchanged.
    frame->SendMessage(RXKTOOLBAR_RESETTOOLBAR, 0xEA32);
    EXPECT_EQ(app.resetToolBars, std::vector<UINT>{0xEA32});
}

// A document frame whose active document is given.
class TitledFrame : public CVNBaseFrame {
public:
    CDocument* document = nullptr;
    void SetWindowNumber(int number) { m_nWindow = number; }
    // Lets a test supply the document directly, without attaching it to a view.
    CDocument* GetActiveDocument() override { return document; }
};

TEST_F(FramesTest, DocumentFramesOpenMaximisedWithScrollerBarsAndTheDocumentsTitle) {
    auto* child = new TitledFrame;
    // The frame is asked for at 300 by 200, so being maximised afterwards is the frame's own
    // doing.
    ASSERT_TRUE(child->Create(nullptr, L"Doc", 0, CRect(0, 0, 300, 200), frame));
    RunPending();
    EXPECT_TRUE(child->IsZoomed());
    ASSERT_NE(child->GetHorzScrollBar(), nullptr);
    ASSERT_NE(child->GetVertScrollBar(), nullptr);
    EXPECT_TRUE(child->GetHorzScrollBar()->GetSafeHwnd() != nullptr);

    CVNDocument document;
    document.SetPathName(L"/plans/Plan.pmk", FALSE);
    child->document = &document;
    struct Case {
        int number;
        const wchar_t* title;
    };
    // The window number is appended only when it is above zero: -1 and 0 give "Plan", 2 gives
    // "Plan:2". The title comes from the path without folder and extension.
    for (const Case c : {Case{-1, L"Plan"}, Case{0, L"Plan"}, Case{2, L"Plan:2"}}) {
        child->SetWindowNumber(c.number);
        child->OnUpdateFrameTitle(TRUE);
        CString text;
        child->GetWindowText(text);
        EXPECT_EQ(text, CString(c.title)) << c.number;
    }
    // The document is a local that ends with the test body, while the frame lives until TearDown,
    // so the pointer is cleared here. The number 2 from the last case remains and makes up the
    // whole title.
    child->document = nullptr;
    child->UpdateTitle();
    CString text;
    child->GetWindowText(text);
    EXPECT_EQ(text, CString(L":2"));
}

// Scrolling on a document frame's scroller bar reaches its view.
class NotingView : public CVNWinView {
public:
    std::vector<UINT> scrolls;

protected:
    // Scroll messages are noted in order of arrival and end here, so the view's own scrolling
    // plays no part in the result.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            scrolls.push_back(message);
            return 0;
        }
        return CVNWinView::WindowProc(message, wParam, lParam);
    }
};

TEST_F(FramesTest, TheScrollerBarsScrollTheActiveView) {
    auto* view = OpenDocumentWindow<NotingView>();
    ASSERT_NE(view, nullptr);
    auto* child = static_cast<CVNBaseFrame*>(view->GetParentFrame());
    // The messages are sent to the frame with the bar's handle in lParam, as a scroll bar control
    // notifies its parent. The frame has to pass them on to its active view.
    child->SendMessage(WM_VSCROLL, SB_LINEDOWN,
                       reinterpret_cast<LPARAM>(child->GetVertScrollBar()->GetSafeHwnd()));
    child->SendMessage(WM_HSCROLL, SB_LINERIGHT,
                       reinterpret_cast<LPARAM>(child->GetHorzScrollBar()->GetSafeHwnd()));
    EXPECT_EQ(view->scrolls, (std::vector<UINT>{WM_VSCROLL, WM_HSCROLL}));
}

class ToolBarManagerTest : public FramesTest {
protected:
    // Key under HKEY_CURRENT_USER where the toolbar manager keeps its layout version; the tests
    // both write and read the value there directly.
    static constexpr const wchar_t* kBaseKey = L"Software\\Varnholt\\Pellmark\\Settings";

    // The version has its major part in the high word and its minor part in the low word, so
    // 0x20000 is major 2, minor 0. The stored values in the tests are judged against it.
    void SetUp() override {
        FramesTest::SetUp();
        SetToolBarsSettingsVersion(0x20000);
    }
    // The bars are children of the main frame but owned by this fixture, so their windows and then
    // the objects go before the base class destroys the frame. The version is set back to 0
    // because it outlives the test.
    void TearDown() override {
        for (const auto& bar : bars) {
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        bars.clear();
        SetToolBarsSettingsVersion(0);
        FramesTest::TearDown();
    }
    // Docking has to be enabled on the bar before the frame is asked to dock it. The manager gets
    // a plain pointer, and ownership stays with the bars vector.
    CRXKMToolBar* AddBar(UINT id) {
        bars.push_back(std::make_unique<CRXKMToolBar>());
        CRXKMToolBar* bar = bars.back().get();
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, id));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar);
        app.GetToolBarManager()->AppendBar(bar);
        return bar;
    }
    // Writes raw bytes under any registry type, so that tests can store values which are not a
    // valid version. The size is in bytes.
    static void StoreValue(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kBaseKey, &key), ERROR_SUCCESS);
        RegSetValueExW(key, CVNToolBarManager::kVersionValue, 0, type,
                       static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    // Held by pointer so that the addresses returned by AddBar stay valid when the vector grows.
    std::vector<std::unique_ptr<CRXKMToolBar>> bars;
};

TEST_F(ToolBarManagerTest, TheStoredLayoutVersionIsCurrentWhenItsMajorPartIsTheProgramsOwn) {
    CVNToolBarManager& manager = *app.GetToolBarManager();
    struct Case {
        DWORD stored;
        bool major;
        bool minor;
    };
    // Each half is judged by itself: 0x20005 matches in the major part only, 0x10000 in the minor
    // part only, and 0x30001 in neither.
    for (const Case c : {Case{0x20000, true, true}, Case{0x20005, true, false},
                         Case{0x10000, false, true}, Case{0x30001, false, false}}) {
        StoreValue(REG_DWORD, &c.stored, sizeof(c.stored));
        // The results start out as the opposite of what is expected, so a call that left them
        // untouched would fail.
        bool major = !c.major;
        bool minor = !c.minor;
        manager.CheckVersion(major, &minor);
        EXPECT_EQ(major, c.major) << std::hex << c.stored;
        EXPECT_EQ(minor, c.minor) << std::hex << c.stored;
        bool current = !c.major;
        // The application looks at the major part alone, so 0x20005 still counts as current.
        app.IsToolBarLayoutCurrent(current);
        EXPECT_EQ(current, c.major) << std::hex << c.stored;
    }
    // A text, a short number or no value at all is no version.
    const wchar_t text[] = L"131072";
    // 131072 is 0x20000 in decimal, the right number stored as text, so it is the type that gets
    // it refused.
    StoreValue(REG_SZ, text, sizeof(text));
    bool major = true;
    manager.CheckVersion(major, nullptr);
    EXPECT_FALSE(major);
    const WORD shortValue = 2;
    StoreValue(REG_BINARY, &shortValue, sizeof(shortValue));
    manager.CheckVersion(major, nullptr);
    EXPECT_FALSE(major);

    manager.StoreVersion();
    bool minor = false;
    manager.CheckVersion(major, &minor);
    EXPECT_TRUE(major && minor);
    // The value is read back without the manager, which shows the stored form itself and not just
    // that writing and checking agree.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBaseKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_EQ(RegQueryValueExW(key, CVNToolBarManager::kVersionValue, nullptr, &type,
                               reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 0x20000u);
}

TEST_F(ToolBarManagerTest, PreviewHidesTheVisibleBarsAndShowsOnlyThoseAgain) {
    // The main frame's own menu bar comes first.
    CRXKMToolBar* menuBar = app.GetToolBarManager()->GetToolBar(0);
    ASSERT_NE(menuBar, nullptr);
    CRXKMToolBar* first = AddBar(0xEA31);
    CRXKMToolBar* hidden = AddBar(0xEA32);
    // Hidden before the preview starts, so this bar must not come back when the others do.
    frame->ShowControlBar(hidden, FALSE, FALSE, FALSE);
    RunPending();

    app.ShowToolBars(frame, false);
    RunPending();
    for (CRXKMToolBar* bar : {first, hidden, menuBar})
        EXPECT_FALSE(bar->IsBarVisible()) << bar->GetDlgCtrlID();
    app.ShowToolBars(frame, true);
    RunPending();
    EXPECT_TRUE(first->IsBarVisible());
    EXPECT_FALSE(hidden->IsBarVisible());
    EXPECT_TRUE(menuBar->IsBarVisible());

    // Remembered visibility applies only while the bars are the ones remembered.
    CVNToolBarManager& manager = *app.GetToolBarManager();
    // Hiding remembers the menu bar and the first bar as visible. Adding another bar then changes
    // the set, so the restore is skipped and the menu bar stays hidden.
    manager.HideAllToolBars();
    manager.ShowToolBar(first, frame, true);
    AddBar(0xEA33);
    app.RestoreToolBarsVisibility();
    EXPECT_TRUE(first->IsBarVisible());
    EXPECT_FALSE(menuBar->IsBarVisible());

    EXPECT_EQ(manager.FindToolBar(0xEA32), hidden);
    EXPECT_EQ(manager.FindToolBar(0xEA39), nullptr);
    EXPECT_EQ(manager.GetToolBar(0), menuBar);
    EXPECT_EQ(manager.GetToolBar(manager.GetCount()), nullptr);
    EXPECT_EQ(manager.GetToolBar(-1), nullptr);

    manager.ToggleToolBar(0xEA31);
    EXPECT_FALSE(first->IsBarVisible());
    manager.ToggleToolBar(0xEA31);
    EXPECT_TRUE(first->IsBarVisible());
}

TEST_F(ToolBarManagerTest, TheDescribedToolbarsAreMadeLoadedNamedAndDockedInOrder) {
    CVNToolBarManager& manager = *app.GetToolBarManager();
    // The arguments used here begin with the resource, the bar's id and the string for its name.
    // Nothing is created until CreateToolBars is called.
    manager.AddToolBarInfo(128, 0xEA31, 1, 1, 0);
    // A name string that is missing leaves the bar unnamed; a resource that is missing leaves
    // it empty, but it is made and docked all the same.
    manager.AddToolBarInfo(174, 0xEA32, 7777, 1, 0);
    manager.AddToolBarInfo(9999, 0xEA33, 1, 1, 0);
    // Bars that exist already, such as the menu bar, keep their places; the new ones follow from
    // this index in the order they were described.
    const int before = manager.GetCount();
    EXPECT_TRUE(manager.CreateToolBars(frame));
    RunPending();

    ASSERT_EQ(manager.GetCount(), before + 3);
    struct Expected {
        UINT id;
        const wchar_t* name;
        int buttons;
    };
    // Resource 128: 11 commands and 3 separators; 174: 5 commands and a separator; every bar
    // ends in its chevron.
    const Expected expected[] = {
        {0xEA31, L"Main Toolbar", 15}, {0xEA32, L"", 7}, {0xEA33, L"Main Toolbar", 1}};
    for (int index = 0; index < 3; ++index) {
        const Expected& e = expected[index];
        CRXKMToolBar* bar = manager.GetToolBar(before + index);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(manager.FindToolBar(e.id), bar);
        EXPECT_EQ(bar->GetParentFrame(), frame) << std::hex << e.id;
        const DWORD barStyle = CBRS_GRIPPER | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
        EXPECT_EQ(bar->GetBarStyle() & barStyle, barStyle) << std::hex << e.id;
        CString name;
        bar->GetWindowText(name);
        EXPECT_EQ(name, CString(e.name)) << std::hex << e.id;
        // The counts are 11 + 3 + 1 = 15 and 5 + 1 + 1 = 7; the bar without a resource has the
        // chevron alone.
        EXPECT_EQ(bar->GetButtonCount(), e.buttons) << std::hex << e.id;
        EXPECT_EQ(bar->GetButton(e.buttons - 1), bar->GetCustomizeButton()) << std::hex << e.id;
        EXPECT_TRUE(bar->IsDocked()) << std::hex << e.id;
        EXPECT_TRUE(bar->IsBarVisible()) << std::hex << e.id;
    }
    // This empties the whole list, including the menu bar that was there before.
    manager.DeleteToolBars();
    EXPECT_EQ(manager.GetCount(), 0);
}

// The buttons a narrow frame leaves no room for go behind the toolbar's chevron, in order, and
// come back out when the frame widens; the chevron shows only while it holds some.
TEST_F(ToolBarManagerTest, ButtonsANarrowFrameHasNoRoomForGoBehindTheChevron) {
    CVNToolBarManager& manager = *app.GetToolBarManager();
    manager.AddToolBarInfo(128, 0xEA31, 1, 1, 0);
    ASSERT_TRUE(manager.CreateToolBars(frame));
    RunPending();
    CRXKMToolBar* bar = manager.FindToolBar(0xEA31);
    ASSERT_NE(bar, nullptr);
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    ASSERT_NE(chevron, nullptr);
    // The frame opens maximised, so it is restored first to take the widths set below.
    frame->ShowWindow(SW_RESTORE);
    frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    RunPending();
    EXPECT_TRUE(chevron->IsHidden());

    frame->SetWindowPos(nullptr, 0, 0, 150, 600, SWP_NOZORDER);
    RunPending();
    CRect client;
    bar->GetClientRect(client);
    EXPECT_FALSE(chevron->IsHidden());
    // The intersection equals the chevron's own rectangle only if the chevron lies entirely inside
    // the bar's visible area.
    EXPECT_EQ(chevron->GetRect() & client, chevron->GetRect());
    const std::vector<CRXKMToolbarButton*>& behind = chevron->GetInvisibleButtons();
    ASSERT_FALSE(behind.empty());
    // Starts past the last index, so shown buttons pass the order check until the first hidden one
    // is met.
    int firstBehind = bar->GetButtonCount();
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
        CRXKMToolbarButton* button = bar->GetButton(i);
        if (button == chevron || (button->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        const bool hidden = std::find(behind.begin(), behind.end(), button) != behind.end();
        EXPECT_EQ(button->IsHidden() != FALSE, hidden) << i;
        if (hidden) {
            firstBehind = std::min(firstBehind, i);
        } else {
            // The index rises through the loop, so a shown button following a hidden one fails:
            // with firstBehind at 4, a button shown at 5 breaks 5 < 4.
            EXPECT_LT(i, firstBehind) << "shown after one behind the chevron";
            EXPECT_LE(button->GetRect().right, chevron->GetRect().left) << i;
        }
    }

    frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    RunPending();
    EXPECT_TRUE(chevron->IsHidden());
    EXPECT_TRUE(chevron->GetInvisibleButtons().empty());
}

TEST_F(ToolBarManagerTest, PrintPreviewHidesTheBarsUntilItCloses) {
    CRXKMToolBar* bar = AddBar(0xEA31);
    auto* view = OpenDocumentWindow<CVNWinView>();
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    CVNDocument document;
    // The document is a local, so it must not delete itself when its last view is removed.
    document.m_bAutoDelete = FALSE;
    document.AddView(view);
    RunPending();

    child->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    // While the preview is open it takes the view's place as the frame's active view, which is how
    // the test finds it.
    auto* preview = dynamic_cast<CVNPrintPreviewView*>(child->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetToolBar().AreTextLabels());
    EXPECT_FALSE(bar->IsBarVisible());
    EXPECT_EQ(app.previewLog, std::vector<std::string>{"mode start"});

    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    RunPending();
    EXPECT_TRUE(bar->IsBarVisible());
    // The mode must end before the "after" call arrives; the log compares the full sequence, so an
    // extra or swapped call fails as well.
    EXPECT_EQ(app.previewLog, (std::vector<std::string>{"mode start", "mode end", "after"}));
    // The view lives until TearDown but the document ends here, so the two are separated first.
    document.RemoveView(view);
}

} // namespace
