// The toolbar: loading from toolbar resources, the button list, wrapping and the chevron,
// the mouse, prompts and tool tips, the command state and the user toolbars of the frames.

#include "ToolBarFixture.h"

#include "tests/toolkit/resources/resource.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/OldToolCmdUI.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMTabWnd.h"
#include "toolkit/docking/RXKMTabbedToolbar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ToolBarLoadTest = ToolBarFixture;

// The image strip is shared by all bars, so load order decides every offset. Bar 174 contributes
// five images, then bar 128 adds one for each of its eleven commands: 14 buttons less the
// separators at 4, 8 and 11. That makes 5 + 11 = 16, and swapping the two loads below would change
// each expected number.
TEST_F(ToolBarLoadTest, MainToolbarSizesAndCommandImagesFromTheBarsOffset) {
    ProbeToolBar* first = AddToolBar(174, 0xEA32);
    ProbeToolBar* main = AddToolBar(128, 0xEA31);
    EXPECT_EQ(main->GetButtonSize(), CSize(22, 21));
    EXPECT_EQ(main->GetImageSize(), CSize(16, 15));
    EXPECT_EQ(main->GetButtonCount(), 14);
    EXPECT_EQ(main->GetResourceID(), 128U);
    // The View bar's five images come first in the shared strip.
    EXPECT_EQ(first->GetImagesOffset(), 0);
    EXPECT_EQ(main->GetImagesOffset(), 5);
    EXPECT_EQ(CRXKMToolBar::GetImages()->GetCount(), 16);
    // Separators take no image, so the image number falls behind the button index after each one.
    // Save is button 3 and gets 5 + 3 = 8, but Cut is button 5 and gets 9, because the separator
    // at 4 is skipped. Command 32828 belongs to the first bar and therefore lies below the offset
    // of 5.
    const std::pair<UINT, int> images[] = {{57600, 5},  {32812, 6},  {57603, 8}, {57635, 9},
                                           {57609, 12}, {57644, 15}, {32828, 1}};
    for (const auto& [command, image] : images) {
        EXPECT_EQ(CRXKMToolBar::GetDefaultImage(command), image) << command;
    }
    EXPECT_EQ(main->GetButton(3)->GetImage(), 8);
    EXPECT_TRUE((main->GetButton(4)->m_nStyle & TBBS_SEPARATOR) != 0);
    // Each load told the frame which resource the buttons came from.
    EXPECT_EQ(m_frame->resets, (std::vector<WPARAM>{174, 128}));
}

// Button and image sizes are shared too. Loading a resource with larger images into a third bar
// must change the two bars loaded earlier, so all three are checked. The button is the image plus
// six pixels each way: 24 by 22 gives 30 by 28, just as 16 by 15 gave 22 by 21.
TEST_F(ToolBarLoadTest, OtherSizesResizeEveryUnlockedBar) {
    ProbeToolBar* main = AddToolBar(128, 0xEA31);
    ProbeToolBar* view = AddToolBar(174, 0xEA32);
    // The vector owns the bar through a unique_ptr, so the raw pointer taken from it stays valid
    // even if a later push_back moves the vector's storage.
    m_bars.push_back(std::make_unique<ProbeToolBar>());
    ProbeToolBar* larger = m_bars.back().get();
    ASSERT_TRUE(larger->Create(m_frame, kStyle, 0xEA35));
    ASSERT_TRUE(larger->LoadToolBar(IDR_LARGER_TOOLBAR, 0, 0, FALSE, 0, 0, 178));
    for (const CRXKMToolBar* bar : {main, view, larger}) {
        EXPECT_EQ(bar->GetButtonSize(), CSize(30, 28));
        EXPECT_EQ(bar->GetImageSize(), CSize(24, 22));
    }
}

TEST_F(ToolBarLoadTest, ALeadingSeparatorIsDroppedAndTwoInARowStay) {
    m_bars.push_back(std::make_unique<ProbeToolBar>());
    ProbeToolBar* bar = m_bars.back().get();
    ASSERT_TRUE(bar->Create(m_frame, kStyle, 0xEA35));
    ASSERT_TRUE(bar->LoadToolBar(IDR_SEPARATOR_FIRST_TOOLBAR, 0, 0, FALSE, 0, 0, 174));
    // Four entries are left: a command, two separators and a command. Loading drops only a
    // separator with nothing before it and does not merge neighbours, unlike RemoveButton, which
    // does.
    ASSERT_EQ(bar->GetButtonCount(), 4);
    EXPECT_EQ(bar->GetButton(0)->m_nID, 32827U);
    EXPECT_TRUE((bar->GetButton(1)->m_nStyle & TBBS_SEPARATOR) != 0);
    EXPECT_TRUE((bar->GetButton(2)->m_nStyle & TBBS_SEPARATOR) != 0);
    EXPECT_EQ(bar->GetButton(3)->m_nID, 32828U);
}

