// The drop-down button: a short click runs its current command, a 500 ms hold drops its toolbar,
// a button chosen there becomes its command and image, the dropped toolbar stays on the screen,
// and a saved button binds to its live source toolbar again.

#include "ToolBarFixture.h"

#include "platform/afx/Menu.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "toolkit/bars/RXKMDropDownFrame.h"
#include "toolkit/bars/RXKMDropDownToolBar.h"
#include "toolkit/bars/RXKMDropDownToolbarButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Drives a drop-down button through simulated mouse input and simulated time, on a toolbar docked
// in the fixture's frame. SetUp creates the source toolbar that the button refers to;
// BarWithButton then places the button at index 0 and must run before ButtonOnScreen or Hold,
// which rely on it. Results are read from the commands the frame records and from the button's own
// state. The last two tests use buttons that are on no bar.
constexpr UINT kSourceId = 0xEA50;

class DropDownButtonTest : public ToolBarFixture {
protected:
    void SetUp() override {
        // The base comes first because the source is created as a child of m_frame.
        ToolBarFixture::SetUp();
        // The source: locked, with its own images, never shown itself.
        ASSERT_TRUE(m_source.Create(m_frame, WS_CHILD | CBRS_TOP, kSourceId));
        ASSERT_TRUE(m_source.LoadToolBar(174, 0, 0, TRUE));
        m_source.SetOwner(m_frame);
    }
    void TearDown() override {
        // The source goes before the base fixture is torn down. One test has already destroyed it
        // by then, so this call has to tolerate a second run.
        m_source.DestroyWindow();
        ToolBarFixture::TearDown();
    }

    ProbeToolBar* BarWithButton(UINT dockSide = 0) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA51, false);
        // m_button is a bare pointer used by the helpers and tests; nothing here deletes the
        // button after the bar has received it.
        m_button = new CRXKMDropDownToolbarButton(L"Views", &m_source);
        bar->InsertButton(m_button, 0);
        m_frame->DockControlBar(bar, dockSide);
        bar->AdjustLayout();
        m_frame->RecalcLayout();
        m_harness.Pump();
        return bar;
    }
    CPoint ButtonOnScreen(CRXKMToolBar* bar) {
        CPoint point = Centre(bar, 0);
        // Centre gives client coordinates, but the mouse input is given in screen coordinates.
        bar->ClientToScreen(&point);
        return point;
    }
    // Holds the button down until its toolbar drops.
    CRXKMDropDownFrame* Hold(CRXKMToolBar* bar) {
        m_harness.MoveTo(ButtonOnScreen(bar));
        // The press is not released here, so the caller has to do that. The result is null if
        // nothing dropped.
        m_harness.Press();
        m_harness.Advance(CRXKMDropDownToolbarButton::kHoldDelay);
        m_harness.Pump();
        return m_button->GetDropDownFrame();
    }

    CRXKMDropDownToolBar m_source;
    CRXKMDropDownToolbarButton* m_button = nullptr;
};

TEST_F(DropDownButtonTest, AShortClickRunsTheFirstCommandOfItsToolbar) {
    ProbeToolBar* bar = BarWithButton();
    // Before any choice is made, the button already carries the first command of its source.
    EXPECT_EQ(m_button->m_nID, 32827U);
    m_harness.Click(ButtonOnScreen(bar));
    m_harness.Pump();
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{32827}));
    EXPECT_EQ(m_button->GetDropDownFrame(), nullptr);
    // The release must also stop the timer, or the toolbar could still drop after the click.
    EXPECT_FALSE(m_button->IsHoldTimerRunning());
}

