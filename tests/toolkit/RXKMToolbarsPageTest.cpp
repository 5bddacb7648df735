// The customise sheet's Toolbars page: showing and hiding toolbars, the menu bar that stays,
// and new, renamed and reset toolbars.

#include "CustomizeSheetFixture.h"

#include "platform/base/TextEncoding.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/User.h"
#include "toolkit/customize/RXKMToolbarsPage.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>

namespace {

using platform::testing::DialogDriver;
using platform::testing::ModalScripts;

// Drives the Toolbars page of an open customise sheet through mouse clicks and button commands,
// then compares the page's list with the demo frame's real bars. The fixture opens the sheet and
// brings up the page before a test body runs, and the helpers pump messages after their input so
// that its effects can be read at once. Entries are found by name because their index depends on
// the sorting. Dialogs and message boxes are answered by scripts, which have to be registered
// before the button that raises them is pressed.
class ToolbarsPageTest : public CustomizeSheetFixture {
protected:
    void SetUp() override {
        CustomizeSheetFixture::SetUp();
        m_sheet = Open();
        // The cast is unchecked, so the title has to be that of the toolbars page. A null result
        // stays null through the cast and is caught by the assertion below.
        m_page = static_cast<CRXKMToolbarsPage*>(ShowPage(m_sheet, L"Toolbars"));
        ASSERT_NE(m_page, nullptr);
    }
    CRXKMExCheckList& List() { return m_page->GetToolbarList(); }
    int IndexOf(const std::wstring& name) {
        const std::vector<std::wstring> names = Items(List());
        const auto found = std::find(names.begin(), names.end(), name);
        // A missing name gives -1, which the tests use both to prove presence and to prove
        // removal.
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
    // A click on the entry's check box.
    void ClickCheck(int index) {
        CRect item;
        List().GetItemRect(index, item);
        // Six pixels in from the left edge at mid height hits the check box rather than the label.
        m_harness.Click(m_harness.ScreenPoint(List().GetSafeHwnd(),
                                              CPoint(item.left + 6, item.CenterPoint().y)));
        m_harness.Pump();
    }
    void Select(int index) {
        CRect item;
        List().GetItemRect(index, item);
        // Ten pixels in from the right edge keeps clear of the check box, so the entry is selected
        // without its check being toggled.
        m_harness.Click(m_harness.ScreenPoint(List().GetSafeHwnd(),
                                              CPoint(item.right - 10, item.CenterPoint().y)));
        m_harness.Pump();
    }
    void Press(int id) {
        // Sends what a clicked button sends its parent: the id in the low word, BN_CLICKED in the
        // high word and the button's handle in lParam. SendMessage returns after the handler has
        // finished, so a modal dialog opens and closes inside this call.
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_page->GetDlgItem(id)->GetSafeHwnd()));
        m_harness.Pump();
    }

    CRXKMToolbarCustomize* m_sheet = nullptr;
    CRXKMToolbarsPage* m_page = nullptr;
};

TEST_F(ToolbarsPageTest, ListsTheFramesBarsSortedAndFollowsTheirChecks) {
    // The demo's tabbed toolbar and shortcut pages are bars of the frame too.
    const std::vector<std::wstring> names = Items(List());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const wchar_t* name : {L"Main Toolbar", L"Menu Bar", L"Task", L"View", L"Workspace"}) {
        EXPECT_NE(IndexOf(name), -1) << platform::WideToUtf8(name);
    }
    const int view = IndexOf(L"View");
    EXPECT_EQ(List().GetCheck(view), 1);

    // Unchecked: the bar goes; the menu bar cannot go, and says so.
    ClickCheck(view);
    EXPECT_FALSE(m_frame->GetBar(1)->IsWindowVisible());
    // The count is taken just before the click, so a beep from an earlier step cannot satisfy the
    // check below.
    const int beeps = m_harness.Beeps();
    const int menu = IndexOf(L"Menu Bar");
    ClickCheck(menu);
    EXPECT_EQ(List().GetCheck(menu), 1);
    EXPECT_TRUE(m_frame->GetMenuBar().IsWindowVisible());
    EXPECT_GT(m_harness.Beeps(), beeps);

    // Shown and hidden from elsewhere: the list follows.
    m_frame->ShowControlBar(m_frame->GetBar(1), TRUE, FALSE, FALSE);
    m_harness.Pump();
    EXPECT_EQ(List().GetCheck(view), 1);
    const int task = IndexOf(L"Task");
    m_frame->ShowControlBar(m_frame->GetBar(3), FALSE, FALSE, FALSE);
    m_harness.Pump();
    EXPECT_EQ(List().GetCheck(task), 0);

    // The menu bar: no text labels; without a user-defined toolbar no Rename or Delete.
    Select(menu);
    EXPECT_EQ(m_page->GetSelectedToolbar(), &m_frame->GetMenuBar());
    EXPECT_FALSE(m_page->GetDlgItem(16612)->IsWindowEnabled());
    EXPECT_FALSE(m_page->GetDlgItem(16616)->IsWindowEnabled());
    EXPECT_FALSE(m_page->GetDlgItem(16617)->IsWindowEnabled());
}