TEST_F(ToolBarLoadTest, ADamagedOrMissingResourceLeavesTheBarAsItWas) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    // One resource exists but cannot be parsed, and the other number has no resource at all. Both
    // must fail before the bar gives up its old buttons, so count, resource number and size are
    // all compared with the values from the good load.
    for (UINT resource : {static_cast<UINT>(IDR_DAMAGED_TOOLBAR), 4242U}) {
        EXPECT_FALSE(bar->LoadToolBar(resource)) << resource;
        EXPECT_EQ(bar->GetButtonCount(), 14) << resource;
        EXPECT_EQ(bar->GetResourceID(), 128U) << resource;
        EXPECT_EQ(bar->GetButtonSize(), CSize(22, 21)) << resource;
    }
}

using ToolBarButtonsTest = ToolBarFixture;

TEST_F(ToolBarButtonsTest, InsertingAroundTheChevron) {
    struct Case {
        int at;
        int expected;
        bool afterChevron;
    };
    // The bar holds 14 buttons plus the chevron, so 15 entries. Position -1 means append, yet
    // lands at 14, in front of the chevron. Position 15 equals the count and is the one way to get
    // behind it. Anything past the count, or below -1, is refused with -1.
    const Case cases[] = {
        {-1, 14, false}, {15, 15, true}, {0, 0, false}, {16, -1, false}, {-2, -1, false}};
    for (const Case& c : cases) {
        // Each case starts from a newly loaded bar, since a button inserted by an earlier case
        // would shift the positions expected here.
        ProbeToolBar* bar = AddToolBar(128, 0xEA31);
        bar->EnableCustomizeButton(TRUE);
        ASSERT_EQ(bar->GetButtonCount(), 15);
        auto* button = new CRXKMToolbarButton(57601, -1);
        const int index = bar->InsertButton(button, c.at);
        EXPECT_EQ(index, c.expected) << c.at;
        // A refused button was not taken over by the bar, so it still belongs to the caller and
        // has to be deleted here. After a successful insert the test must not delete it.
        if (index < 0) {
            delete button;
            continue;
        }
        EXPECT_EQ(bar->GetButton(index), button) << c.at;
        const bool chevronLast = bar->GetButton(bar->GetButtonCount() - 1) ==
                                 static_cast<CRXKMToolbarButton*>(bar->GetCustomizeButton());
        EXPECT_EQ(chevronLast, !c.afterChevron) << c.at;
    }
}

TEST_F(ToolBarButtonsTest, RemovingMergesSeparatorsAndShiftsTheIndexes) {
    // 0 New, 1 New project, 2 Open, 3 Save, 4 |, 5 Cut, 6 Copy, 7 Paste, 8 |, 9 Preview,
    // 10 Print, 11 |, 12 Undo, 13 Redo.
    struct Case {
        std::vector<int> removed;
        int count;
        int hot;
        int pressed;
        int selected;
    };
    // In the third case, removing Cut, Copy and Paste brings separators 4 and 8 together and one
    // goes as well: 14 - 4 = 10 entries, and the hot index drops from 10 to 6. The pressed button
    // was Cut itself, so that index becomes -1. In the fourth, Undo, Redo and separator 11 go, and
    // all three indexes lie below them and stay.
    const Case cases[] = {
        {{1}, 13, 9, 4, 1},        // before all three: each moves down
        {{10}, 13, -1, 5, 2},      // the hot one: cleared
        {{5, 5, 5}, 10, 6, -1, 2}, // the group between two separators: one separator left
        {{12, 12}, 11, 10, 5, 2},  // the last group: its separator trails and goes
    };
    for (const Case& c : cases) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA31);
        // The three indexes are set directly, without mouse messages, to give RemoveButton known
        // values to adjust: Print is hot, Cut is pressed and Open is selected.
        bar->m_iHighlighted = 10;
        bar->m_iButtonCapture = 5;
        bar->m_iSelected = 2;
        // The indexes apply one after another to the shrinking list. Removing 5 three times takes
        // Cut, Copy and Paste, as the next button moves into place 5 each time.
        for (int index : c.removed) {
            EXPECT_TRUE(bar->RemoveButton(index));
        }
        EXPECT_EQ(bar->GetButtonCount(), c.count) << c.removed.front();
        EXPECT_EQ(bar->m_iHighlighted, c.hot) << c.removed.front();
        EXPECT_EQ(bar->m_iButtonCapture, c.pressed) << c.removed.front();
        EXPECT_EQ(bar->m_iSelected, c.selected) << c.removed.front();
        for (int i = 1; i < bar->GetButtonCount(); ++i) {
            const bool both = (bar->GetButton(i - 1)->m_nStyle & TBBS_SEPARATOR) != 0 &&
                              (bar->GetButton(i)->m_nStyle & TBBS_SEPARATOR) != 0;
            EXPECT_FALSE(both) << c.removed.front() << " at " << i;
        }
        EXPECT_FALSE((bar->GetButton(bar->GetButtonCount() - 1)->m_nStyle & TBBS_SEPARATOR) != 0);
    }
    ProbeToolBar* bar = AddToolBar(174, 0xEA32);
    bar->EnableCustomizeButton(TRUE);
    // The last entry is the chevron, which RemoveButton refuses to take out, just as it refuses an
    // index past the end.
    EXPECT_FALSE(bar->RemoveButton(bar->GetButtonCount() - 1));
    EXPECT_FALSE(bar->RemoveButton(99));
    // Emptied without commands, the bar keeps its chevron.
    EXPECT_TRUE(bar->SetButtons(nullptr, 3));
    ASSERT_EQ(bar->GetButtonCount(), 1);
    EXPECT_EQ(bar->GetButton(0), static_cast<CRXKMToolbarButton*>(bar->GetCustomizeButton()));
}