TEST_F(DropDownButtonTest, AHoldDropsTheToolbarAndTheChosenButtonStays) {
    ProbeToolBar* bar = BarWithButton();
    // Before 500 ms nothing drops.
    m_harness.MoveTo(ButtonOnScreen(bar));
    m_harness.Press();
    // Stops at 400 ms; the further 100 ms reach the delay exactly.
    m_harness.Advance(CRXKMDropDownToolbarButton::kHoldDelay - 100);
    m_harness.Pump();
    EXPECT_EQ(m_button->GetDropDownFrame(), nullptr);
    m_harness.Advance(100);
    m_harness.Pump();
    CRXKMDropDownFrame* frame = m_button->GetDropDownFrame();
    ASSERT_NE(frame, nullptr);
    // This toolbar belongs to the frame, so the reference is not used once the release has closed
    // it.
    CRXKMDropDownToolBar& dropped = frame->GetToolBar();
    // The source's own buttons, in a column under the horizontal bar's button.
    ASSERT_EQ(dropped.GetButtonCount(), 6);
    // The same pointer, not a copy: both toolbars share the button objects, so closing the dropped
    // one must not delete them.
    EXPECT_EQ(dropped.GetButton(3), m_source.GetButton(3));
    EXPECT_FALSE(dropped.IsHorizontal());

    // The third button (after a separator) is chosen.
    CPoint third = Centre(&dropped, 3);
    dropped.ClientToScreen(&third);
    m_harness.MoveTo(third);
    // The button has been down since the hold began; letting go over an item is what chooses it.
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(m_button->GetDropDownFrame(), nullptr);
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{32851}));
    EXPECT_EQ(m_button->m_nID, 32851U);
    // Index 3 counts the separator but images do not, so the third button has image 2.
    EXPECT_EQ(m_button->GetCurrentImage(), 2);
    // The source keeps its buttons.
    EXPECT_EQ(m_source.GetButtonCount(), 6);

    m_harness.Click(ButtonOnScreen(bar));
    m_harness.Pump();
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{32851, 32851}));
}

TEST_F(DropDownButtonTest, NearTheRightEdgeItOpensOnTheOtherSideOfAVerticalBar) {
    // The frame reaches x 1280, so a bar docked on its right lies against that edge.
    m_frame->MoveWindow(0, 0, 1280, 1000);
    ProbeToolBar* bar = BarWithButton(RXKM_IDW_DOCKBAR_RIGHT);
    ASSERT_FALSE(bar->IsHorizontal());
    CRXKMDropDownFrame* frame = Hold(bar);
    ASSERT_NE(frame, nullptr);
    CRect window;
    frame->GetWindowRect(window);
    CRect barRect;
    bar->GetWindowRect(barRect);
    // The dropped window ends where the bar begins, so it opens to the left without covering the
    // bar.
    EXPECT_EQ(window.right, barRect.left);
    EXPECT_LE(window.right, 1280);
    m_harness.Release();
    m_harness.Pump();
}

TEST_F(DropDownButtonTest, ASavedButtonFindsItsLiveToolbarOrDrawsWithoutOne) {
    CRXKMDropDownToolbarButton saved(L"Views", &m_source);
    // Not the source's first command, so a loaded button that merely fell back to the default
    // would be noticed.
    saved.SetCurrentCommand(32850);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        saved.Serialize(ar);
        // The archive buffers its output, so it is closed before the file's length is taken.
        ar.Close();
    }
    const auto length = static_cast<std::size_t>(file.GetLength());
    // Detach hands the buffer over to the caller, so the length is read beforehand and the data is
    // freed once copied.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    // Each call reads the same bytes from the start through its own file and archive.
    const auto load = [&bytes](CRXKMDropDownToolbarButton& button) {
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        button.Serialize(ar);
    };
    CRXKMDropDownToolbarButton bound;
    load(bound);
    EXPECT_EQ(bound.GetDropDownToolBar(), &m_source);
    EXPECT_EQ(bound.GetName().Str(), L"Views");
    EXPECT_EQ(bound.m_nID, 32850U);
    EXPECT_EQ(bound.GetCurrentImage(), 3);

    // Only the window goes; the m_source object still exists, so the null result shows that a live
    // window is needed for binding.
    m_source.DestroyWindow();
    CRXKMDropDownToolbarButton orphan;
    load(orphan);
    EXPECT_EQ(orphan.GetDropDownToolBar(), nullptr);
}

TEST_F(DropDownButtonTest, TheCustomiseMenuGreysWhatDoesNotApply) {
    CRXKMDropDownToolbarButton button(L"Views", &m_source);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The loop relies on consecutive command numbers and adds each one, so the check below finds
    // them all.
    for (UINT command = ID_RXKBARRES_TOOLBAR_RESET; command <= ID_RXKBARRES_TOOLBAR_START_GROUP;
         ++command) {
        menu.AppendMenu(MF_STRING, command, L"item");
    }
    EXPECT_TRUE(button.AdjustCustomizeMenu(&menu));
    for (UINT command = ID_RXKBARRES_TOOLBAR_RESET; command <= ID_RXKBARRES_TOOLBAR_START_GROUP;
         ++command) {
        const bool greyed = command == ID_RXKBARRES_COPY_IMAGE ||
                            (command >= ID_RXKBARRES_TOOLBAR_APPEARANCE &&
                             command <= ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT);
        // GetMenuState returns all bits set for an absent item, which would read as greyed.
        EXPECT_EQ((menu.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) != 0, greyed) << command;
    }
}

} // namespace
