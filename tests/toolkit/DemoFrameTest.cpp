// The demo's MDI frame: its picture is written beside the tests for a person to look at, and
// a drag of a toolbar into the row below is reported with the rows.

#include "tests/toolkit/demo/program/DemoFrame.h"
#include "tests/toolkit/demo/program/DemoPeriphery.h"
#include "tests/toolkit/demo/program/DemoTabsView.h"
#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/WinApp.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/Process.h"
#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMPrintPreviewView.h"
#include "toolkit/bars/RXKMReBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMAutoHideButton.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKMSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::Harness;

// The demo's frame, shown at 980 × 720; it reports to `report` (when given).
CDemoFrame* ShowDemo(std::function<void(const CString&)> report) {
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    auto* frame = new CDemoFrame(std::move(report));
    EXPECT_TRUE(frame->CreateDemo(CRect(20, 20, 1000, 740)));
    frame->ShowWindow(SW_SHOWNORMAL);
    return frame;
}

TEST(DemoFrameTest, PictureAndABarDraggedIntoTheRowBelow) {
    Harness harness;
    std::vector<std::wstring> reports;
    CDemoFrame* frame = ShowDemo([&](const CString& line) { reports.push_back(line.Str()); });
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    ASSERT_NE(frame->OpenDocument(0), nullptr);
    frame->RecalcLayout();
    harness.Pump();
    EXPECT_EQ(frame->DescribeRows(),
              CString(L"rows top Menu Bar|Main Toolbar|View|Workspace|Task left "));
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/toolkit-frame.png"));

    CRect bar;
    frame->GetBar(2)->GetWindowRect(bar);
    const CPoint grip(bar.left + 4, bar.top + bar.Height() / 2);
    harness.Drag(grip, grip + CSize(40, 22), 6);
    harness.Pump();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), L"rows top Menu Bar|Main Toolbar|View|Task,Workspace left ");
    frame->DestroyWindow();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