using ToolBarLayoutTest = ToolBarFixture;

TEST_F(ToolBarLayoutTest, ThreeAndAHalfButtonsWrapAfterTheThird) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
    const UINT ids[] = {57600, 32812, 57601, 0, 57603, 57635};
    ASSERT_TRUE(bar->SetButtons(ids, 6, FALSE));
    ASSERT_EQ(bar->GetButtonCount(), 6);
    // The length is 77 pixels, three and a half buttons of 22. Three buttons use 66, and a fourth
    // would need 88, so the row ends there and two rows result.
    EXPECT_EQ(bar->WrapButtons(22 * 7 / 2), 2);
    for (int i = 0; i < 6; ++i) {
        // The wrap flag sits on the separator at index 3, not on the third button, so the
        // separator closes the row and Save opens the next.
        EXPECT_EQ(bar->GetButton(i)->m_bWrap, i == 3) << i;
    }
    // The separator stays at the end of the first row and takes no room in the second.
    EXPECT_EQ(bar->CalcSize(FALSE), CSize(1 + 3 * 22, 21 + 5 + 21));
}

TEST_F(ToolBarLayoutTest, TheBisectedWidthGivesTheSameRows) {
    ProbeToolBar* bar = AddToolBar(178, 0xEA34, false);
    // The lengths run from nothing to far more than one row needs, with values in between that do
    // not fall on a button boundary.
    for (int length : {0, 30, 50, 77, 120, 200, 333, 32767}) {
        const int rows = bar->WrapButtons(length);
        // WrapToLength must reach the row count of the direct wrap, and it leaves its own wrap
        // flags behind. CalcSize on the next line measures those, so the order of the calls
        // matters.
        EXPECT_EQ(bar->WrapToLength(length, FALSE), rows) << length;
        // A row cannot be narrower than one button and its leading pixel, 1 + 22 = 23. That is the
        // limit for length 0, where the requested width cannot be met.
        EXPECT_LE(bar->CalcSize(FALSE).cx, std::max(length, 23)) << length;
    }
}

