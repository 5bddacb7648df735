// The themed look over a stand-in visual-styles library whose three entry points record what
// they are asked: which theme class, part and state each operation draws, the classes opened
// and closed; a class the library lacks leaves that class's operations to the flat look, a
// missing entry point leaves every operation to it, and without the library the themed look
// draws pixel for pixel as the flat one.

#include "toolkit/customize/RXKMWinXPVisualManager.h"

#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMGroupPane.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/customize/RXKMButton.h"
#include "toolkit/docking/RXKMCaptionButton.h"

#include "Canvas.h"

#include "platform/afx/AfxApi.h"
#include "platform/base/Library.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace platform::testing;

namespace {

// Runs the themed manager against fake theme functions registered as an in-process library, and
// compares the calls they record with a table of expected draws. The fakes are plain functions, so
// they share one global record, which also tells them which classes to refuse. A manager opens its
// classes while it is constructed, so a test registers the library and sets the refused classes
// first. The operation table serves two purposes: with the library its rows are checked against
// the recorded draws, and without it the rows are drawn by both the themed and the flat manager
// and the pixels compared.
constexpr COLORREF kGround = RGB(0, 0, 255);

using Draw = std::tuple<std::wstring, int, int>; // class, part, state

// The whole record is replaced by a fresh object to start over. That also drops the opened
// classes, so it must not happen while a manager still holds handles from before: a later draw
// would look its handle up in an empty list.
struct FakeThemes {
    std::set<std::wstring> missing;
    std::vector<std::wstring> opened; // by handle − 1
    std::vector<Draw> draws;
    std::vector<CRect> rects;
    // Counts the calls without noting which handle was closed, so a test can compare totals but
    // not pairs.
    int closes = 0;
    bool clipGiven = false;
};

FakeThemes g_themes;

// The handle is the number of classes opened so far, so the first is 1 and a successful open is
// never null. A refused class is not recorded and uses up no number. After a second round of ten
// opens, TOOLBAR has handle 11 and is found at index 10.
HTHEME FakeOpenThemeData(HWND, LPCWSTR pszClassList) {
    if (g_themes.missing.count(pszClassList) != 0) {
        return nullptr;
    }
    g_themes.opened.emplace_back(pszClassList);
    return reinterpret_cast<HTHEME>(g_themes.opened.size());
}

// A closed class stays in the opened list. Removing it would shift the indexes behind handles
// still in use and let a later open hand out a number twice.
HRESULT FakeCloseThemeData(HTHEME) {
    ++g_themes.closes;
    return S_OK;
}

HRESULT FakeDrawThemeBackground(HTHEME hTheme, HDC, int iPartId, int iStateId, const RECT* pRect,
                                const RECT* pClipRect) {
    // A null handle becomes the largest index here, so at() throws instead of recording a draw for
    // some other class.
    const auto index = reinterpret_cast<std::size_t>(hTheme) - 1;
    g_themes.draws.emplace_back(g_themes.opened.at(index), iPartId, iStateId);
    g_themes.rects.emplace_back(*pRect);
    // Stays true once any call has passed a clip rectangle, so one check after many operations
    // covers them together.
    g_themes.clipGiven = g_themes.clipGiven || pClipRect != nullptr;
    return S_OK;
}

// Both the names and their order are compared with the opens of a new manager. The ten entries are
// also where the close and open totals of 10 and 20 come from.
const std::vector<std::wstring> kClassOrder = {L"TOOLBAR",   L"BUTTON",     L"STATUS",   L"WINDOW",
                                               L"REBAR",     L"COMBOBOX",   L"PROGRESS", L"HEADER",
                                               L"SCROLLBAR", L"EXPLORERBAR"};

class ThemedLookTest : public ::testing::Test {
protected:
    // The record outlives a test, including its set of refused classes, so it is emptied before
    // the next manager is built.
    void SetUp() override {
        g_themes = FakeThemes{};
        RXKMGetGlobalData().UpdateSysColors();
    }
    // The manager class and the registered library belong to the process, not to the test object,
    // and would otherwise still be in force in the next test.
    void TearDown() override {
        CRXKMVisualManager::SetManagerClass(nullptr);
        platform::UnregisterInProcessLibrary(L"UxTheme.dll");
    }
    // Must run before the manager under test is constructed. Without the drawing function the
    // library still counts as loaded, but the manager then opens no class at all.
    static void InstallLibrary(bool withDraw = true) {
        platform::InProcessEntryPoints entryPoints = {
            {"OpenThemeData", reinterpret_cast<FARPROC>(&FakeOpenThemeData)},
            {"CloseThemeData", reinterpret_cast<FARPROC>(&FakeCloseThemeData)},
        };
        if (withDraw) {
            entryPoints["DrawThemeBackground"] =
                reinterpret_cast<FARPROC>(&FakeDrawThemeBackground);
        }
        platform::RegisterInProcessLibrary(L"UxTheme.dll", entryPoints);
    }

