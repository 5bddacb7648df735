// The shortcut bar: its custom pages in the registry (bytes, damage, failed writes), the
// stacked page buttons of its tab window, its dock zones, and a page's held scroll button.

#include "DockingFixture.h"
#include "tests/toolkit/demo/program/resources/resource.h"

#include "platform/afx/WinApp.h"
#include "platform/base/Registry.h"
#include "platform/controls/Controls.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/docking/RXKMOutlookBar.h"
#include "toolkit/docking/RXKMOutlookBarDockingPane.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKMOutlookWnd.h"
#include "toolkit/docking/RXKMTabbedControlBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c != ' ') {
            digits += c;
        }
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A wide title in the archive's form: FF FE FF, the length, the UTF-16 characters.
Bytes Title(const std::wstring& text) {
    Bytes bytes = Hex("FFFEFF");
    if (text.size() < 0xFF) {
        bytes.push_back(static_cast<BYTE>(text.size()));
    } else {
        bytes.push_back(0xFF);
        bytes.push_back(static_cast<BYTE>(text.size() & 0xFF));
        bytes.push_back(static_cast<BYTE>(text.size() >> 8));
    }
    for (wchar_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>((c >> 8) & 0xFF));
    }
    return bytes;
}

Bytes Int(int value) {
    const auto u = static_cast<unsigned>(value);
    return {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16),
            static_cast<BYTE>(u >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A registry object whose binary values cannot be written, as on a full disk.
class CFailingRegistry : public CRXKMRegistry {
    DECLARE_DYNCREATE(CFailingRegistry)

public:
    BOOL Write(LPCWSTR, CObject&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingRegistry, CRXKMRegistry)

class OutlookBarTest : public DockingFixture {
protected:
    static constexpr UINT kBarId = 300;

    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-outlook-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        platform::ResetRegistry(m_folder);
        m_app.SetRegistryKey(L"Varnholt");
        InitCommonControls();
        DockingFixture::SetUp();
    }
    void TearDown() override {
        DockingFixture::TearDown();
        m_pages.clear();
        m_outlook.clear();
        platform::ResetRegistry();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Docked at the left edge; dock style 0x4 docks it at creation.
    CRXKMOutlookBar* MakeBar(BOOL bCanFloat, UINT id = kBarId) {
        m_outlook.push_back(std::make_unique<CRXKMOutlookBar>());
        CRXKMOutlookBar* bar = m_outlook.back().get();
        const DWORD dockStyle = CRXKMOutlookBar::kDockAnywhere | (bCanFloat ? RXKM_CBRS_FLOAT : 0);
        EXPECT_TRUE(bar->Create(L"Shortcuts", m_frame, CRect(0, 0, 160, 400), id,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT, dockStyle));
        m_harness.Pump();
        return bar;
    }
    CRXKMOutlookBarPane* MakePage(CWnd* parent, UINT id) {
        m_pages.push_back(std::make_unique<CRXKMOutlookBarPane>());
        CRXKMOutlookBarPane* page = m_pages.back().get();
        EXPECT_TRUE(page->Create(parent, CRXKMOutlookBarPane::kPageStyle, id));
        return page;
    }
    static void AddButtons(CRXKMOutlookBarPane* page, int count) {
        page->EnableTextLabels(TRUE);
        for (int i = 0; i < count; ++i) {
            CString label;
            label.Format(L"Item %d", i + 1);
            page->InsertButton(new CRXKMOutlookButton(1000 + static_cast<UINT>(i), i % 6, label));
        }
        page->AdjustLayout();
    }

    static CString Key(LPCWSTR name) {
        return RXKMGetRegistryKey(L"RXKMOutlookBars", nullptr, name);
    }
    static void WriteValue(LPCWSTR keyName, const Bytes& bytes) {
        CRXKMRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Key(keyName)));
        ASSERT_TRUE(
            reg.Write(L"RXKMOutlookCustomPages", bytes.data(), static_cast<UINT>(bytes.size())));
    }
    static bool ReadValue(LPCWSTR keyName, Bytes& bytes) {
        CRXKMRegistry reg(FALSE, TRUE);
        BYTE* data = nullptr;
        UINT size = 0;
        if (!reg.Open(Key(keyName)) || !reg.Read(L"RXKMOutlookCustomPages", data, size)) {
            return false;
        }
        bytes.assign(data, data + size);
        delete[] data;
        return true;
    }
    static std::vector<CString> Labels(CRXKMOutlookBar* bar) {
        std::vector<CString> labels;
        for (int i = 0; i < bar->GetTabsNum(); ++i) {
            CString label;
            bar->GetTabWnd()->GetTabLabel(i, label);
            labels.push_back(label);
        }
        return labels;
    }

    std::filesystem::path m_folder;
    CWinApp m_app{L"Pellmark"};
    std::vector<std::unique_ptr<CRXKMOutlookBar>> m_outlook;
    std::vector<std::unique_ptr<CRXKMOutlookBarPane>> m_pages;
};

// The custom-page list to the byte: loaded from the registry, then saved back under the
// key of the bar's id (with an index, under the key with the extra "s").
TEST_F(OutlookBarTest, CustomPagesAreStoredByteForByte) {
    const std::wstring longTitle(300, L'x');
    struct Case {
        const char* name;
        Bytes stored;
        std::vector<CString> labels;
    } cases[] = {
        {"none", Hex("00000000"), {}},
        {"one page", Hex("01000000 D1070000 FFFEFF05 50006100 67006500 7300"), {L"Pages"}},
        {"a 300-character title",
         Concat({Int(1), Int(2002), Title(longTitle)}),
         {CString(longTitle.c_str())}},
        {"two pages",
         Concat({Int(2), Int(2003), Title(L"Mail"), Int(2004), Title(L"Notes")}),
         {L"Mail", L"Notes"}},
    };
    UINT id = kBarId;
    for (const Case& c : cases) {
        ++id;
        CString keyName;
        keyName.Format(L"RXKMOutlookBar-%u", id);
        WriteValue(keyName, c.stored);
        CRXKMOutlookBar* bar = MakeBar(TRUE, id);
        EXPECT_TRUE(bar->LoadState()) << c.name;
        EXPECT_EQ(Labels(bar), c.labels) << c.name;
        EXPECT_EQ(bar->GetCustomPages().size(), c.labels.size()) << c.name;

        CRXKMRegistry(FALSE, FALSE).DeleteKey(Key(keyName));
        EXPECT_TRUE(bar->SaveState()) << c.name;
        Bytes saved;
        ASSERT_TRUE(ReadValue(keyName, saved)) << c.name;
        EXPECT_EQ(saved, c.stored) << c.name;

        CString indexed;
        indexed.Format(L"sRXKMOutlookBar-%u%x", id, 11);
        EXPECT_TRUE(bar->SaveState(nullptr, 11)) << c.name;
        ASSERT_TRUE(ReadValue(indexed, saved)) << c.name;
        EXPECT_EQ(saved, c.stored) << c.name;
    }
    Bytes longForm;
    ASSERT_TRUE(ReadValue(L"RXKMOutlookBar-303", longForm));
    EXPECT_EQ(Bytes(longForm.begin() + 8, longForm.begin() + 14), Hex("FFFEFFFF 2C01"));
}

// A damaged list keeps the pages read whole before the damage; a count the bytes cannot
// hold makes none. Either way the value existed, so loading answers yes; without it, no.
TEST_F(OutlookBarTest, ADamagedListKeepsThePagesBeforeTheDamage) {
    const Bytes first = Concat({Int(2101), Title(L"Inbox")});
    struct Case {
        const char* name;
        Bytes stored;
        std::vector<CString> labels;
    } cases[] = {
        {"second page cut in its title",
         Concat({Int(2), first, Int(2102), Hex("FFFEFF09 4100")}),
         {L"Inbox"}},
        {"second page cut in its id", Concat({Int(2), first, Hex("3608")}), {L"Inbox"}},
        {"more pages than the bytes can hold", Concat({Int(3), first, Hex("3608")}), {}},
        {"a count of 0x7FFFFFFF", Concat({Int(0x7FFFFFFF), first}), {}},
        {"a negative count", Concat({Int(-1), first}), {}},
        {"the count itself cut", Hex("0100"), {}},
    };
    UINT id = kBarId;
    for (const Case& c : cases) {
        ++id;
        CString keyName;
        keyName.Format(L"RXKMOutlookBar-%u", id);
        WriteValue(keyName, c.stored);
        CRXKMOutlookBar* bar = MakeBar(TRUE, id);
        EXPECT_TRUE(bar->LoadState()) << c.name;
        EXPECT_EQ(Labels(bar), c.labels) << c.name;
        EXPECT_EQ(bar->GetCustomPages().size(), c.labels.size()) << c.name;
    }
    EXPECT_FALSE(MakeBar(TRUE, 399)->LoadState()) << "no value";
}

// When the list cannot be written the save says so.
TEST_F(OutlookBarTest, AFailedWriteIsReported) {
    CRXKMOutlookBar* bar = MakeBar(TRUE);
    EXPECT_TRUE(bar->SaveState());
    ASSERT_TRUE(CRXKMRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CFailingRegistry)));
    const BOOL saved = bar->SaveState();
    CRXKMRegistrySP::SetRuntimeClass(nullptr);
    EXPECT_FALSE(saved);
}