TEST_F(ToolBarLayoutTest, TrailingButtonsGoBehindTheChevronOnlyWhenDocked) {
    ProbeToolBar* docked = AddToolBar(128, 0xEA31);
    docked->EnableCustomizeButton(TRUE);
    CCustomizeButton* chevron = docked->GetCustomizeButton();
    CRect inside(0, 0, 0, 0);
    // Starting from an empty rectangle turns the result into plain insets, so inside.right can
    // later be added to a window width to find the inside edge.
    docked->CalcInsideRect(inside, TRUE);
    // The narrowest window that shows every button: the last one ends at the inside edge and
    // no room is kept for the chevron.
    int fit = 0;
    // Each step lays the bar out again one pixel narrower. The first width that pushes a button
    // behind the chevron is one too small, so the fitting width is that plus one. If nothing is
    // ever hidden, fit stays 0 and the assertion below stops the test.
    for (int width = 400; width > 100; --width) {
        docked->SetWindowPos(nullptr, 0, 0, width, 25, SWP_NOMOVE | SWP_NOZORDER);
        if (!chevron->GetInvisibleButtons().empty()) {
            fit = width + 1;
            break;
        }
    }
    ASSERT_GT(fit, 0);
    docked->SetWindowPos(nullptr, 0, 0, fit, 25, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(chevron->IsHidden());
    EXPECT_EQ(docked->GetButton(13)->GetRect().right, fit + inside.right);
    // Narrower: the trailing buttons go behind a visible chevron, in their order.
    docked->SetWindowPos(nullptr, 0, 0, fit - 60, 25, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(chevron->IsHidden());
    // Hiding the last two 22-pixel buttons frees only 44 of the 60 pixels taken away, so at least
    // three entries have to go.
    ASSERT_GE(chevron->GetInvisibleButtons().size(), 3U);
    EXPECT_EQ(chevron->GetInvisibleButtons().back(), docked->GetButton(13));
    EXPECT_TRUE(docked->GetButton(13)->IsHidden());
    // Buttons still shown must end at or before the chevron's left edge, otherwise the two would
    // overlap. Hidden ones are skipped, as their rectangles say nothing about the visible row.
    for (int i = 0; i < 14; ++i) {
        if (!docked->GetButton(i)->IsHidden()) {
            EXPECT_LE(docked->GetButton(i)->GetRect().right, chevron->GetRect().left) << i;
        }
    }

    // The same buttons at the same narrow width, but not docked: nothing is hidden and the chevron
    // stays out of sight, so width alone does not trigger the overflow.
    ProbeToolBar* loose = AddToolBar(128, 0xEA32, false);
    loose->EnableCustomizeButton(TRUE);
    loose->SetWindowPos(nullptr, 0, 0, fit - 60, 25, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(loose->GetCustomizeButton()->IsHidden());
    EXPECT_TRUE(loose->GetCustomizeButton()->GetInvisibleButtons().empty());
    EXPECT_FALSE(loose->GetButton(13)->IsHidden());
}

TEST_F(ToolBarLayoutTest, FloatingTextLabelsCentreEachRow) {
    ProbeToolBar* bar = AddToolBar(174, 0xEA32, false);
    bar->EnableTextLabels(TRUE);
    bar->SetWindowPos(nullptr, 0, 0, 600, 60, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    bar->GetClientRect(client);
    // The rectangle is narrowed from the client area to the space inside the borders, so both
    // margins below are measured from where the buttons may really lie.
    bar->CalcInsideRect(client, TRUE);
    const int left = bar->GetButton(0)->GetRect().left - (client.left + 1);
    const int right = client.right - bar->GetButton(5)->GetRect().right;
    EXPECT_GT(left, 50);
    // The margins may differ by one pixel, because an odd amount of free space cannot be split
    // evenly.
    EXPECT_LE(std::abs(left - right), 1);
    // Labelled buttons are taller than the plain ones.
    EXPECT_GT(bar->GetRowHeight(), 21);
}

// A floating toolbar's frame is resized only in the toolbar's own steps: a pull that changes no
// row leaves the frame as it is, a narrower pull wraps the buttons and the frame takes their size.
TEST_F(ToolBarLayoutTest, AFloatingFrameResizesInTheToolbarsSteps) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    ASSERT_TRUE(bar->FloatControlBar(CRect(100, 200, 500, 260), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    CRect window;
    mini->GetWindowRect(window);

    CRect pulled = window;
    pulled.right += 3;
    // The handler answers by rewriting the rectangle that lParam points to. A pull of three pixels
    // is put back to the current window, so the frame does not move at all.
    mini->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&pulled));
    EXPECT_EQ(pulled, window) << "three pixels make no new row";

    CRect narrower = window;
    // The left edge is the one being dragged, so the size correction must be made on that side and
    // the right and top edges have to keep their place.
    narrower.left += window.Width() / 2;
    mini->SendMessage(WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&narrower));
    EXPECT_EQ(narrower.right, window.right) << "the far edge stays";
    EXPECT_EQ(narrower.top, window.top);
    EXPECT_GT(narrower.Height(), window.Height()) << "the buttons wrap into more rows";
    // Subtracting the halved width, instead of halving again, allows for rounding: a width of 301
    // moves the edge by 150 and leaves 151.
    EXPECT_LE(narrower.Width(), window.Width() - window.Width() / 2)
        << "the rows are no wider than the length asked for";
}

// A tabbed toolbar never takes a side alignment or border, docks only at the top or the
// bottom, and takes toolbars as tabs without their grippers, sized to the largest.
TEST_F(ToolBarLayoutTest, ATabbedToolbarTakesToolbarsAsTabs) {
    CRXKMTabbedToolbar tabbed;
    // The style deliberately asks for a left alignment and borders on all sides, so the check
    // below shows that creation strips the side bits. The gripper, in contrast, must be present.
    ASSERT_TRUE(tabbed.CreateEx(m_frame, kStyle | CBRS_ALIGN_LEFT | CBRS_BORDER_ANY, 0xEA40, 1));
    const DWORD sides = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT;
    EXPECT_EQ(tabbed.GetBarStyle() & sides, 0U);
    EXPECT_NE(tabbed.GetBarStyle() & CBRS_GRIPPER, 0U);
    tabbed.EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(tabbed.GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));

    ProbeToolBar* first = AddToolBar(174, 0xEA41, false);
    ProbeToolBar* second = AddToolBar(128, 0xEA42, false);
    // The gripper has to be there beforehand, or its absence after AddTab would prove nothing.
    ASSERT_NE(first->GetBarStyle() & CBRS_GRIPPER, 0U);
    ASSERT_TRUE(tabbed.AddTab(first));
    // The second tab is added without activating it, which is why the active tab is still 0
    // afterwards.
    ASSERT_TRUE(tabbed.AddTab(second, TRUE, FALSE));
    EXPECT_EQ(first->GetBarStyle() & CBRS_GRIPPER, 0U) << "tabs lose their gripper";
    EXPECT_EQ(first->GetParent(), tabbed.GetTabWnd());
    EXPECT_EQ(tabbed.GetTabWnd()->GetTabsNum(), 2);
    EXPECT_EQ(tabbed.GetTabWnd()->GetActiveTab(), 0);
    CRect tabs;
    tabbed.GetTabWnd()->GetWindowRect(tabs);
    const CSize largest = tabbed.GetTabWnd()->GetMaxWindowSize();
    EXPECT_GE(tabs.Width(), largest.cx);
    // The tab window needs room for the largest toolbar and, on top of that, for the strip of
    // tabs, so the tab height is added only to the vertical check.
    EXPECT_GE(tabs.Height(), largest.cy + tabbed.GetTabWnd()->GetTabsHeight());
    // The tab window is now the parent of the toolbar windows, so they are destroyed together with
    // it, while the local object is still alive.
    tabbed.DestroyWindow();
}

using ToolBarInputTest = ToolBarFixture;

TEST_F(ToolBarInputTest, PromptIds) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    const std::pair<UINT, UINT> cases[] = {{static_cast<UINT>(-1), 0xE001},
                                           {0xF060, 0xEF06},
                                           {0xF000, 0xEF00},
                                           {0xFF00, 0xEF1F},
                                           {0xFFFE, 0xEF1F},
                                           {57603, 57603}};
    // System commands from 0xF000 up map to prompts from 0xEF00, one for every 16: 0xF060 is 0x60
    // above the base, and 0x60 / 16 = 6 gives 0xEF06. 0xFF00 would give 0xEFF0 and is held at
    // 0xEF1F. The value -1 stands for no command and gives the idle prompt, and ordinary commands
    // such as 57603 are their own prompt.
    for (const auto& [command, prompt] : cases) {
        m_frame->prompts.clear();
        bar->ShowCommandPrompt(command);
        EXPECT_EQ(m_frame->prompts, std::vector<UINT>{prompt}) << command;
    }
    // The hook is a static flag shared by all toolbars. While it is set no prompt is sent, and it
    // is cleared again so that later tests start without it.
    CRXKMToolBar::SetHelpModeHook(TRUE);
    m_frame->prompts.clear();
    bar->ShowCommandPrompt(57603);
    CRXKMToolBar::SetHelpModeHook(FALSE);
    EXPECT_TRUE(m_frame->prompts.empty());
}

