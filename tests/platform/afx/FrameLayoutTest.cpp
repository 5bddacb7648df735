// Frames lay out their control bars along their edges and give the rest to the pane; bars
// keep their buttons up to date at idle time through the frame's command routing.

#include "AfxFixture.h"
#include "resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/ControlBar.h"
#include "platform/afx/DockState.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MiniFrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"

#include <string>
#include <vector>

namespace platform::afx::testing {
namespace {

// Builds a frame with three control bars and a pane, disturbs it and checks the placing, command
// states, tooltips and saved state that follow. The fixture creates the windows and lays them out
// once; tests then change visibility, size, border space or activation and measure in the frame's
// client coordinates. StripBar answers the layout's size question with a fixed thickness and
// passes idle updates on to its buttons, whose commands LayoutFrame handles or leaves unhandled.
// Further window classes record the notifications that a frame's activation and enabling send to
// windows it owns.
class StripBar : public CControlBar {
public:
    explicit StripBar(int thickness) : m_thickness(thickness) {}

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
        // A stretched bar asks for 32767 along its edge and relies on the layout to cut that down:
        // a top bar of thickness 24 asks for 32767 by 24 and ends up as wide as the client area.
        return bHorz ? CSize(bStretch ? 32767 : 120, m_thickness)
                     : CSize(m_thickness, bStretch ? 32767 : 120);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
        // Without this call the bar's child buttons would keep their old state at idle time,
        // because the bar has no command items of its own to update.
        UpdateDialogControls(pTarget, bDisableIfNoHndler);
    }

private:
    int m_thickness;
};

class LayoutFrame : public CFrameWnd {
public:
    // Source of the check mark that OnUpdateToggle reports; a change reaches the button at the
    // next idle pass.
    BOOL m_toggle = TRUE;
    // The tips the frame gave.
    std::vector<std::wstring> tips;

protected:
    // Does nothing when run. Its entry in the message map is what makes the command count as
    // handled, so that its button is enabled.
    void OnFrameAction() {}
    void OnUpdateToggle(CCmdUI* ui) { ui->SetCheck(m_toggle); }
    // Lets the base class fill in the text first, then copies it, empty text included, so a test
    // can tell an empty tip from a request that never came. The base result is returned so that
    // routing is unaffected.
    BOOL OnTip(UINT nID, NMHDR* header, LRESULT* result) {
        const BOOL handled = OnToolTipText(nID, header, result);
        tips.emplace_back(reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText);
        return handled;
    }

    DECLARE_MESSAGE_MAP()
};

// The notify range 0 to 0xFFFF covers any 16-bit control id, so tip requests need no entry per
// button.
BEGIN_MESSAGE_MAP(LayoutFrame, CFrameWnd)
ON_COMMAND(ID_FRAME_ACTION, &LayoutFrame::OnFrameAction)
ON_UPDATE_COMMAND_UI(ID_TOGGLE, &LayoutFrame::OnUpdateToggle)
ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &LayoutFrame::OnTip)
END_MESSAGE_MAP()

// Records what an update handler decided.
class RecordingCmdUI : public CCmdUI {
public:
    // Stays -1 until a handler calls SetCheck, which keeps "nobody decided" apart from unchecked
    // (0) and checked (1).
    int checked = -1;
    void SetCheck(int nCheck) override { checked = nCheck; }
};

