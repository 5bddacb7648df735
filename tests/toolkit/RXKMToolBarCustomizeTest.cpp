// Customising toolbars: where a dragged button would land, and buttons dragged with the mouse
// between bars, off every bar, beside themselves, copied and Alt-dragged.

#include "ToolBarFixture.h"

#include "platform/afx/Menu.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Shared base of the suites below, which alias it to get their own names. It adds geometry and id
// helpers and resets the static customising switches.
class CustomizeFixture : public ToolBarFixture {
protected:
    void TearDown() override {
        // Both switches are static and would carry over into the next test; they are cleared while
        // the bars still exist.
        CRXKMToolBar::SetCustomizeMode(FALSE);
        CRXKMToolBar::m_bAltCustomization = FALSE;
        ToolBarFixture::TearDown();
    }
    static CRect Rect(const CRXKMToolBar* bar, int index) {
        // The rectangle is in the bar's client coordinates, the same ones FindDropIndex takes;
        // mouse moves need Screen() on top.
        CRect rect;
        bar->GetItemRect(index, rect);
        return rect;
    }
    POINT Screen(const CRXKMToolBar* bar, CPoint client) {
        return platform::testing::Harness::ScreenPoint(bar->GetSafeHwnd(), client);
    }
    static std::vector<UINT> Ids(const CRXKMToolBar* bar) {
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            // Separators show up in the list as id 0.
            ids.push_back(bar->GetButton(i)->m_nID);
        }
        return ids;
    }
};

using FindDropIndexTest = CustomizeFixture;

TEST_F(FindDropIndexTest, RowsVerticalAndEmptyBars) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
    bar->EnableCustomizeButton(TRUE);
    // Wide enough for every button on one row.
    bar->SetWindowPos(nullptr, 0, 0, 600, 30, SWP_NOMOVE | SWP_NOZORDER);
    const CRect first = Rect(bar, 0);
    // The bar has 14 buttons of its own, 0 to 13; the customise button enabled above comes after
    // them at index 14.
    const CRect last = Rect(bar, 13);
    struct Case {
        const char* name;
        CPoint point;
        int index;
        int edge;
    };
    // A point in the left half of button i gives index i and the button's left edge; one in the
    // right half gives i + 1 and its right edge. Two pixels inside the right edge of button 0
    // therefore gives 1.
    const Case cases[] = {
        {"left half of the first", {first.left + 2, first.top + 3}, 0, first.left},
        {"right half of the first", {first.right - 2, first.top + 3}, 1, first.right},
        {"above the bar counts as the first row", {first.right - 2, -20}, 1, first.right},
        {"beyond the last: before the chevron", {last.right + 40, last.top + 3}, 14, last.right},
    };
    for (const Case& c : cases) {
        CRect marker;
        EXPECT_EQ(bar->FindDropIndex(c.point, marker), c.index) << c.name;
        // Six pixels across the edge, moved inside the client area at its border.
        EXPECT_EQ(marker.Width(), 6) << c.name;
        // Only containment is checked, because a marker pushed in from the border is no longer
        // centred: an edge at x = 2 would give 0 to 6 instead of -1 to 5.
        EXPECT_LE(marker.left, c.edge) << c.name;
        EXPECT_GE(marker.right, c.edge) << c.name;
    }

    // Two rows: the end of the first row, and the start of the second.
    bar->SetWindowPos(nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_GE(bar->WrapButtons(150), 2);
    // The rectangles read below are valid only after the wrapped buttons have been placed again.
    bar->RepositionButtons();
    int secondRow = -1;
    for (int i = 1; i < 14 && secondRow < 0; ++i) {
        // The first visible button lying wholly below button 0 starts the second row. Hidden
        // buttons are passed over because their rectangles say nothing about a row. The bound of
        // 14 keeps the customise button out.
        if (Rect(bar, i).top >= Rect(bar, 0).bottom && !bar->GetButton(i)->IsHidden()) {
            secondRow = i;
        }
    }
    ASSERT_GT(secondRow, 0);
    int endOfFirst = secondRow - 1;
    // A button hidden at the row break is not the visible end of the first row, so the search
    // steps back over it.
    while (bar->GetButton(endOfFirst)->IsHidden()) {
        --endOfFirst;
    }
    CRect marker;
    const CRect end = Rect(bar, endOfFirst);
    // The index follows the last visible button and need not equal secondRow. If button 5 ended
    // the row and 6 were hidden, the drop here would give 6, while the second row would start at
    // 7.
    EXPECT_EQ(bar->FindDropIndex(CPoint(end.right + 30, end.top + 2), marker), endOfFirst + 1);
    const CRect start = Rect(bar, secondRow);
    EXPECT_EQ(bar->FindDropIndex(CPoint(start.left + 2, start.top + 2), marker), secondRow);
    // The top of the marker shows which row it belongs to, which the index alone cannot tell at a
    // row break.
    EXPECT_EQ(marker.top, start.top);

    // An empty bar (the chevron alone) takes the drop anywhere.
    ASSERT_TRUE(bar->SetButtons(nullptr, 0));
    CRect client;
    bar->GetClientRect(client);
    // With no button to measure against, the index is 0 and the marker covers the whole client
    // area.
    EXPECT_EQ(bar->FindDropIndex(CPoint(5, 5), marker), 0);
    EXPECT_EQ(marker, client);
}