TEST_F(ToolBarInputTest, HelpModeAsksTheClickedButtonForItsHelpAndEscEndsIt) {
    using platform::testing::Harness;
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    platform::testing::ModalScripts scripts(m_harness);
    scripts.AnswerMessageBoxes({IDOK});
    m_frame->SetFocus();
    // Queued before the command: the help loop delivers it.
    m_harness.Click(Harness::ScreenPoint(bar->GetSafeHwnd(), Centre(bar, 3)));
    // SendMessage does not return until help mode has ended, so the click or key that ends it must
    // already be in the queue. Without one the loop would have nothing to finish it.
    m_frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    // Save's help, and Save itself not run; no help viewer here, so the user is told.
    EXPECT_EQ(m_frame->helps,
              (std::vector<std::pair<DWORD_PTR, UINT>>{{0x10000 + 57603, HELP_CONTEXT}}));
    // The list holds only the help command itself, which shows that the click on Save was
    // swallowed by help mode.
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{ID_CONTEXT_HELP});
    ASSERT_EQ(scripts.MessageBoxes().size(), 1U);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Failed to launch help.");
    EXPECT_FALSE(m_frame->m_bHelpMode);
    EXPECT_FALSE(CRXKMToolBar::IsHelpModeHook());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Escape leaves the loop without asking for help, so the counts of help requests and message
    // boxes stay at one from the first round. The mode flag, the hook and the mouse capture must
    // be released on this path too.
    m_harness.Key(VK_ESCAPE);
    m_frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_EQ(m_frame->helps.size(), 1U);
    EXPECT_EQ(scripts.MessageBoxes().size(), 1U);
    EXPECT_FALSE(m_frame->m_bHelpMode);
    EXPECT_FALSE(CRXKMToolBar::IsHelpModeHook());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ToolBarInputTest, AClickSendsTheCommandAndAReleaseElsewhereNothing) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    const CPoint save = Centre(bar, 3);
    bar->SendMessage(WM_MOUSEMOVE, 0, At(save));
    EXPECT_EQ(bar->GetHotButtonIndex(), 3);
    EXPECT_EQ(m_frame->prompts.back(), 57603U);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(save));
    EXPECT_TRUE((bar->GetButton(3)->m_nStyle & TBBS_PRESSED) != 0);
    bar->SendMessage(WM_LBUTTONUP, 0, At(save));
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{57603});
    EXPECT_FALSE((bar->GetButton(3)->m_nStyle & TBBS_PRESSED) != 0);
    // The idle prompt, then the button under the mouse is hot again.
    ASSERT_GE(m_frame->prompts.size(), 2U);
    EXPECT_EQ(m_frame->prompts[m_frame->prompts.size() - 2], 0xE001U);
    EXPECT_EQ(m_frame->prompts.back(), 57603U);

    // The button is pressed on Save and released over Cut. Save loses its pressed look as soon as
    // the mouse leaves it, and the release runs neither command, since press and release must hit
    // the same button.
    m_frame->commands.clear();
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(save));
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(Centre(bar, 5)));
    EXPECT_FALSE((bar->GetButton(3)->m_nStyle & TBBS_PRESSED) != 0);
    bar->SendMessage(WM_LBUTTONUP, 0, At(Centre(bar, 5)));
    EXPECT_TRUE(m_frame->commands.empty());
    EXPECT_EQ(bar->GetButton(3)->m_nStyle, 0U);
}