class FrameLayoutTest : public AfxTest {
protected:
    // Members are built in declaration order, so the application object exists before this body
    // creates the first window.
    FrameLayoutTest() : topBar(24), statusBar(20), leftBar(30) {
        frame = new LayoutFrame;
        frame->Create(nullptr, L"Layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400));
        // The id marks this window as the pane, the one that receives whatever space the bars
        // leave.
        pane.Create(L"Static", L"", WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST);
        // Bars start with empty rectangles, since RecalcLayout gives them their places from their
        // edge style and thickness.
        topBar.Create(nullptr, nullptr, WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), frame, 0xE810);
        statusBar.Create(nullptr, nullptr, WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0), frame,
                         AFX_IDW_STATUS_BAR);
        leftBar.Create(nullptr, nullptr, WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 0, 0), frame, 0xE811);
        frame->RecalcLayout();
        // Measured once, for the 500 by 400 window. A test that resizes the frame has to measure
        // again.
        client = harness.ClientRect(frame->m_hWnd);
    }
    // The frame was made with new but is ended through DestroyWindow, not delete.
    ~FrameLayoutTest() override { frame->DestroyWindow(); }

    // Window rectangles come in screen coordinates; converting them to the frame's client area
    // makes them comparable with sizes taken from client.
    CRect PlaceOf(const CWnd& wnd) const {
        CRect rect;
        wnd.GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    }

    CWinApp app{L"Layout"};
    LayoutFrame* frame = nullptr;
    CWnd pane;
    StripBar topBar;
    StripBar statusBar;
    StripBar leftBar;
    CRect client;
};

TEST_F(FrameLayoutTest, BarsTakeTheirEdgesAndThePaneTheRest) {
    const int w = client.Width();
    const int h = client.Height();
    EXPECT_EQ(PlaceOf(topBar), CRect(0, 0, w, 24));
    EXPECT_EQ(PlaceOf(statusBar), CRect(0, h - 20, w, h));
    // The top and status bars span the full width, and the left bar gets the height between them:
    // for a client height of 360 it runs from 24 to 340.
    EXPECT_EQ(PlaceOf(leftBar), CRect(0, 24, 30, h - 20));
    EXPECT_EQ(PlaceOf(pane), CRect(30, 24, w, h - 20));

    CRect rest;
    // A query moves no window; it only reports the space left over, which must match where the
    // pane already is.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest);
    EXPECT_EQ(rest, CRect(30, 24, w, h - 20));

    // Hidden bars take nothing; a new size is laid out again.
    frame->ShowControlBar(&leftBar, FALSE, FALSE);
    // Only the left edge changes, from 30 to 0. The last argument of ShowControlBar asks for no
    // delay, so the pane can be measured at once.
    EXPECT_EQ(PlaceOf(pane), CRect(0, 24, w, h - 20));
    frame->SetWindowPos(nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    // 600 by 500 is the outer size, so the expected pane has to be derived from the new client
    // area.
    const CRect bigger = harness.ClientRect(frame->m_hWnd);
    EXPECT_EQ(PlaceOf(pane), CRect(0, 24, bigger.Width(), bigger.Height() - 20));
}

TEST_F(FrameLayoutTest, BorderSpaceForOtherBarsIsTakenFromThePane) {
    const int w = client.Width();
    const int h = client.Height();
    CRect rect;
    // The space on offer is what the bars leave, so with no border space set it equals the pane's
    // rectangle.
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &rect));
    EXPECT_EQ(rect, CRect(30, 24, w, h - 20));

    struct Request {
        // Four border widths for left, top, right and bottom, not the corners of a rectangle.
        CRect widths;
        BOOL fits;
    };
    // The space left is w - 30 by h - 44, as the top and status bars take 24 + 20. Borders may use
    // up the whole width, so w - 30 on the left fits, but one more on the right does not; nor does
    // h - 44 at the top with 1 at the bottom. A negative width is refused.
    const Request requests[] = {
        {CRect(0, 0, 0, 0), TRUE},       {CRect(10, 5, 10, 5), TRUE},
        {CRect(w - 30, 0, 0, 0), TRUE},  {CRect(w - 30, 0, 1, 0), FALSE},
        {CRect(0, h - 44, 0, 1), FALSE}, {CRect(-1, 0, 0, 0), FALSE},
    };
    for (const Request& request : requests) {
        // The call takes a pointer to a rectangle it may write to, so it gets a copy of the
        // constant table entry.
        CRect widths = request.widths;
        EXPECT_EQ(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &widths), request.fits)
            << widths.left << "," << widths.top << "," << widths.right << "," << widths.bottom;
    }

    // Added to the edges the bars already took: left 30 + 10 = 40, top 24 + 5 = 29, right
    // unchanged, bottom h - 20 - 15 = h - 35.
    CRect widths(10, 5, 0, 15);
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &widths));
    EXPECT_EQ(PlaceOf(pane), CRect(40, 29, w, h - 35));
    // Bars keep their places; giving the space back gives it to the pane.
    EXPECT_EQ(PlaceOf(leftBar), CRect(0, 24, 30, h - 20));
    // A null rectangle stands for no border space at all.
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr));
    EXPECT_EQ(PlaceOf(pane), CRect(30, 24, w, h - 20));
}