TEST_F(FindDropIndexTest, AVerticalBarRefusesBelowItsLastButton) {
    // The fixture's list owns the bar; the raw pointer is just for use within the test. It is
    // built by hand here because it has to be docked at the left side.
    m_bars.push_back(std::make_unique<ProbeToolBar>());
    ProbeToolBar* bar = m_bars.back().get();
    ASSERT_TRUE(bar->Create(m_frame, kStyle, 0xEA33));
    ASSERT_TRUE(bar->LoadToolBar(174));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // Docking has to be enabled on the bar first. The left dock bar is what turns it vertical, as
    // the next assertion confirms before any vertical geometry is used.
    m_frame->DockControlBar(bar, RXKM_IDW_DOCKBAR_LEFT);
    ASSERT_FALSE(bar->IsHorizontal());
    const CRect first = Rect(bar, 0);
    const CRect last = Rect(bar, bar->GetButtonCount() - 1);
    CRect marker;
    // On a vertical bar the halves are upper and lower: two pixels above the bottom of button 0
    // lies in its lower half, so the index is 1.
    EXPECT_EQ(bar->FindDropIndex(CPoint(first.left + 3, first.bottom - 2), marker), 1);
    EXPECT_EQ(marker.Height(), 6);
    // This edge is far enough from the border for the six-pixel marker to stay centred, three
    // pixels to each side.
    EXPECT_EQ(marker.CenterPoint().y, first.bottom);
    // -1 means no drop here, unlike the horizontal bar above, where a point beyond the last button
    // still gives the end index.
    EXPECT_EQ(bar->FindDropIndex(CPoint(last.left + 3, last.bottom + 10), marker), -1);
}

// Drags in customise mode between the main toolbar and the View toolbar.
class CustomizeDragTest : public CustomizeFixture {
protected:
    void SetUp() override {
        CustomizeFixture::SetUp();
        // The main bar starts with 14 buttons and the View bar with 6; the counts in the tests
        // below build on these.
        m_main = AddToolBar(128, 0xEA31);
        m_view = AddToolBar(174, 0xEA32);
        m_harness.Pump();
    }
    // Press at `from` on the main bar, leave the button, go to `to` on `target`, and release
    // (with `before` run just before the release).
    void Drag(CPoint from, const CRXKMToolBar* target, CPoint to,
              const std::function<void()>& before = {}, UINT modifiers = 0) {
        m_harness.MoveTo(Screen(m_main, from));
        // Modifiers go down before the press, since an Alt-drag is recognised by the press itself.
        m_harness.HoldModifiers(modifiers);
        m_harness.Press();
        // Forty pixels down takes the pointer off the pressed button before it heads for the
        // target.
        m_harness.MoveTo(Screen(m_main, CPoint(from.x, from.y + 40)));
        m_harness.MoveTo(Screen(target, to));
        // One pixel away and back gives the target several moves to follow and still ends exactly
        // on the requested point.
        m_harness.MoveTo(Screen(target, CPoint(to.x, to.y + 1)));
        m_harness.MoveTo(Screen(target, to));
        if (before) {
            // Runs with the left button still held, so a key sent from here reaches a drag in
            // progress.
            before();
        }
        m_harness.Release();
        m_harness.Pump();
        // Lifted only after the release has been pumped, so that the drop is handled with Ctrl or
        // Alt still down.
        m_harness.ReleaseModifiers(modifiers);
        m_harness.Pump();
    }
    CPoint AfterViewsLast() const {
        // Measured afresh on each call, because the View bar grows with each drop. Two pixels
        // inside the right edge is the right half, so the drop goes after the last button.
        const CRect last = Rect(m_view, m_view->GetButtonCount() - 1);
        return CPoint(last.right - 2, last.top + 4);
    }

    ProbeToolBar* m_main = nullptr;
    ProbeToolBar* m_view = nullptr;
};