// A window manager gives the keyboard to a floating toolbar's frame when the user drags it or
// clicks a button on it. The drag and the click still work, the toolbar keeps serving the main
// frame, which stays active, and the dialogs opened after that (by the bar's own buttons or
// anything else) are the frame's and centred on it, not on the bar.
TEST_F(ToolBarInputTest, AFloatingBarTheWindowManagerFocusesLeavesDialogsToTheFrame) {
    using platform::testing::Harness;
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    ASSERT_TRUE(bar->FloatControlBar(CRect(400, 300, 700, 340), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const HWND frame = m_frame->GetSafeHwnd();
    m_frame->SetFocus();
    m_harness.Pump();
    ASSERT_EQ(::GetActiveWindow(), frame);
    // What the display reports when its window manager hands the keyboard to the bar's frame.
    const auto focusTheBar = [mini] {
        // The event enters through the router, as one from the display would, so the normal focus
        // handling runs. The window handle passes through ULONG_PTR to reach the event's 64-bit
        // field.
        platform::backend::InputEvent focused;
        focused.kind = platform::backend::InputEvent::Kind::Focused;
        focused.window =
            static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(mini->GetSafeHwnd()));
        platform::user::Desktop::Get().Router().Inject(focused);
    };

    CRect before;
    mini->GetWindowRect(before);
    CRect caption;
    mini->GetCaptionRect(caption);
    // The caption rectangle is relative to the window, so it is added to the window's corner. The
    // grip lies six pixels inside the caption, at half its height.
    const CPoint grip = before.TopLeft() + CSize(caption.left + 6, caption.CenterPoint().y);
    m_harness.MoveTo(grip);
    m_harness.Press();
    // The focus arrives while the mouse button is down, in the middle of the drag, where a change
    // of activation could cancel it.
    focusTheBar();
    // Every position is counted from the grip, not from the previous step, so the last one, with i
    // = 4, is the whole move: 80 to the left and 40 down.
    for (int i = 1; i <= 4; ++i) {
        m_harness.MoveTo(grip + CSize(-20 * i, 10 * i));
    }
    m_harness.Release();
    m_harness.Pump();
    CRect after;
    mini->GetWindowRect(after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(-80, 40)) << "the drag moved the bar";
    EXPECT_EQ(::GetActiveWindow(), frame) << "the bar took the activation from the frame";
    EXPECT_EQ(CWnd::GetSafeOwner(m_frame), frame) << "a dialog would be the bar's";

    const CPoint save = Harness::ScreenPoint(bar->GetSafeHwnd(), Centre(bar, 3));
    m_harness.MoveTo(save);
    m_harness.Press();
    // Again the focus comes between press and release. The button must keep its pressed state
    // through it, or the release would send no command.
    focusTheBar();
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{57603}) << "the click ran the button";
    EXPECT_EQ(::GetActiveWindow(), frame);
    EXPECT_EQ(CWnd::GetSafeOwner(m_frame), frame);
}