// The tab controls in their four styles and the toolkit buttons, as the demo shows them.
TEST(DemoFrameTest, TabStylesAndButtonsPicture) {
    Harness harness;
    CDemoFrame* frame = ShowDemo(nullptr);
    CMDIChildWnd* child = frame->OpenDocument(2);
    ASSERT_NE(child, nullptr);
    frame->RecalcLayout();
    harness.Pump();
    auto* view = dynamic_cast<CDemoTabsView*>(child->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/toolkit-tabs.png"));
    for (int style = 0; style < 4; ++style) {
        CRXKMTabWnd& tabs = view->GetTabs(style);
        EXPECT_EQ(tabs.GetTabsNum(), CDemoTabsView::kTabsPerStyle) << style;
        // The active page (white) fills the window area.
        const CPoint inside = tabs.GetWndArea().CenterPoint();
        CWnd* page = tabs.GetActiveWnd();
        ASSERT_NE(page, nullptr);
        CPoint pagePoint = inside;
        tabs.MapWindowPoints(page, &pagePoint, 1);
        EXPECT_EQ(harness.ClientPixel(page->GetSafeHwnd(), pagePoint), RGB(255, 255, 255)) << style;
    }
    // The coloured third tab of the plain style, and the pressed look of the checked box.
    CRXKMTabWnd& plain = view->GetTabs(0);
    CRect third;
    ASSERT_TRUE(plain.GetTabRect(2, third));
    EXPECT_GT(harness.CountClientPixels(plain.GetSafeHwnd(), third, RGB(255, 255, 160)), 20);
    CRXKMButton& check = view->GetButton(3);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(harness.ClientPixel(check.GetSafeHwnd(), CPoint(0, 0)),
              ::GetSysColor(COLOR_3DDKSHADOW))
        << "a checked button looks pressed";
    frame->DestroyWindow();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

// The docking panes as the demo shows them: captions with their close buttons, sliders in the
// face colour between the groups and the view.
TEST(DemoFrameTest, PanesPicture) {
    Harness harness;
    CDemoFrame* frame = ShowDemo(nullptr);
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    frame->RecalcLayout();
    harness.Pump();
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/toolkit-panes.png"));

    const CDemoPanes& panes = frame->GetPanes();
    EXPECT_EQ(panes.Describe(),
              CString(L"tree left (Outline/(Calendars/tabs[Tasks,Resources,Task list])) right "
                      L"(Properties/(Notes/tabs[Layers,History,Search])) bottom (Log|Messages) "
                      L"floating (Watch/Output)"));
    CRXKMDockingControlBar* outline = panes.GetPane(0);
    CRect slider;
    outline->GetSlider()->GetWindowRect(slider);
    for (const CPoint& point : {slider.CenterPoint(), CPoint(slider.left, slider.top + 10),
                                CPoint(slider.right - 1, slider.bottom - 10)}) {
        EXPECT_EQ(harness.ScreenPixel(point), RXKMGetGlobalData().clrFace) << "slider";
    }
    // The close button's cross: dark pixels inside the button, none in the caption beside the
    // title's end and the button.
    CRect window;
    outline->GetWindowRect(window);
    const CRect close = outline->GetCaptionButton(0).GetRect() + window.TopLeft();
    int dark = 0;
    for (int y = close.top; y < close.bottom; ++y) {
        for (int x = close.left; x < close.right; ++x) {
            dark += harness.ScreenPixel(CPoint(x, y)) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GE(dark, 8) << "the close mark";
    EXPECT_NE(harness.ScreenPixel(CPoint(close.left - 3, close.CenterPoint().y)), RGB(0, 0, 0));
    EXPECT_FALSE(outline->GetCaptionButton(1).m_bHidden) << "every side of the demo hides panes";
    frame->DestroyWindow();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

// The demo's panes hide on every side: a click on a caption's auto-hide button hides the pane
// behind a button at its edge once the mouse has left it ("hidden"), and a rest on that button
// brings it out ("shown"). The picture shows the turned titles of the left and right strips.
TEST(DemoFrameTest, PanesHideOnEverySideAndComeOutOnARest) {
    Harness harness;
    std::vector<std::string> lines;
    CDemoFrame* frame = ShowDemo(
        [&lines](const CString& line) { lines.push_back(platform::WideToUtf8(line.Str())); });
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    frame->RecalcLayout();
    harness.Pump();
    const CDemoPanes& panes = frame->GetPanes();
    const auto hasLine = [&lines](const std::string& prefix) {
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    CRXKMDockingControlBar* outline = panes.GetPane(0);
    CRect window;
    outline->GetWindowRect(window);
    const CPoint pin = outline->GetCaptionButton(1).GetRect().CenterPoint() + window.TopLeft();
    harness.Click(pin);
    harness.Pump();
    ASSERT_TRUE(outline->IsAutoHideMode());
    EXPECT_TRUE(hasLine("hidden Outline "));
    harness.MoveTo(CRect(window).CenterPoint() + CSize(400, 0));
    harness.Advance(1500);
    EXPECT_FALSE(outline->IsWindowVisible());
    for (const size_t index : {size_t(2), size_t(4)}) {
        CRXKMDockingControlBar* pane = panes.GetPane(index);
        EXPECT_NE(pane->SetAutoHideMode(TRUE, pane->GetCurrentAlignment(), nullptr, FALSE), nullptr)
            << index;
    }
    frame->RecalcLayout();
    harness.Pump();
    EXPECT_TRUE(harness.WriteWindowPng(frame->GetSafeHwnd(),
                                       PELLMARK_PICTURE_DIR "/toolkit-autohide-strips.png"));
    // The button's border on the side away from the frame edge.
    CRect button = outline->GetAutoHideButton()->GetRect();
    outline->GetAutoHideStrip()->ClientToScreen(button);
    EXPECT_EQ(harness.ScreenPixel(CPoint(button.right - 1, button.CenterPoint().y)),
              RXKMGetGlobalData().clrShadow);
    EXPECT_GT(button.Height(), button.Width()) << "a turned title runs down the strip";

    harness.MoveTo(button.CenterPoint());
    harness.Advance(400);
    for (int i = 0; i < 20; ++i) {
        harness.Advance(10);
    }
    EXPECT_TRUE(outline->IsWindowVisible());
    EXPECT_TRUE(hasLine("shown Outline"));
    EXPECT_TRUE(harness.WriteWindowPng(frame->GetSafeHwnd(),
                                       PELLMARK_PICTURE_DIR "/toolkit-autohide-shown.png"));
    frame->DestroyWindow();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

TEST(DemoFrameTest, ThePeripheryAddsATwoBandRebarAndPrintPreview) {
    Harness harness;
    // Printing asks the application for its printer.
    CWinApp app(L"Demo");
    // No printers but "PDF", and nothing started.
    platform::shell::SetProcessRunner(
        [](const platform::shell::ProcessRequest&) { return platform::shell::ProcessResult(); });
    CDemoFrame::m_bPeriphery = true;
    CDemoFrame* frame = ShowDemo(nullptr);
    CDemoFrame::m_bPeriphery = false;
    CRXKMToolBar::m_bAltCustomization = FALSE;
    CMDIChildWnd* plan = frame->OpenDocument(1);
    ASSERT_NE(plan, nullptr);
    frame->RecalcLayout();
    harness.Pump();

    CRXKMReBar* rebar = FindPeripheryReBar(*frame);
    ASSERT_NE(rebar, nullptr);
    ASSERT_EQ(rebar->GetBandCount(), 2u);
    CRect rebarRect;
    rebar->GetWindowRect(&rebarRect);
    EXPECT_GT(rebarRect.Height(), 20);
    EXPECT_NE(::GetMenuState(frame->GetDocumentMenu(1), ID_FILE_PRINT_PREVIEW, MF_BYCOMMAND),
              static_cast<UINT>(-1));

    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    harness.Pump();
    auto* preview = dynamic_cast<CRXKMPrintPreviewView*>(plan->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetToolBar().GetButtonCount(), 7);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    harness.Pump();
    frame->DestroyWindow();
    platform::shell::SetProcessRunner({});
}

// With the periphery on, File's Customise command starts customise mode; a Save button dragged
// over the "Workspace" bar shows the marker where it would land (the picture shows it).
TEST(DemoFrameTest, CustomiseModeShowsWhereADraggedButtonLands) {
    Harness harness;
    std::vector<std::wstring> reports;
    CDemoFrame::m_bPeriphery = true;
    CDemoFrame* frame = ShowDemo([&](const CString& line) { reports.push_back(line.Str()); });
    CDemoFrame::m_bPeriphery = false;
    CRXKMToolBar::m_bAltCustomization = FALSE;
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    frame->RecalcLayout();
    harness.Pump();
    ASSERT_EQ(frame->GetBarCount(), 5U);
    CRXKMToolBar* periphery = frame->GetBar(4);
    CString name;
    periphery->GetWindowText(name);
    EXPECT_EQ(name.Str(), L"Periphery");
    EXPECT_EQ(periphery->GetButtonCount(), 4);

    frame->SendMessage(WM_COMMAND, CDemoFrame::kCustomiseCommand);
    EXPECT_TRUE(CRXKMToolBar::IsCustomizeMode());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), L"customise on");

    CRXKMToolBar* main = frame->GetBar(0);
    CRXKMToolBar* target = frame->GetBar(2);
    COleDataSource source;
    ASSERT_TRUE(main->GetButton(main->CommandToIndex(57603))->PrepareDrag(source));
    COleDataObject data;
    data.Attach(static_cast<LPDATAOBJECT>(source.GetInterface(IID_IDataObject)), FALSE);
    CRect second;
    target->GetItemRect(1, second);
    const CPoint over(second.left + 2, second.CenterPoint().y);
    target->OnDragEnter(&data, 0, over);
    EXPECT_NE(target->OnDragOver(&data, 0, over), DROPEFFECT_NONE);
    EXPECT_EQ(target->GetDropMarkerIndex(), 1);
    target->UpdateWindow();
    const CRect marker = target->GetDropMarkerRect();
    ASSERT_FALSE(marker.IsRectEmpty());
    // The marker's upright stroke, in the text colour, at the drop place.
    EXPECT_EQ(harness.ClientPixel(target->GetSafeHwnd(),
                                  CPoint(marker.left + marker.Width() / 2, marker.CenterPoint().y)),
              RXKMGetGlobalData().clrText);
    EXPECT_TRUE(harness.WriteWindowPng(frame->GetSafeHwnd(),
                                       PELLMARK_PICTURE_DIR "/toolkit-customize.png"));
    target->OnDragLeave();
    frame->SendMessage(WM_COMMAND, CDemoFrame::kCustomiseCommand);
    EXPECT_FALSE(CRXKMToolBar::IsCustomizeMode());
    frame->DestroyWindow();
}

} // namespace

// The demo's shortcut bar keeps its pages and their buttons from one start to the next.
TEST(DemoFrameTest, ShortcutPagesSurviveARestart) {
    Harness harness;
    CWinApp app(L"Pellmark");
    app.SetRegistryKey(L"Varnholt");
    const auto pages = [](CDemoFrame* frame) {
        std::vector<std::pair<CString, int>> found;
        for (CRXKMOutlookBarPane* page : frame->GetShortcuts().GetShortcutBar().GetCustomPages()) {
            CString title;
            page->GetParent()->GetWindowText(title);
            found.emplace_back(title, page->GetButtonCount());
        }
        return found;
    };
    CDemoFrame* first = ShowDemo(nullptr);
    const auto before = pages(first);
    ASSERT_EQ(before.size(), 3u);
    CRXKMOutlookBarPane* planning = first->GetShortcuts().GetShortcutBar().GetCustomPages()[0];
    planning->RemoveButton(0);
    first->DestroyWindow();
    harness.Pump();

    CDemoFrame* second = ShowDemo(nullptr);
    auto after = pages(second);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], std::make_pair(CString(L"Planning"), 3)) << "a removed button stays gone";
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(dynamic_cast<CRXKMOutlookButton*>(
                  second->GetShortcuts().GetShortcutBar().GetCustomPages()[1]->GetButton(0)),
              nullptr)
        << "buttons come back as shortcut buttons";
    second->DestroyWindow();
    harness.Pump();
}

// With the workspace, the frame's own load and save carry the shortcut bar: each start shows
// the three pages once, however often the demo was closed (it used to add the saved pages on
// top of the ones it had loaded itself), with a removed button and the active page kept.
TEST(DemoFrameTest, ShortcutPagesComeBackOnceThroughTheWorkspace) {
    Harness harness;
    class App : public CWinApp, public CRXKMWorkspace {
    public:
        App() : CWinApp(L"Pellmark") {
            SetRegistryKey(L"Varnholt");
            SetRegistryBase(L"Settings");
        }
    } app;
    app.CleanState();
    for (int start = 1; start <= 3; ++start) {
        CDemoFrame* frame = ShowDemo(nullptr);
        harness.Pump();
        CRXKMOutlookBar& bar = frame->GetShortcuts().GetShortcutBar();
        const auto& pages = bar.GetCustomPages();
        ASSERT_EQ(pages.size(), 3u) << "start " << start;
        ASSERT_EQ(bar.GetTabsNum(), 3) << "start " << start;
        std::vector<std::wstring> labels;
        for (int i = 0; i < bar.GetTabsNum(); ++i) {
            CString label;
            bar.GetTabWnd()->GetTabLabel(i, label);
            labels.push_back(label.Str());
        }
        EXPECT_EQ(labels, (std::vector<std::wstring>{L"Planning", L"People", L"Reports"}))
            << "start " << start;
        EXPECT_EQ(pages[0]->GetButtonCount(), 4) << "start " << start;
        EXPECT_EQ(pages[2]->GetButtonCount(), 4) << "start " << start;
        if (start == 1) {
            EXPECT_EQ(bar.GetTabWnd()->GetActiveTab(), 0);
            pages[1]->RemoveButton(0);
            bar.GetTabWnd()->SetActiveTab(2);
        } else {
            EXPECT_EQ(pages[1]->GetButtonCount(), 3) << "start " << start;
            EXPECT_EQ(bar.GetTabWnd()->GetActiveTab(), 2) << "start " << start;
        }
        frame->SendMessage(WM_CLOSE);
        harness.Pump();
    }
}