    Harness harness;
};

// One operation as a test drives it.
struct Operation {
    // The name is more than a failure label: DrawThemedOperations leaves out operations with
    // "group" in it, so a new group operation needs that word and others must avoid it.
    const char* name;
    // Takes the base class, so that the same operation can be run on the themed and on the flat
    // manager.
    std::function<void(CRXKMVisualManager&, CDC*)> run;
    // The draws in the order they must happen. An empty list means that the operation must not
    // reach the theme library.
    std::vector<Draw> expected;
};

std::vector<Operation> ThemedOperations() {
    // These helpers return closures that run long after the helper has returned, so the arguments
    // are captured by value. This one calls both the interior and the border operation, yet its
    // rows expect a single draw: one of the two must leave the theme library alone.
    const auto button = [](UINT style, CRXKMVisualManager::RXKMBUTTON_STATE state) {
        return [style, state](CRXKMVisualManager& look, CDC* dc) {
            CRXKMToolbarButton b(100, -1, nullptr);
            b.m_nStyle = style;
            look.OnFillButtonInterior(dc, &b, CRect(0, 0, 24, 22), state);
            look.OnDrawButtonBorder(dc, &b, CRect(0, 0, 24, 22), state);
        };
    };
    // Pressed needs both flags: pushed while hot gives state 3, but pushed with the mouse
    // elsewhere falls back to state 1. Disabled wins over hot and gives 4.
    const auto caption = [](BOOL hot, BOOL pushed, BOOL disabled) {
        return [=](CRXKMVisualManager& look, CDC* dc) {
            CRXKMCaptionButton b(HTCLOSE);
            b.m_bFocused = hot;
            b.m_bPushed = pushed;
            look.OnDrawCaptionButton(dc, &b, TRUE, TRUE, FALSE, disabled);
            // Drawing must leave the button's own flags as they were, even where the disabled
            // argument overrules them.
            EXPECT_EQ(b.m_bFocused, hot);
            EXPECT_EQ(b.m_bPushed, pushed);
        };
    };
    // A disabled style wins over the highlight and gives state 4, and so does a pressed style,
    // which gives 3. SC_MAXIMIZE has no themed part, so its row expects no draw.
    const auto system = [](UINT command, UINT style, BOOL highlight) {
        return [=](CRXKMVisualManager& look, CDC* dc) {
            look.OnDrawMenuSystemButton(dc, CRect(0, 0, 16, 14), command, style, highlight);
        };
    };
    // The rows pass several flags at once to fix their rank: disabled before dropped before hot,
    // giving states 4, 3 and 2, with 1 when none is set.
    const auto combo = [](BOOL disabled, BOOL dropped, BOOL hot) {
        return [=](CRXKMVisualManager& look, CDC* dc) {
            look.OnDrawComboDropButton(dc, CRect(0, 0, 14, 18), disabled, dropped, hot, nullptr);
        };
    };
    // Flat outranks hot: with both set the state is 3, not 2.
    const auto header = [](BOOL flat, int hot) {
        return [=](CRXKMVisualManager& look, CDC* dc) {
            CRect rect(0, 0, 40, 18);
            look.OnDrawFlatOrRaisedBorder(nullptr, dc, rect, flat, hot);
        };
    };
    // A named group takes two draws, and their order is part of the expectation. A group without a
    // name is expected to take none.
    const auto group = [](BOOL special, BOOL collapsed, BOOL hot, const wchar_t* name) {
        return [=](CRXKMVisualManager& look, CDC* dc) {
            RXKMGroup g;
            g.m_rect = CRect(0, 0, 120, 24);
            g.m_strName = name;
            g.m_bIsSpecial = special;
            g.m_bIsCollapsed = collapsed;
            look.OnDrawGroupCaption(dc, &g, hot, 0, TRUE);
        };
    };
    // The rows favour inputs that compete. "button disabled" is also checked and highlighted and
    // still expects state 4, while a checked button that is highlighted expects 6 rather than the
    // plain checked 5.
    return {
        {"separator horizontal",
         [](CRXKMVisualManager& look, CDC* dc) {
             CRXKMBaseControlBar bar;
             look.OnDrawSeparator(dc, &bar, CRect(0, 0, 8, 22), TRUE);
         },
         {{L"TOOLBAR", 5, 0}}},
        {"separator vertical",
         [](CRXKMVisualManager& look, CDC* dc) {
             CRXKMBaseControlBar bar;
             look.OnDrawSeparator(dc, &bar, CRect(0, 0, 22, 8), FALSE);
         },
         {{L"TOOLBAR", 6, 0}}},
        {"button normal", button(0, CRXKMVisualManager::ButtonsIsRegular), {{L"TOOLBAR", 1, 1}}},
        {"button hot", button(0, CRXKMVisualManager::ButtonsIsHighlighted), {{L"TOOLBAR", 1, 2}}},
        {"button pressed",
         button(TBBS_PRESSED, CRXKMVisualManager::ButtonsIsPressed),
         {{L"TOOLBAR", 1, 3}}},
        {"button disabled",
         button(TBBS_DISABLED | TBBS_CHECKED, CRXKMVisualManager::ButtonsIsHighlighted),
         {{L"TOOLBAR", 1, 4}}},
        {"button checked",
         button(TBBS_CHECKED, CRXKMVisualManager::ButtonsIsPressed),
         {{L"TOOLBAR", 1, 5}}},
        {"button hot checked",
         button(TBBS_CHECKED, CRXKMVisualManager::ButtonsIsHighlighted),
         {{L"TOOLBAR", 1, 6}}},
        {"gripper horizontal",
         [](CRXKMVisualManager& look, CDC* dc) {
             CRXKMBaseControlBar bar;
             look.OnDrawBarGripper(dc, CRect(0, 0, 8, 24), TRUE, &bar);
         },
         {{L"REBAR", 1, 0}}},
        {"gripper vertical",
         [](CRXKMVisualManager& look, CDC* dc) {
             CRXKMBaseControlBar bar;
             look.OnDrawBarGripper(dc, CRect(0, 0, 24, 8), FALSE, &bar);
         },
         {{L"REBAR", 2, 0}}},
        {"caption button idle", caption(FALSE, FALSE, FALSE), {{L"BUTTON", 1, 1}}},
        {"caption button hot", caption(TRUE, FALSE, FALSE), {{L"BUTTON", 1, 2}}},
        {"caption button pressed", caption(TRUE, TRUE, FALSE), {{L"BUTTON", 1, 3}}},
        {"caption button pushed away", caption(FALSE, TRUE, FALSE), {{L"BUTTON", 1, 1}}},
        {"caption button disabled", caption(TRUE, FALSE, TRUE), {{L"BUTTON", 1, 4}}},
        {"minimise", system(SC_MINIMIZE, 0, FALSE), {{L"WINDOW", 16, 1}}},
        {"close hot", system(SC_CLOSE, 0, TRUE), {{L"WINDOW", 20, 2}}},
        {"restore pressed", system(SC_RESTORE, TBBS_PRESSED, TRUE), {{L"WINDOW", 21, 3}}},
        {"close disabled", system(SC_CLOSE, TBBS_DISABLED, TRUE), {{L"WINDOW", 20, 4}}},
        {"maximise", system(SC_MAXIMIZE, 0, TRUE), {}},
        {"pane without border",
         [](CRXKMVisualManager& look, CDC* dc) {
             look.OnDrawStatusBarPaneBorder(dc, nullptr, CRect(0, 0, 40, 18), 0, 0x0100);
         },
         {{L"STATUS", 1, 0}}},
        {"progress empty",
         [](CRXKMVisualManager& look, CDC* dc) {
             // With a total of 0 there is no share to work out, so just the first of the two
             // progress parts is expected.
             look.OnDrawStatusBarProgress(dc, nullptr, CRect(0, 0, 100, 18), 0, 0, 0, (COLORREF)-1,
                                          (COLORREF)-1, TRUE);
         },
         {{L"PROGRESS", 1, 0}}},
        {"progress a quarter",
         [](CRXKMVisualManager& look, CDC* dc) {
             look.OnDrawStatusBarProgress(dc, nullptr, CRect(0, 0, 106, 18), 4, 1, 0, (COLORREF)-1,
                                          (COLORREF)-1, FALSE);
             // The filled part is measured inside a margin of 3: 106 by 18 leaves 3 to 103 across,
             // 100 wide, and 1 of 4 is 25, so it ends at 28. The rectangles are not cleared
             // between operations, hence the last one is taken. When the look draws flat there are
             // none, and back() on an empty vector is undefined.
             if (!g_themes.rects.empty()) {
                 EXPECT_EQ(g_themes.rects.back(), CRect(3, 3, 28, 15));
             }
         },
         {{L"PROGRESS", 1, 0}, {L"PROGRESS", 3, 0}}},
        {"size box",
         [](CRXKMVisualManager& look, CDC* dc) {
             look.OnDrawStatusBarSizeBox(dc, nullptr, CRect(0, 0, 14, 14));
         },
         {{L"SCROLLBAR", 10, 1}}},
        {"combo disabled", combo(TRUE, TRUE, TRUE), {{L"COMBOBOX", 1, 4}}},
        {"combo dropped", combo(FALSE, TRUE, TRUE), {{L"COMBOBOX", 1, 3}}},
        {"combo hot", combo(FALSE, FALSE, TRUE), {{L"COMBOBOX", 1, 2}}},
        {"combo normal", combo(FALSE, FALSE, FALSE), {{L"COMBOBOX", 1, 1}}},
        {"header flat", header(TRUE, 1), {{L"HEADER", 1, 3}}},
        {"header hot", header(FALSE, 1), {{L"HEADER", 1, 2}}},
        {"header", header(FALSE, 0), {{L"HEADER", 1, 1}}},
        {"window background",
         [](CRXKMVisualManager& look, CDC* dc) {
             look.OnFillWindowBackground(dc, CRect(0, 0, 9, 9));
         },
         {{L"EXPLORERBAR", 1, 0}}},
        {"group hot expanded",
         group(FALSE, FALSE, TRUE, L"Group"),
         {{L"EXPLORERBAR", 8, 0}, {L"EXPLORERBAR", 6, 2}}},
        {"special group collapsed",
         group(TRUE, TRUE, FALSE, L"Group"),
         {{L"EXPLORERBAR", 12, 0}, {L"EXPLORERBAR", 11, 1}}},
        {"group without a name", group(FALSE, FALSE, FALSE, L""), {}},
        {"group background",
         [](CRXKMVisualManager& look, CDC* dc) { look.OnDrawExtra2(dc, CRect(0, 0, 9, 9), 0, 0); },
         {{L"EXPLORERBAR", 5, 0}}},
        {"special group background",
         [](CRXKMVisualManager& look, CDC* dc) { look.OnDrawExtra2(dc, CRect(0, 0, 9, 9), 1, 0); },
         {{L"EXPLORERBAR", 9, 0}}},
    };
}

// Each operation draws its theme class's part in the state the button or pane is in, as one
// call without a clip rectangle.
TEST_F(ThemedLookTest, EachOperationDrawsItsPartAndState) {
    InstallLibrary();
    CRXKMWinXPVisualManager look(TRUE);
    ASSERT_TRUE(look.IsLibraryLoaded());
    EXPECT_EQ(g_themes.opened, kClassOrder);
    for (const Operation& op : ThemedOperations()) {
        // Clears the draws alone. The opened classes must stay, because the manager's handles are
        // looked up in them.
        g_themes.draws.clear();
        ToolkitCanvas canvas(140, 30, kGround);
        op.run(look, &canvas.cdc);
        EXPECT_EQ(g_themes.draws, op.expected) << op.name;
    }
    EXPECT_FALSE(g_themes.clipGiven);
    EXPECT_EQ(look.GetButtonExtraBorder(), CSize(2, 2));
}

// Themes are closed and opened again on every colour change and closed with the manager; the
// checked images stay shifted while the menus are themed.
TEST_F(ThemedLookTest, ThemesFollowColourChangesAndTheManager) {
    InstallLibrary();
    {
        // The inner block destroys the manager before the last count: construction opens 10, the
        // colour change closes 10 and opens 10 more, and the destructor closes those, which makes
        // 20 closes.
        CRXKMWinXPVisualManager look(TRUE);
        EXPECT_FALSE(look.IsShadowHighlightedImage());
        look.OnUpdateSystemColors();
        EXPECT_EQ(g_themes.closes, 10);
        EXPECT_EQ(g_themes.opened.size(), 20u);
        EXPECT_FALSE(look.IsShadowHighlightedImage());
    }
    EXPECT_EQ(g_themes.closes, 20);

    // Without the WINDOW class: flat menus with unshifted checked images, no extra border.
    g_themes = FakeThemes{};
    // Set after the record is renewed, which empties the set, and before the manager is built,
    // which is when it asks for its classes.
    g_themes.missing = {L"WINDOW"};
    CRXKMWinXPVisualManager look(TRUE);
    EXPECT_TRUE(look.IsShadowHighlightedImage());
    EXPECT_EQ(look.GetButtonExtraBorder(), CSize(0, 0));
}

// A class the library cannot open leaves only its own operations to the flat look.
TEST_F(ThemedLookTest, AMissingClassFallsBackThereOnly) {
    InstallLibrary();
    g_themes.missing = {L"EXPLORERBAR", L"WINDOW"};
    CRXKMWinXPVisualManager look(TRUE);
    CRXKMVisualManagerXP flat(TRUE);

    ToolkitCanvas background(10, 10, kGround);
    look.OnFillWindowBackground(&background.cdc, CRect(0, 0, 10, 10));
    EXPECT_TRUE(g_themes.draws.empty());
    // The canvas starts in kGround, so a fill that never happened would leave that colour here.
    EXPECT_EQ(background.Pixel(5, 5), GetSysColor(COLOR_WINDOW));

    // The popup-menu border is the flat one, joined to its button.
    CRXKMToolbarMenuButton opener(0, -1, L"File");
    opener.SetRect(CRect(0, 0, 30, 20));
    CRXKMPopupMenu menu;
    menu.m_pParentBtn = &opener;
    menu.m_DropDirection = CRXKMPopupMenu::DROP_DIRECTION_BOTTOM;
    ToolkitCanvas border(60, 50, kGround);
    look.OnDrawDoubleBevel(&border.cdc, &menu, CRect(0, 0, 60, 50));
    // The opener covers x from 0 to 30 and the menu drops below it, so the top edge at x 10 lies
    // under the button and takes the bar colour. At x 40 it is past the button and shows the
    // border colour.
    EXPECT_EQ(border.Pixel(10, 0), flat.GetBarFaceColor());
    EXPECT_EQ(border.Pixel(40, 0), flat.GetMenuBorderColor());

    ToolkitCanvas separator(10, 24, kGround);
    CRXKMBaseControlBar bar;
    look.OnDrawSeparator(&separator.cdc, &bar, CRect(0, 0, 8, 22), TRUE);
    // The draws were not cleared in this test, so a single entry also proves that the menu border
    // went past the theme library.
    EXPECT_EQ(g_themes.draws, (std::vector<Draw>{{L"TOOLBAR", 5, 0}}));
}

// The flat look's drawings of the operations the themed look takes over, for comparison.
void DrawThemedOperations(CRXKMVisualManager& look, ToolkitCanvas& canvas) {
    for (const Operation& op : ThemedOperations()) {
        // Group captions draw their button only when themed.
        if (std::string(op.name).find("group") != std::string::npos) {
            continue;
        }
        op.run(look, &canvas.cdc);
        // Gives the next operation its own band of 30 rows, so that no drawing covers an earlier
        // one. The 32 operations that are not skipped take 960 of the 1200 rows of the canvases
        // used below. A longer table needs taller canvases, or the last bands drop out of the
        // comparison.
        canvas.cdc.SetViewportOrg(canvas.cdc.GetViewportOrg() + CPoint(0, 30));
    }
}

// Without every entry point, or without the library, nothing is opened and every operation
// draws exactly as the flat look.
TEST_F(ThemedLookTest, WithoutTheLibraryItDrawsAsTheFlatLook) {
    for (bool library : {true, false}) {
        g_themes = FakeThemes{};
        if (library) {
            InstallLibrary(false);
        } else {
            // The library from the first round is still registered and has to go before the second
            // manager looks for it.
            platform::UnregisterInProcessLibrary(L"UxTheme.dll");
        }
        CRXKMWinXPVisualManager look(TRUE);
        EXPECT_EQ(look.IsLibraryLoaded(), library);
        EXPECT_TRUE(g_themes.opened.empty());
        EXPECT_FALSE(look.IsWindowThemed());
        CRXKMVisualManagerXP flat(TRUE);
        ToolkitCanvas themed(140, 1200, kGround);
        ToolkitCanvas plain(140, 1200, kGround);
        DrawThemedOperations(look, themed);
        DrawThemedOperations(flat, plain);
        EXPECT_EQ(themed.Snapshot(), plain.Snapshot()) << "library " << library;
        EXPECT_TRUE(g_themes.draws.empty());
    }
}

// With the class-wide theme setting, the owner-drawn button asks the themed look for its face:
// pressed while it reports a check, hot under the mouse.
TEST_F(ThemedLookTest, OwnerDrawnButtonsTakeTheThemedFace) {
    InstallLibrary();
    InitCommonControls();
    // The library is already installed at this point, so the instance fetched next can open its
    // themes.
    CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(CRXKMWinXPVisualManager));
    ASSERT_NE(dynamic_cast<CRXKMWinXPVisualManager*>(CRXKMVisualManager::GetInstance()), nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Buttons", WS_POPUP | WS_VISIBLE,
                                CRect(100, 100, 300, 200), nullptr, 0));
    CRXKMButton button;
    ASSERT_TRUE(button.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                              CRect(10, 10, 90, 40), &parent, 10));
    // The setting is shared by the whole class. From here to its reset the test uses EXPECT, which
    // carries on after a failure; an ASSERT would return early and leave the setting on for later
    // tests.
    CRXKMButton::m_bWinXPTheme = TRUE;
    // Drops anything recorded while the windows were created, so that the one expected draw comes
    // from the repaint that Pump delivers.
    g_themes.draws.clear();
    button.Invalidate();
    harness.Pump();
    EXPECT_EQ(g_themes.draws, (std::vector<Draw>{{L"BUTTON", 1, 1}}));

    button.SetCheck(1);
    g_themes.draws.clear();
    button.Invalidate();
    harness.Pump();
    EXPECT_EQ(g_themes.draws, (std::vector<Draw>{{L"BUTTON", 1, 3}}));
    CRXKMButton::m_bWinXPTheme = FALSE;
    button.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