// Pages A, B, C, D with C active: A, B and C stack at the top, D sits at the bottom, and
// C's window fills the space between; a hidden page keeps its slot.
TEST_F(OutlookBarTest, PageButtonsStackAroundTheActivePage) {
    CRXKMOutlookBar* bar = MakeBar(TRUE);
    auto* tabs = dynamic_cast<CRXKMOutlookWnd*>(bar->GetTabWnd());
    ASSERT_NE(tabs, nullptr);
    const wchar_t* names[] = {L"A", L"B", L"C", L"D"};
    for (int i = 0; i < 4; ++i) {
        CRXKMOutlookBarPane* page = MakePage(bar, 2200 + static_cast<UINT>(i));
        tabs->AddTab(page, names[i], static_cast<UINT>(-1), TRUE);
    }
    ASSERT_EQ(tabs->GetTabsNum(), 4);
    auto* wrapper = dynamic_cast<CRXKMOutlookBarDockingPane*>(tabs->GetTabWnd(2));
    ASSERT_NE(wrapper, nullptr) << "pages are wrapped for tearing out";
    ASSERT_TRUE(tabs->SetActiveTab(2));
    m_harness.Pump();

    CRect client;
    tabs->GetClientRect(client);
    const CRect inset(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    const int h = tabs->GetTabsHeight();
    const int tops[] = {inset.top, inset.top + h, inset.top + 2 * h, inset.bottom - h + 1};
    for (int i = 0; i < 4; ++i) {
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(i, rect));
        EXPECT_EQ(rect, CRect(inset.left, tops[i], inset.right + 1, tops[i] + h)) << i;
    }
    const CRect area(inset.left, inset.top + 3 * h, inset.right, inset.bottom - h);
    EXPECT_EQ(tabs->GetWndArea(), area);
    CRect page;
    wrapper->GetWindowRect(page);
    tabs->ScreenToClient(page);
    EXPECT_EQ(page, area);
    CRect top;
    CRect bottom;
    tabs->GetTabArea(top, bottom);
    tabs->ScreenToClient(top);
    tabs->ScreenToClient(bottom);
    EXPECT_EQ(top, CRect(inset.left, inset.top, inset.right + 1, inset.top + 3 * h));
    EXPECT_EQ(bottom, CRect(inset.left, tops[3], inset.right + 1, tops[3] + h));

    tabs->ShowTab(1, FALSE);
    tabs->RecalcLayout();
    CRect d;
    tabs->GetTabRect(3, d);
    EXPECT_EQ(d.top, tops[3]) << "a hidden page keeps its slot";

    // A release over D's button makes D active and its window fills the rest.
    CRect dButton;
    tabs->GetTabRect(3, dButton);
    const CPoint at =
        platform::testing::Harness::ScreenPoint(tabs->GetSafeHwnd(), dButton.CenterPoint());
    m_harness.MoveTo(at);
    m_harness.Click(at);
    m_harness.Pump();
    EXPECT_EQ(tabs->GetActiveTab(), 3);
    CString caption;
    bar->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"D")) << "the caption follows the active page";
}