TEST_F(ToolbarsPageTest, NewNeedsANameAndRenamingAFloatingBarRenamesItsFrame) {
    ModalScripts scripts(m_harness);
    // Both flags start opposite to the expected result, so the checks fail if the dialog never
    // opens.
    bool okWithoutName = true;
    bool okWithName = false;
    scripts.OnDialog(L"Toolbar Name", [&](DialogDriver& dialog) {
        okWithoutName = ::IsWindowEnabled(dialog.Item(IDOK)) != FALSE;
        dialog.SetText(16516, L"Mine");
        okWithName = ::IsWindowEnabled(dialog.Item(IDOK)) != FALSE;
        dialog.Press(IDOK);
    });
    Press(16615);
    EXPECT_FALSE(okWithoutName);
    EXPECT_TRUE(okWithName);
    const int mine = IndexOf(L"Mine");
    ASSERT_GE(mine, 0);
    CRXKMToolBar* bar = m_page->GetSelectedToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(List().GetCheck(mine), 1);
    EXPECT_TRUE(m_page->GetDlgItem(16616)->IsWindowEnabled());
    // The bar has to float here, since the rename below is checked on its mini frame.
    ASSERT_TRUE(bar->IsFloating());

    scripts.OnDialog(L"Toolbar Name", [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(16516), L"Mine");
        dialog.SetText(16516, L"Ours");
        dialog.Press(IDOK);
    });
    Press(16616);
    EXPECT_EQ(IndexOf(L"Mine"), -1);
    EXPECT_EQ(List().GetCurSel(), IndexOf(L"Ours"));
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    // The name is checked twice, as the frame's window text and as the caption text it reports.
    EXPECT_EQ(m_harness.Text(mini->GetSafeHwnd()), L"Ours");
    EXPECT_EQ(mini->GetCaptionText().Str(), L"Ours");

    // Deleted after the question.
    scripts.AnswerMessageBoxes({IDYES});
    Press(16617);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1U);
    // The question quotes the new name, so the rename reached the bar and not just the list.
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Do you really want to delete the toolbar 'Ours'?");
    EXPECT_EQ(IndexOf(L"Ours"), -1);
}

TEST_F(ToolbarsPageTest, ResetAllAnsweredNoChangesNothing) {
    CRXKMToolBar* main = m_frame->GetBar(0);
    const int before = main->GetButtonCount();
    // Taking a button out first makes the two answers distinguishable: No must leave before - 1
    // buttons, Yes must bring back the full count.
    main->RemoveButton(0);
    ModalScripts scripts(m_harness);
    scripts.AnswerMessageBoxes({IDNO});
    Press(16614);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1U);
    EXPECT_EQ(
        scripts.MessageBoxes()[0].text,
        L"All your changes will be lost! Do you really want to reset all toolbars and menus?");
    EXPECT_EQ(main->GetButtonCount(), before - 1);

    scripts.AnswerMessageBoxes({IDYES});
    Press(16614);
    EXPECT_EQ(main->GetButtonCount(), before);
}

} // namespace