TEST_F(FrameLayoutTest, TheStatusBarCommandShowsAndChecksTheBar) {
    RecordingCmdUI ui;
    ui.m_nID = ID_VIEW_STATUS_BAR;
    // Asks the frame as an idle pass or an opening menu would, but with a recorder in place of a
    // menu item.
    frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 1);
    // SendMessage returns after the command has run, so the bar and pane can be checked without
    // pumping messages.
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(statusBar.IsVisible());
    EXPECT_EQ(PlaceOf(pane).bottom, client.Height());
    frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 0);
    // A bar that does not exist leaves the item to others.
    RecordingCmdUI toolbar;
    toolbar.m_nID = ID_VIEW_TOOLBAR;
    EXPECT_FALSE(frame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &toolbar, nullptr));
}

TEST_F(FrameLayoutTest, IdleTimeUpdatesTheButtonsOfBars) {
    // The buttons are children of topBar, so their updates travel from the bar to the frame.
    // Stepping x by 30 keeps them from overlapping.
    auto button = [&](const wchar_t* text, DWORD style, UINT id, int x) {
        auto* wnd = new CWnd;
        wnd->Create(L"Button", text, WS_VISIBLE | style, CRect(x, 0, x + 30, 20), &topBar, id);
        return wnd;
    };
    // Held by locals of the test body, the button objects go before the fixture destroys the frame
    // and its bars.
    std::unique_ptr<CWnd> handled(button(L"Frame", BS_PUSHBUTTON, ID_FRAME_ACTION, 0));
    std::unique_ptr<CWnd> unhandled(button(L"None", BS_PUSHBUTTON, ID_UNHANDLED, 30));
    std::unique_ptr<CWnd> toggle(button(L"Toggle", BS_AUTOCHECKBOX, ID_TOGGLE, 60));
    std::unique_ptr<CWnd> option(button(L"Option", BS_AUTOCHECKBOX, ID_LOCKED, 90));
    // Idle processing starts from the main window, so without this the frame's bars would not be
    // visited.
    app.m_pMainWnd = frame;
    app.OnIdle(0);
    EXPECT_TRUE(handled->IsWindowEnabled());
    // No handler for this command exists along the route, and for a push button that means
    // disabled.
    EXPECT_FALSE(unhandled->IsWindowEnabled());
    EXPECT_EQ(toggle->SendMessage(BM_GETCHECK), BST_CHECKED);
    // A check box without handlers is the user's: left enabled.
    EXPECT_TRUE(option->IsWindowEnabled());
    frame->m_toggle = FALSE;
    // Changing m_toggle alone leaves the button as it was; a second idle pass has to ask the
    // handler again.
    app.OnIdle(0);
    EXPECT_EQ(toggle->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    // The fixture destroys the frame itself, so the application must not keep a pointer to it.
    app.m_pMainWnd = nullptr;
}

TEST_F(FrameLayoutTest, BarsWithTooltipsShowTheTipsOfTheirButtonsCommands) {
    // Added to the current style, since replacing it would lose the edge the bar is docked to.
    topBar.SetBarStyle(topBar.GetBarStyle() | CBRS_TOOLTIPS);
    CWnd withTip;
    withTip.Create(L"Button", L"View", WS_VISIBLE, CRect(0, 0, 30, 20), &topBar, ID_VIEW_ACTION);
    CWnd withoutTip;
    withoutTip.Create(L"Button", L"Toggle", WS_VISIBLE, CRect(40, 0, 70, 20), &topBar, ID_TOGGLE);
    // The first RunPending delivers the mouse move that starts the wait, advancing the time lets
    // the delay run out, and the second delivers what fell due.
    auto hoverLong = [&](HWND hwnd, POINT point) {
        harness.MoveTo(hwnd, point);
        RunPending();
        harness.Advance(3000);
        RunPending();
    };
    // Looks the window up on each call, because it may not exist before the first tip; a missing
    // window counts as no tip.
    auto tipShows = [&] {
        HWND tip = harness.FindByClass(TOOLTIPS_CLASSW);
        return tip && ::IsWindowVisible(tip);
    };

    hoverLong(withTip.m_hWnd, POINT{10, 10});
    EXPECT_TRUE(tipShows());
    // Comparing the whole list also shows that the frame was asked exactly once.
    EXPECT_EQ(frame->tips, std::vector<std::wstring>{L"View action"});
    // The bar's empty part is no tool.
    harness.MoveTo(topBar.m_hWnd, POINT{200, 10});
    RunPending();
    EXPECT_FALSE(tipShows());
    // A command whose string has no tip part shows none.
    frame->tips.clear();
    hoverLong(withoutTip.m_hWnd, POINT{5, 5});
    EXPECT_FALSE(tipShows());
    // The one empty entry shows that the frame was asked and had no text, rather than not being
    // asked.
    EXPECT_EQ(frame->tips, std::vector<std::wstring>{L""});

    // A click puts the tip away until the mouse reaches another tool.
    hoverLong(withTip.m_hWnd, POINT{10, 10});
    ASSERT_TRUE(tipShows());
    harness.Press();
    harness.Release();
    RunPending();
    EXPECT_FALSE(tipShows());
    // Two pixels further on is still the same button, so the clicked tool stays quiet even after
    // the full delay.
    hoverLong(withTip.m_hWnd, POINT{12, 10});
    EXPECT_FALSE(tipShows());

    // Leaving the bar for a window without tooltips takes the tool away.
    hoverLong(withTip.m_hWnd, POINT{10, 10});
    harness.MoveTo(withoutTip.m_hWnd, POINT{5, 5});
    RunPending();
    harness.MoveTo(pane.m_hWnd, POINT{50, 50});
    RunPending();
    // Gives a tip still waiting from the last button time to appear, if leaving the bar had not
    // cancelled it.
    harness.Advance(3000);
    EXPECT_FALSE(tipShows());
    // -1 is the hit value for no tool under the mouse.
    EXPECT_EQ(AfxGetModuleThreadState()->m_nLastHit, -1);
}

TEST_F(FrameLayoutTest, BarStateRoundTripsThroughTheProfileAndArchives) {
    app.SetRegistryKey(L"Varnholt");
    frame->ShowControlBar(&leftBar, FALSE, FALSE);
    frame->SaveBarState(L"Settings\\ControlBars");
    // The count includes the hidden left bar, because visibility is saved as part of a bar's
    // state.
    EXPECT_EQ(app.GetProfileInt(L"Settings\\ControlBars-Summary", L"Bars", 0), 3U);

    // Both bars are set opposite to the saved state, so the checks below can pass only if loading
    // changes them back.
    frame->ShowControlBar(&leftBar, TRUE, FALSE);
    frame->ShowControlBar(&statusBar, FALSE, FALSE);
    frame->LoadBarState(L"Settings\\ControlBars");
    RunPending();
    EXPECT_FALSE(leftBar.IsVisible());
    EXPECT_TRUE(statusBar.IsVisible());
    EXPECT_TRUE(topBar.IsVisible());
    EXPECT_EQ(PlaceOf(pane), CRect(0, 24, client.Width(), client.Height() - 20));

    CDockState saved;
    frame->GetDockState(saved);
    CMemFile file;
    {
        // The inner scope ends the archive, which flushes its buffer into the file; rewinding and
        // reading before that could miss data.
        CArchive store(&file, CArchive::store);
        saved.Serialize(store);
    }
    file.SeekToBegin();
    CDockState loaded;
    {
        CArchive load(&file, CArchive::load);
        loaded.Serialize(load);
    }
    // Must stop the test on a mismatch, because the loop uses one index for both arrays.
    ASSERT_EQ(loaded.m_arrBarInfo.size(), saved.m_arrBarInfo.size());
    for (std::size_t i = 0; i < saved.m_arrBarInfo.size(); ++i) {
        const CControlBarInfo& a = saved.m_arrBarInfo[i];
        const CControlBarInfo& b = loaded.m_arrBarInfo[i];
        EXPECT_EQ(b.m_nBarID, a.m_nBarID);
        EXPECT_EQ(b.m_bVisible, a.m_bVisible);
        EXPECT_EQ(b.m_bHorz, a.m_bHorz);
        EXPECT_EQ(b.m_pointPos, a.m_pointPos);
    }
    // A bar the frame no longer has is passed over.
    loaded.m_arrBarInfo.push_back(CControlBarInfo{});
    // No bar of the fixture has this id. The known bars come earlier in the list and must still be
    // applied.
    loaded.m_arrBarInfo.back().m_nBarID = 0xE8F0;
    frame->SetDockState(loaded);
    RunPending();
    EXPECT_FALSE(leftBar.IsVisible());
}

TEST_F(FrameLayoutTest, LoadingBarStateCreatesNoKeysAndStopsAtTheFirstMissingBar) {
    app.SetRegistryKey(L"Varnholt");
    frame->SaveBarState(L"Layout");
    // Counts the direct subkeys of the application's key, one per profile section, and closes the
    // key it opened.
    auto sections = [&] {
        HKEY key = app.GetAppRegistryKey();
        DWORD count = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
        RegCloseKey(key);
        return count;
    };
    // The count is only what the registry says: 100,000 once made 100,000 keys.
    app.WriteProfileInt(L"Layout-Summary", L"Bars", 100000);
    // Taken after the false count is written. That section already existed, so any later rise
    // would come from loading.
    const DWORD before = sections();
    CDockState state;
    state.LoadState(L"Layout");
    // Sections exist for bars 0 to 2, so reading ends at bar 3 despite the count of 100000.
    EXPECT_EQ(state.m_arrBarInfo.size(), 3u);
    EXPECT_EQ(sections(), before);

    // A null entry name deletes the whole section.
    app.WriteProfileString(L"Layout-Bar1", nullptr, nullptr);
    state.LoadState(L"Layout");
    // Bar 0 is read, bar 1 is missing, and bar 2 is not reached though its section remains. A size
    // of 1 also shows that the three earlier entries were dropped.
    EXPECT_EQ(state.m_arrBarInfo.size(), 1u);
    EXPECT_EQ(sections(), before - 1);
}

// A floating window of a frame: it remembers what the frame told it.
class FloatingWnd : public CWnd {
public:
    std::vector<WPARAM> statuses;
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM) {
        // This one is a question about looking active, not a change of state, so recording it
        // would disturb the exact comparisons.
        if (wParam != FS_SYNCACTIVE)
            statuses.push_back(wParam);
        // Activating this window leaves its frame looking active.
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FloatingWnd, CWnd)
ON_MESSAGE(WM_FLOATSTATUS, &FloatingWnd::OnFloatStatus)
END_MESSAGE_MAP()

TEST_F(FrameLayoutTest, FloatingWindowsHearOfTheirFramesActivationAndEnabling) {
    FloatingWnd floating;
    ASSERT_TRUE(floating.CreateEx(0, nullptr, L"floating", WS_POPUP | WS_VISIBLE,
                                  CRect(600, 100, 700, 200), frame, 0));
    CWnd other;
    // Has no owner, so activating it really takes activation away from the frame and its floating
    // window.
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(700, 300, 900, 500), nullptr, 0));
    // Creating and showing windows can already send statuses, so the list is emptied before each
    // step that is checked.
    floating.statuses.clear();
    frame->SetActiveWindow();
    EXPECT_EQ(floating.statuses, std::vector<WPARAM>{FS_ACTIVATE});
    // Activating the floating window keeps the frame active.
    floating.statuses.clear();
    floating.SetActiveWindow();
    EXPECT_EQ(floating.statuses, std::vector<WPARAM>{FS_ACTIVATE});
    floating.statuses.clear();
    other.SetActiveWindow();
    EXPECT_EQ(floating.statuses, std::vector<WPARAM>{FS_DEACTIVATE});
    floating.statuses.clear();
    frame->EnableWindow(FALSE);
    frame->EnableWindow(TRUE);
    EXPECT_EQ(floating.statuses, (std::vector<WPARAM>{FS_DISABLE, FS_ENABLE}));
}