TEST_F(CustomizeDragTest, MovesCopiesDeletesAndCancels) {
    // The ids before any drag; later checks name the buttons by their place in this list, whatever
    // index they have by then.
    const std::vector<UINT> main = Ids(m_main);
    CRXKMToolBar::SetCustomizeMode(TRUE);

    // Onto the View bar after its last button: moved there.
    Drag(Centre(m_main, 0), m_view, AfterViewsLast());
    EXPECT_EQ(m_main->GetButtonCount(), 13);
    ASSERT_EQ(m_view->GetButtonCount(), 7);
    EXPECT_EQ(m_view->GetButton(6)->m_nID, main[0]);

    // With Ctrl: copied, the source keeps its button.
    const CPoint viewsFirst(Rect(m_view, 0).left + 3, Rect(m_view, 0).top + 4);
    // main[0] has already moved away, so the button now at index 0 is main[1]. The point is in the
    // left half of View's first button, which makes the copy land at index 0.
    Drag(Centre(m_main, 0), m_view, viewsFirst, {}, platform::testing::kCtrl);
    EXPECT_EQ(m_main->GetButtonCount(), 13);
    ASSERT_EQ(m_view->GetButtonCount(), 8);
    EXPECT_EQ(m_view->GetButton(0)->m_nID, main[1]);

    // Escape before the release: nothing changes anywhere.
    Drag(Centre(m_main, 0), m_view, viewsFirst, [&] { m_harness.Key(VK_ESCAPE); });
    // The left button is still released after the Escape, so the unchanged counts show that the
    // drag had ended and was not just paused.
    EXPECT_EQ(m_main->GetButtonCount(), 13);
    EXPECT_EQ(m_view->GetButtonCount(), 8);

    // Off every bar: the button is gone.
    m_harness.MoveTo(Screen(m_main, Centre(m_main, 0)));
    // Spelled out here because Drag() needs a target bar, and these points lie over none.
    m_harness.Press();
    m_harness.MoveTo(Screen(m_main, CPoint(300, 300)));
    m_harness.MoveTo(Screen(m_main, CPoint(310, 320)));
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(m_main->GetButtonCount(), 12);
    EXPECT_EQ(m_main->GetButton(0)->m_nID, main[2]);
    EXPECT_EQ(m_view->GetButtonCount(), 8);
    // Customise mode was switched on by call, so the drags leave it on; compare the Alt-drag
    // below.
    EXPECT_TRUE(CRXKMToolBar::IsCustomizeMode());
}

TEST_F(CustomizeDragTest, BesideItselfAGroupStartsOrEnds) {
    CRXKMToolBar::SetCustomizeMode(TRUE);
    struct Case {
        const char* name;
        int button;
        int fromOffset; // from the button's left edge
        // Also counted from the left edge, so the difference is the distance moved: 3 to 7 is 4
        // pixels right, 19 to 3 is 16 pixels left.
        int toOffset;
        bool separatorBefore;
    };
    // Button 1 follows a button; button 5 follows a separator.
    const Case cases[] = {
        {"8 px right starts a group", 1, 3, 14, true},
        {"4 px right does nothing", 2, 3, 7, false},
        {"16 px left ends the group", 5, 19, 3, false},
    };
    for (const Case& c : cases) {
        // Remembered by id because the index changes: a separator put before button 1 moves it to
        // 2, and removing the one before button 5 moves it to 4.
        const UINT id = m_main->GetButton(c.button)->m_nID;
        const CRect rect = Rect(m_main, c.button);
        Drag(CPoint(rect.left + c.fromOffset, rect.top + 5), m_main,
             CPoint(rect.left + c.toOffset, rect.top + 5));
        const int at = m_main->CommandToIndex(id);
        // The next check looks at the item before this one, so the button must not be first.
        ASSERT_GT(at, 0) << c.name;
        EXPECT_EQ((m_main->GetButton(at - 1)->m_nStyle & TBBS_SEPARATOR) != 0, c.separatorBefore)
            << c.name;
        // The button numbers in the table refer to the original layout, so a separator added or
        // removed by one case must not shift the next.
        m_main->RestoreOriginalState();
        m_harness.Pump();
    }
}