TEST_F(ToolBarInputTest, CheckBoxesToggleAndDisabledButtonsNeitherLightNorSend) {
    ProbeToolBar* bar = AddToolBar(174, 0xEA32);
    struct Case {
        UINT style;
        UINT after;
        bool sends;
    };
    // An indeterminate check box becomes checked on a click, not unchecked. The disabled button
    // keeps its style, is never hot and sends nothing.
    const Case cases[] = {
        {TBBS_CHECKBOX, TBBS_CHECKBOX | TBBS_CHECKED, true},
        {TBBS_CHECKBOX | TBBS_CHECKED, TBBS_CHECKBOX, true},
        {TBBS_CHECKBOX | TBBS_INDETERMINATE, TBBS_CHECKBOX | TBBS_CHECKED, true},
        {TBBS_DISABLED, TBBS_DISABLED, false},
    };
    for (const Case& c : cases) {
        m_frame->commands.clear();
        bar->SetButtonStyle(0, c.style);
        bar->SendMessage(WM_MOUSEMOVE, 0, At(Centre(bar, 0)));
        EXPECT_EQ(bar->GetHotButtonIndex(), c.sends ? 0 : -1) << c.style;
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(bar, 0)));
        bar->SendMessage(WM_LBUTTONUP, 0, At(Centre(bar, 0)));
        EXPECT_EQ(bar->GetButton(0)->m_nStyle, c.after) << c.style;
        EXPECT_EQ(m_frame->commands.size(), c.sends ? 1U : 0U) << c.style;
        // The pointer is moved off the button so that no hot state is carried into the next case,
        // which matters for the disabled one that expects -1.
        bar->SendMessage(WM_MOUSEMOVE, 0, At(CPoint(2, 2)));
    }
}

TEST_F(ToolBarInputTest, EscapeDeactivatesTheBarAndAContextMenuGoesToTheFrame) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    bar->SendMessage(WM_MOUSEMOVE, 0, At(Centre(bar, 2)));
    ASSERT_EQ(bar->GetHotButtonIndex(), 2);
    // The key message is handed straight to PreTranslateMessage, where the bar sees Escape before
    // normal dispatch. TRUE means the key was used up.
    MSG msg{bar->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(bar->PreTranslateMessage(&msg));
    EXPECT_EQ(bar->GetHotButtonIndex(), -1);
    EXPECT_EQ(m_frame->prompts.back(), 0xE001U);

    bar->SendMessage(WM_MOUSEMOVE, 0, At(Centre(bar, 3)));
    ASSERT_EQ(bar->GetHotButtonIndex(), 3);
    bar->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->GetSafeHwnd()),
                     MAKELPARAM(120, 40));
    EXPECT_EQ(bar->GetHotButtonIndex(), -1);
    // The screen position reaches the frame unchanged in lParam, and the bar drops its hot button
    // before the menu appears.
    EXPECT_EQ(m_frame->popups, std::vector<LPARAM>{MAKELPARAM(120, 40)});
}

TEST_F(ToolBarInputTest, ToolTipsNameTheShortcutKey) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    struct Case {
        BOOL tooltips;
        BOOL shortcuts;
        int index;
        INT_PTR answer;
        std::wstring text;
    };
    // New Project has no shortcut, so no empty brackets may follow its name. Index 4 is a
    // separator and has no tip, and with tool tips switched off even Save answers -1.
    const Case cases[] = {
        {TRUE, TRUE, 3, 57603, L"Save (Ctrl+S)"},
        {TRUE, FALSE, 3, 57603, L"Save"},
        {TRUE, TRUE, 1, 32812, L"New Project"},
        {TRUE, TRUE, 4, -1, L""},
        {FALSE, TRUE, 3, -1, L""},
    };
    for (const Case& c : cases) {
        // Both settings are static and apply to all toolbars, so they are switched back on after
        // the loop.
        CRXKMToolBar::m_bShowTooltips = c.tooltips;
        CRXKMToolBar::m_bShowShortcutKeys = c.shortcuts;
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        EXPECT_EQ(bar->OnToolHitTest(Centre(bar, c.index), &info), c.answer) << c.index;
        const std::wstring text = info.lpszText != nullptr ? info.lpszText : L"";
        EXPECT_EQ(text, c.text) << c.index;
        // The hit test allocates the text and the caller frees it. When there is no tip the
        // pointer is still null from the initialisation, which free accepts.
        std::free(info.lpszText);
    }
    CRXKMToolBar::m_bShowTooltips = TRUE;
    CRXKMToolBar::m_bShowShortcutKeys = TRUE;
}