// A mini frame that remembers how its caption was last drawn.
class CaptionMini : public CMiniFrameWnd {
public:
    // Points at a variable of the test and must be set before Create, since a window created
    // visible may get WM_NCACTIVATE at once.
    BOOL* lastCaption = nullptr;
    BOOL OnNcActivate(BOOL bActive) {
        *lastCaption = bActive;
        // The base class still draws the caption; the override only notes the value it was given.
        return CMiniFrameWnd::OnNcActivate(bActive);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CaptionMini, CMiniFrameWnd)
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

TEST_F(FrameLayoutTest, SynchronisedMiniFramesLookActiveWhileTheirFrameDoes) {
    BOOL syncedCaption = FALSE;
    BOOL plainCaption = FALSE;
    auto* synced = new CaptionMini;
    synced->lastCaption = &syncedCaption;
    ASSERT_TRUE(synced->Create(nullptr, L"synced",
                               WS_POPUP | WS_CAPTION | WS_VISIBLE | MFS_SYNCACTIVE | MFS_THICKFRAME,
                               CRect(520, 0, 620, 100), frame));
    auto* plain = new CaptionMini;
    plain->lastCaption = &plainCaption;
    // Differs from the other mini frame in lacking MFS_SYNCACTIVE, so its caption follows its own
    // activation alone.
    ASSERT_TRUE(plain->Create(nullptr, L"plain", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                              CRect(520, 120, 620, 220), frame));
    EXPECT_NE(synced->GetExStyle() & WS_EX_TOOLWINDOW, 0U);
    EXPECT_NE(synced->GetStyle() & WS_THICKFRAME, 0U);
    EXPECT_EQ(synced->GetTopLevelOwner(), frame);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(700, 300, 900, 500), nullptr, 0));

    struct Step {
        const char* activated;
        CWnd* window;
        BOOL synced;
        BOOL plain;
    };
    // The order matters, as each step starts from the activation left by the one before. In the
    // last, the plain mini frame takes activation without keeping the frame active, so the
    // synchronised one goes inactive too.
    const Step steps[] = {
        {"the frame", frame, TRUE, FALSE},
        {"the synchronised mini frame", synced, TRUE, FALSE},
        {"an unrelated window", &other, FALSE, FALSE},
        {"the frame again", frame, TRUE, FALSE},
        {"the plain mini frame", plain, FALSE, TRUE},
    };
    for (const Step& step : steps) {
        step.window->SetActiveWindow();
        EXPECT_EQ(syncedCaption, step.synced) << step.activated;
        EXPECT_EQ(plainCaption, step.plain) << step.activated;
    }
    synced->DestroyWindow();
    plain->DestroyWindow();
}

} // namespace
} // namespace platform::afx::testing