// A bar that cannot float answers "as a tab" over its whole client area and never "at the
// border"; it accepts only shortcut pieces. One that can float takes any pane.
TEST_F(OutlookBarTest, DockZonesFollowWhetherTheBarCanFloat) {
    CRXKMOutlookBar* fixed = MakeBar(FALSE);
    auto* tabs = fixed->GetTabWnd();
    tabs->AddTab(MakePage(fixed, 2300), L"Only", static_cast<UINT>(-1), TRUE);
    m_harness.Pump();
    CRect client;
    fixed->GetClientRect(client);
    fixed->ClientToScreen(client);
    for (const CPoint point : {client.TopLeft() + CSize(1, 1), client.CenterPoint(),
                               client.BottomRight() - CSize(2, 2)}) {
        EXPECT_EQ(fixed->HitTestDockZone(point, 15), 3);
    }
    CRect window;
    fixed->GetWindowRect(window);
    EXPECT_NE(fixed->HitTestDockZone(CPoint(window.right - 1, window.CenterPoint().y), 15), 2);

    CRXKMDockingControlBar plain;
    ASSERT_TRUE(plain.Create(L"Plain", m_frame, CRect(0, 0, 100, 100), TRUE, 310,
                             WS_CHILD | CBRS_LEFT, 0, RXKM_CBRS_FLOAT));
    CRXKMOutlookBar* floating = MakeBar(TRUE, 301);
    EXPECT_FALSE(fixed->CanAcceptBar(&plain));
    EXPECT_TRUE(fixed->CanAcceptBar(floating));
    EXPECT_TRUE(floating->CanAcceptBar(&plain));
    EXPECT_FALSE(fixed->CanBeDestroyedWhenEmpty());
    EXPECT_TRUE(floating->CanBeDestroyedWhenEmpty());
    plain.DestroyWindow();
}