TEST_F(CustomizeDragTest, NextToAMergedSeparatorItLandsWhereTheMarkerWas) {
    // ... 57637 | 57607 | 57643 57644: moving 57607 merges the separators around it.
    ASSERT_TRUE(m_main->RemoveButton(9));
    m_main->AdjustLayout();
    m_harness.Pump();
    ASSERT_EQ(m_main->GetButton(9)->m_nID, 57607U);
    CRXKMToolBar::SetCustomizeMode(TRUE);
    const CRect target = Rect(m_main, 11);
    // The right half of item 11, 57643, gives drop index 12. Taking 57607 out of index 9 also
    // removes one of the two separators around it, so two items before that point vanish and the
    // button lands at 12 - 2 = 10, right after 57643.
    Drag(Centre(m_main, 9), m_main, CPoint(target.right - 3, target.top + 5));
    const std::vector<UINT> expected = {57600, 32812, 57601, 57603, 0,     57635,
                                        57634, 57637, 0,     57643, 57607, 57644};
    EXPECT_EQ(Ids(m_main), expected);
}

TEST_F(CustomizeDragTest, AltDragMovesAndLeavesCustomiseModeOff) {
    // Customise mode itself is not switched on here; holding Alt has to be enough.
    CRXKMToolBar::m_bAltCustomization = TRUE;
    const UINT id = m_main->GetButton(0)->m_nID;
    Drag(Centre(m_main, 0), m_view, AfterViewsLast(), {}, platform::testing::kAlt);
    EXPECT_FALSE(CRXKMToolBar::IsCustomizeMode());
    EXPECT_EQ(m_main->GetButtonCount(), 13);
    ASSERT_EQ(m_view->GetButtonCount(), 7);
    EXPECT_EQ(m_view->GetButton(6)->m_nID, id);

    // Without the option an Alt-press is an ordinary press.
    CRXKMToolBar::m_bAltCustomization = FALSE;
    // Starts from the result of the first drag, so unchanged means 13 and 7 buttons, not the
    // original 14 and 6.
    Drag(Centre(m_main, 0), m_view, AfterViewsLast(), {}, platform::testing::kAlt);
    EXPECT_EQ(m_main->GetButtonCount(), 13);
    EXPECT_EQ(m_view->GetButtonCount(), 7);
}

using CustomizeMenuTest = CustomizeFixture;

TEST_F(CustomizeMenuTest, CommandsActOnTheSelectedButton) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    // A command without a string: it has no text to show.
    const int stringless = bar->InsertButton(new CRXKMToolbarButton(40999, 2), 1);
    // The new button moves 32812 to index 2 and 57601 to 3; the indices in the table count from
    // this layout.
    ASSERT_EQ(stringless, 1);
    CRXKMToolBar::SetCustomizeMode(TRUE);
    struct Case {
        const char* name;
        // An index into the bar as the cases before it have left it.
        int selected;
        UINT command;
        // May be empty, and is then skipped; otherwise it runs on the selected button before the
        // command.
        std::function<void(CRXKMToolbarButton*)> prepare;
        std::function<void(ProbeToolBar*)> check;
        int beeps;
    };
    // The cases run in order on one bar with no reset. Start Group puts a separator at 2 and moves
    // 32812 to 3; the next case selects 3 and removes that separator again; Delete then takes
    // 57600 away, leaving 40999 first.
    const Case cases[] = {
        {"Text without a string beeps and keeps the image",
         1,
         ID_RXKBARRES_TOOLBAR_TEXT,
         {},
         [](ProbeToolBar* b) {
             EXPECT_TRUE(b->GetButton(1)->m_bImage);
             EXPECT_FALSE(b->GetButton(1)->m_bText);
         },
         1},
        {"Text, then Image", 0, ID_RXKBARRES_TOOLBAR_IMAGE,
         [](CRXKMToolbarButton* button) {
             // Starts from text alone, so that the Image command has both flags to change.
             button->m_bText = TRUE;
             button->m_bImage = FALSE;
         },
         [](ProbeToolBar* b) {
             EXPECT_TRUE(b->GetButton(0)->m_bImage);
             EXPECT_FALSE(b->GetButton(0)->m_bText);
         },
         0},
        {"Reset to Default gives the command's image back", 0, ID_RXKBARRES_TOOLBAR_RESET,
         [](CRXKMToolbarButton* button) {
             // Both the image number and the image flag are disturbed, so the reset has to put
             // back each of them.
             button->SetImage(7);
             button->m_bImage = FALSE;
         },
         [](ProbeToolBar* b) {
             EXPECT_EQ(b->GetButton(0)->GetImage(), CRXKMToolBar::GetDefaultImage(57600));
             EXPECT_TRUE(b->GetButton(0)->m_bImage);
             EXPECT_FALSE(b->GetButton(0)->m_bText);
         },
         0},
        {"Start Group inserts a separator before the selection",
         2,
         ID_RXKBARRES_TOOLBAR_START_GROUP,
         {},
         [](ProbeToolBar* b) {
             EXPECT_TRUE((b->GetButton(2)->m_nStyle & TBBS_SEPARATOR) != 0);
             // The selection stays with the button, not with the index, so it moves from 2 to 3.
             EXPECT_EQ(b->m_iSelected, 3);
         },
         0},
        {"Start Group after a separator removes it",
         3,
         ID_RXKBARRES_TOOLBAR_START_GROUP,
         {},
         [](ProbeToolBar* b) {
             EXPECT_EQ(b->GetButton(2)->m_nID, 32812U);
             EXPECT_EQ(b->m_iSelected, 2);
         },
         0},
        {"Delete",
         0,
         ID_RXKBARRES_TOOLBAR_DELETE,
         {},
         [](ProbeToolBar* b) {
             EXPECT_EQ(b->GetButton(0)->m_nID, 40999U);
             // The selected button no longer exists, so nothing is selected.
             EXPECT_EQ(b->m_iSelected, -1);
         },
         0},
    };
    for (const Case& c : cases) {
        // Set directly in place of a click, so the commands are tested without any mouse handling.
        bar->m_iSelected = c.selected;
        if (c.prepare) {
            c.prepare(bar->GetButton(c.selected));
        }
        // The harness keeps a running count, so only the difference belongs to this case.
        const int beeps = m_harness.Beeps();
        // SendMessage returns after the command has been handled, so the check can follow without
        // pumping.
        bar->SendMessage(WM_COMMAND, c.command);
        c.check(bar);
        EXPECT_EQ(m_harness.Beeps() - beeps, c.beeps) << c.name;
    }
}