TEST_F(ToolBarInputTest, TheCommandStateReachesTheButtons) {
    ProbeToolBar* bar = AddToolBar(174, 0xEA32);
    COldToolCmdUI state;
    state.m_pOther = bar;
    state.m_nIndex = 0;
    struct Step {
        std::function<void()> apply;
        UINT style;
    };
    // The steps run in order on the same button, each starting from the style the last one left. A
    // check value outside 0 to 2, here 7, counts as checked, and SetCheck(0) removes the check but
    // leaves the button a check box.
    const Step steps[] = {
        {[&] { state.Enable(FALSE); }, TBBS_DISABLED},
        {[&] { state.Enable(TRUE); }, 0},
        {[&] { state.SetCheck(1); }, TBBS_CHECKBOX | TBBS_CHECKED},
        {[&] { state.SetCheck(2); }, TBBS_CHECKBOX | TBBS_INDETERMINATE},
        {[&] { state.SetCheck(7); }, TBBS_CHECKBOX | TBBS_CHECKED},
        {[&] { state.SetCheck(0); }, TBBS_CHECKBOX},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(bar->GetButton(0)->m_nStyle, step.style);
    }
    // Menu text carries its shortcut after a tab, and only the part before the tab becomes the
    // button text. Once the text is locked, a further SetText changes nothing.
    state.SetText(L"Zoom\tCtrl+Plus");
    EXPECT_EQ(bar->GetButtonText(0), CString(L"Zoom"));
    bar->m_bLockedText = TRUE;
    state.SetText(L"Other");
    EXPECT_EQ(bar->GetButtonText(0), CString(L"Zoom"));
}

TEST_F(ToolBarInputTest, MnemonicsRunTheirCommandAndHelpFindsNoButtonInEmptySpace) {
    ProbeToolBar* bar = AddToolBar(174, 0xEA32);
    bar->SetButtonTextMode(0, L"&Zoom", TRUE, TRUE);
    // A doubled ampersand is a literal one and marks no mnemonic, so R finds no button, while the
    // single one in the first label makes Z known.
    bar->SetButtonTextMode(1, L"Fa&&r", TRUE, TRUE);
    bar->RebuildMnemonics();
    const std::pair<UINT, bool> keys[] = {{'Z', true}, {'R', false}, {'Q', false}};
    for (const auto& [key, known] : keys) {
        m_frame->commands.clear();
        EXPECT_EQ(bar->ProcessCommandKey(key), known ? TRUE : FALSE) << key;
        // Pumping delivers queued messages before the commands are compared, so a command that was
        // posted is counted as well.
        m_harness.Pump();
        EXPECT_EQ(m_frame->commands, known ? std::vector<UINT>{32827} : std::vector<UINT>{}) << key;
    }
    CRect client;
    bar->GetClientRect(client);
    // The point lies two pixels from the right edge, beyond the last button, and -1 tells the help
    // code that nothing was hit.
    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(client.right - 2, 2)), -1);
}

using UserToolbarTest = ToolBarFixture;

TEST_F(UserToolbarTest, WithTheRangeUnsetNoneIsCreated) {
    platform::testing::ModalScripts scripts(m_harness);
    scripts.AnswerMessageBoxes({IDOK});
    // Creation fails with 0 after showing one message box, which needs its scripted answer
    // beforehand because the box is modal and would otherwise wait.
    const LRESULT answer =
        m_frame->SendMessage(RXKTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(L"Mine"));
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1U);
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"You can't create more than 1 user-defined toolbars!");
    EXPECT_TRUE(m_frame->GetFrameImpl().GetUserToolbars().empty());
    ProbeToolBar* bar = AddToolBar(174, 0xEA32);
    // An ordinary toolbar is not in the frame's list of user toolbars, so the delete request is
    // refused and its window must survive.
    EXPECT_EQ(m_frame->SendMessage(RXKTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(bar)), FALSE);
    EXPECT_TRUE(::IsWindow(bar->GetSafeHwnd()));
}

} // namespace