// A pane created with tabbed style 0x40 makes a shortcut bar when another pane is dropped
// on it as a tab; style 0x20 (and none) an ordinary tabbed bar.
TEST_F(OutlookBarTest, TabbedStyleChoosesTheTabbedBarClass) {
    for (const DWORD style : {0x40u, 0x20u, 0u}) {
        CRXKMDockingControlBar target;
        ASSERT_TRUE(target.Create(L"Target", m_frame, CRect(0, 0, 200, 300), TRUE, 320,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT, style,
                                  RXKM_CBRS_FLOAT | RXKM_CBRS_RESIZE));
        target.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(target.DockToFrameEdge(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_RECT));
        CRXKMBaseTabbedBar* tabbed = target.CreateTabbedBar();
        ASSERT_NE(tabbed, nullptr);
        EXPECT_EQ(dynamic_cast<CRXKMOutlookBar*>(tabbed) != nullptr, style == 0x40) << style;
        EXPECT_EQ(dynamic_cast<CRXKMTabbedControlBar*>(tabbed) != nullptr, style != 0x40) << style;
        tabbed->DestroyWindow();
        target.DestroyWindow();
    }
}

// Holding the down button scrolls one button at once and one more every 200 ms until the
// last button is in view, then stops; releasing stops the repeat.
TEST_F(OutlookBarTest, AHeldScrollButtonStepsEvery200MsAndStopsAtTheLastButton) {
    CRXKMOutlookBarPane* page = MakePage(m_frame, 2400);
    page->SetWindowPos(nullptr, 10, 10, 120, 110, SWP_NOZORDER | SWP_NOACTIVATE);
    AddButtons(page, 6);
    m_harness.Pump();
    ASSERT_TRUE(page->CanScrollDown());
    CRXKMButton& down = page->GetScrollButton(FALSE);
    ASSERT_TRUE(down.IsWindowVisible());
    EXPECT_FALSE(page->GetScrollButton(TRUE).IsWindowVisible());

    // Where the scrolling must end: the first index at which the buttons below fit.
    CRect client;
    page->GetClientRect(client);
    std::vector<int> heights;
    for (int i = 0; i < page->GetButtonCount(); ++i) {
        heights.push_back(page->GetButton(i)->GetRect().Height());
    }
    int expectedLast = 0;
    for (int offset = 0, total = 0;; ++expectedLast) {
        total = 0;
        for (int h : heights) {
            total += h;
        }
        if (total - offset <= client.Height() || expectedLast + 1 >= page->GetButtonCount()) {
            break;
        }
        offset += heights[static_cast<size_t>(expectedLast)];
    }
    ASSERT_GE(expectedLast, 2) << "the fixture must need several steps";

    CRect rect;
    down.GetWindowRect(rect);
    const auto deliver = [&](UINT message, WPARAM flags) {
        MSG msg{};
        msg.hwnd = down.GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = MAKELPARAM(rect.Width() / 2, rect.Height() / 2);
        msg.pt = rect.CenterPoint();
        if (!CWnd::WalkPreTranslateTree(m_frame->GetSafeHwnd(), &msg)) {
            ::DispatchMessageW(&msg);
        }
    };
    ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
    deliver(WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(page->GetFirstVisibleButton(), 1) << "one step at the press";
    for (int step = 2; step <= expectedLast; ++step) {
        m_harness.Advance(199);
        EXPECT_EQ(page->GetFirstVisibleButton(), step - 1) << step;
        m_harness.Advance(1);
        EXPECT_EQ(page->GetFirstVisibleButton(), step) << step;
    }
    m_harness.Advance(1000);
    EXPECT_EQ(page->GetFirstVisibleButton(), expectedLast) << "stops at the last button";
    EXPECT_FALSE(page->CanScrollDown());
    EXPECT_LE(page->GetButton(page->GetButtonCount() - 1)->GetRect().bottom, client.bottom);
    EXPECT_TRUE(page->GetScrollButton(TRUE).IsWindowVisible());
    deliver(WM_LBUTTONUP, 0);

    // Taller again: the page scrolls back until no space is left below the last button.
    page->SetWindowPos(nullptr, 0, 0, 120, 1000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(page->GetFirstVisibleButton(), 0);
    EXPECT_EQ(page->GetScrollOffset(), 0);
}

// The shortcut bar as a person sees it: three pages, the middle one active with its buttons.
TEST_F(OutlookBarTest, Picture) {
    CRXKMToolBarImages& images = CRXKMOutlookBarPane::GetPageImages();
    images.SetImageSize(CSize(32, 32));
    ASSERT_TRUE(images.Load(IDB_DEMO_SHORTCUTS));
    CRXKMOutlookBar* bar = MakeBar(FALSE);
    const wchar_t* names[] = {L"Favourites", L"Planning", L"Reports"};
    for (int i = 0; i < 3; ++i) {
        CRXKMOutlookBarPane* page = MakePage(bar, 2500 + static_cast<UINT>(i));
        AddButtons(page, 2 + 2 * i);
        bar->GetTabWnd()->AddTab(page, names[i], static_cast<UINT>(-1), TRUE);
    }
    bar->GetTabWnd()->SetActiveTab(1);
    m_frame->RecalcLayout();
    m_harness.Pump();
    EXPECT_TRUE(m_harness.WriteWindowPng(m_frame->GetSafeHwnd(),
                                         PELLMARK_PICTURE_DIR "/toolkit-shortcut-bar.png"));
    images.Clear();
}

} // namespace