TEST_F(CustomizeMenuTest, TheMenuFollowsTheButton) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_RXKBARRES_POPUP_CUSTOMIZE));
    // The sub-menu belongs to the loaded menu and is valid only as long as that menu is.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The first button: no group to start, its image shown.
    EXPECT_TRUE(bar->UpdateButtonContextMenu(bar->GetButton(0), popup));
    EXPECT_TRUE(popup->GetMenuState(ID_RXKBARRES_TOOLBAR_START_GROUP, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup->GetMenuState(ID_RXKBARRES_TOOLBAR_IMAGE, MF_BYCOMMAND) & MF_CHECKED);

    // The first update has greyed and checked items, so the second half starts from a freshly
    // loaded menu.
    ASSERT_TRUE(menu.DestroyMenu());
    ASSERT_TRUE(menu.LoadMenu(IDR_RXKBARRES_POPUP_CUSTOMIZE));
    // Destroying the menu destroyed its sub-menu as well, so the old pointer must be replaced.
    popup = menu.GetSubMenu(0);
    // After a separator: the group is checked; text and image both shown.
    CRXKMToolbarButton* button = bar->GetButton(5);
    // The image is already shown; with a text set and switched on as well, the combined entry is
    // the one that applies.
    button->m_bText = TRUE;
    button->m_strText = L"Cut";
    EXPECT_TRUE(bar->UpdateButtonContextMenu(button, popup));
    EXPECT_TRUE(popup->GetMenuState(ID_RXKBARRES_TOOLBAR_START_GROUP, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup->GetMenuState(ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT, MF_BYCOMMAND) &
                MF_CHECKED);
}

using RestoreOriginalStateTest = CustomizeFixture;

TEST_F(RestoreOriginalStateTest, RebuildsFromTheResourceAndResendsTheReset) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    const std::vector<UINT> original = Ids(bar);
    // One button removed and another added, so the restore has to undo both kinds of change.
    ASSERT_TRUE(bar->RemoveButton(0));
    ASSERT_GE(bar->InsertButton(new CRXKMToolbarButton(32827, 0)), 0);
    // Drops whatever was recorded during set-up, so that the list afterwards holds the reset sent
    // by the restore alone.
    m_frame->resets.clear();
    EXPECT_TRUE(bar->CanBeRestored());
    EXPECT_TRUE(bar->RestoreOriginalState());
    EXPECT_EQ(Ids(bar), original);
    // Exactly one reset reaches the frame, and it carries the resource id 128, not the bar's
    // control id.
    EXPECT_EQ(m_frame->resets, (std::vector<WPARAM>{128}));

    // A bar made without a resource cannot be reset.
    m_bars.push_back(std::make_unique<ProbeToolBar>());
    ProbeToolBar* bare = m_bars.back().get();
    // Created but never given LoadToolBar, so there is no resource to rebuild from and both calls
    // below return false.
    ASSERT_TRUE(bare->Create(m_frame, kStyle, 0xEA36));
    EXPECT_FALSE(bare->CanBeRestored());
    EXPECT_FALSE(bare->RestoreOriginalState());
}

} // namespace
