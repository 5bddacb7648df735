// The customise sheet's Options page: every box takes effect at once and is in the registry at
// once; boxes that depend on another follow it without losing their own value.

#include "MenuPagesFixture.h"

#include "toolkit/bars/ToolkitRes.h"

#include <functional>

namespace {

// Drives the Options page by sending clicks to its controls by id, then compares the box's check
// state with the toolkit option behind it and, in the first test, with the DWORD stored under this
// key. The options, the basic command list and the usage counts are static toolkit state, so they
// outlive a sheet. A test therefore puts that state in place before it opens the sheet.
constexpr wchar_t kParameters[] =
    L"SOFTWARE\\Varnholt\\Pellmark\\RXKWorkspace\\RXKToolbarParameters";

class OptionsPageTest : public MenuPagesFixture {
protected:
    void SetUp() override {
        MenuPagesFixture::SetUp();
        m_workspace = std::make_unique<CRXKMWorkspace>();
    }
    // The workspace is released after the base teardown, so it still exists while that teardown
    // runs.
    void TearDown() override {
        MenuPagesFixture::TearDown();
        m_workspace.reset();
    }
    // The send is synchronous: the button has toggled and notified its parent by the time this
    // returns, so callers can check the result on the next line.
    static void Click(HWND page, int id) { ::SendDlgItemMessageW(page, id, BM_CLICK, 0, 0); }
    static bool Checked(HWND page, int id) {
        return ::SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    std::unique_ptr<CRXKMWorkspace> m_workspace;
};

TEST_F(OptionsPageTest, EachBoxAppliesAtOnceAndIsWrittenToTheRegistryAtOnce) {
    CRXKMToolBar::AddBasicCommand(57600);
    struct Case {
        int id;
        const wchar_t* value;
        // Read through a call so that the current value is fetched after every click, not a copy
        // taken when the table was built.
        std::function<BOOL()> option;
    };
    const Case cases[] = {
        {IDC_RXKBARRES_SHOW_TOOLTIPS, L"Tooltips", [] { return CRXKMToolBar::m_bShowTooltips; }},
        {IDC_RXKBARRES_SHOW_SHORTCUT_KEYS, L"ShortcutKeys",
         [] { return CRXKMToolBar::m_bShowShortcutKeys; }},
        {IDC_RXKBARRES_LARGE_ICONS, L"LargeIcons", [] { return CRXKMToolBar::IsLargeIcons(); }},
        {IDC_RXKBARRES_LOOK2000, L"Look2000",
         [] { return CRXKMVisualManager::GetInstance()->IsLook2000(); }},
        {IDC_RXKBARRES_RECENTLY_USED_MENUS, L"RecentlyUsedMenus",
         [] { return CRXKMToolBar::m_bRecentlyUsedMenus; }},
        {IDC_RXKBARRES_SHOW_MENUS_DELAY, L"ShowAllMenusAfterDelay",
         [] { return CRXKMToolBar::m_bShowAllMenusAfterDelay; }},
    };
    OpenSheet(0x1F, L"Options");
    HWND page = Page(L"Options");
    for (const Case& c : cases) {
        ASSERT_TRUE(Visible(page, c.id)) << c.id;
        const BOOL before = c.option();
        EXPECT_EQ(Checked(page, c.id), before != FALSE) << c.id;
        // Twice, so that each box is seen switching both ways.
        for (int i = 0; i < 2; ++i) {
            // Two clicks also put the option back where it started. That matters for the shortcut
            // box, which is disabled while tooltips are off.
            Click(page, c.id);
            const BOOL now = c.option();
            // With before TRUE the passes expect FALSE then TRUE; with before FALSE, TRUE then
            // FALSE.
            EXPECT_EQ(now != FALSE, i == 0 ? !before : before != FALSE) << c.id;
            // Starts non-zero so that a value never filled in reads as on and fails the pass that
            // switches the option off.
            DWORD stored = 2;
            ASSERT_TRUE(ValueOf(kParameters, c.value, stored)) << c.id;
            EXPECT_EQ(stored != 0, now != FALSE) << c.id;
        }
    }
}

TEST_F(OptionsPageTest, TooltipsOffDisablesTheShortcutBoxAndKeepsItsValue) {
    CRXKMToolBar::AddBasicCommand(57600);
    OpenSheet(0x1F, L"Options");
    HWND page = Page(L"Options");
    struct Case {
        int master;
        int dependent;
    };
    for (const Case c : {Case{IDC_RXKBARRES_SHOW_TOOLTIPS, IDC_RXKBARRES_SHOW_SHORTCUT_KEYS},
                         Case{IDC_RXKBARRES_RECENTLY_USED_MENUS, IDC_RXKBARRES_SHOW_MENUS_DELAY}}) {
        // The first click on the master has to switch it off, so it must start ticked.
        ASSERT_TRUE(Checked(page, c.master));
        // Ticked beforehand, because a box that was already clear could not show that its value
        // survives being disabled.
        if (!Checked(page, c.dependent)) {
            Click(page, c.dependent);
        }
        Click(page, c.master);
        EXPECT_FALSE(Enabled(page, c.dependent)) << c.dependent;
        EXPECT_TRUE(Checked(page, c.dependent)) << c.dependent;
        Click(page, c.master);
        EXPECT_TRUE(Enabled(page, c.dependent)) << c.dependent;
    }
    EXPECT_TRUE(CRXKMToolBar::m_bShowShortcutKeys);
    // The option is changed directly below, so the sheet is closed first and the page has to pick
    // the value up on opening.
    CloseSheet();
    // Opened with tooltips off, the shortcut box starts disabled.
    CRXKMToolBar::m_bShowTooltips = FALSE;
    OpenSheet(0x1F, L"Options");
    page = Page(L"Options");
    EXPECT_FALSE(Enabled(page, IDC_RXKBARRES_SHOW_SHORTCUT_KEYS));
    EXPECT_TRUE(Checked(page, IDC_RXKBARRES_SHOW_SHORTCUT_KEYS));
}

TEST_F(OptionsPageTest, OffersOnlyWhatTheSheetAndTheToolkitAllow) {
    struct Case {
        UINT flags;
        bool basicCommands;
        bool look2000;
        bool personalised;
    };
    // 0x1F and 0x1B differ only in bit 0x04, so the second row ties the Look2000 box to that bit.
    // The third keeps 0x1F but leaves the command list empty, which ties the personalised controls
    // to the list.
    for (const Case c : {Case{0x1F, true, true, true}, Case{0x1B, true, false, true},
                         Case{0x1F, false, true, false}}) {
        // The list is static and would otherwise carry the previous row's command into the third
        // row.
        CRXKMToolBar::m_lstBasicCommands.RemoveAll();
        if (c.basicCommands) {
            CRXKMToolBar::AddBasicCommand(57600);
        }
        OpenSheet(c.flags, L"Options");
        HWND page = Page(L"Options");
        EXPECT_EQ(Visible(page, IDC_RXKBARRES_LOOK2000), c.look2000) << c.flags;
        for (int id : {IDC_RXKBARRES_RECENTLY_USED_MENUS, IDC_RXKBARRES_SHOW_MENUS_DELAY,
                       IDC_RXKBARRES_RESET_USAGE_DATA, IDC_RXKBARRES_PERSONALIZED_LABEL,
                       IDC_RXKBARRES_PERSONALIZED_LINE}) {
            EXPECT_EQ(Visible(page, id), c.personalised) << id;
        }
        EXPECT_FALSE(Visible(page, IDC_RXKBARRES_VISUALIZATIONS));
        EXPECT_TRUE(Visible(page, IDC_RXKBARRES_SHOW_TOOLTIPS));
        CloseSheet();
    }
}

TEST_F(OptionsPageTest, ResettingTheUsageDataAsksFirst) {
    CRXKMToolBar::AddBasicCommand(57600);
    // Uses are not counted while customising.
    CRXKMToolBar::m_UsageCount.AddCommandUsage(57601);
    ASSERT_GT(CRXKMToolBar::m_UsageCount.GetCount(57601), 0U);
    OpenSheet(0x1F, L"Options");
    HWND page = Page(L"Options");
    // No comes first: the record must survive it for Yes to have something to delete.
    for (int answer : {IDNO, IDYES}) {
        // Queued before the click, since the question can come up while that synchronous send is
        // still running.
        m_scripts.AnswerMessageBoxes({answer});
        Click(page, IDC_RXKBARRES_RESET_USAGE_DATA);
        m_harness.Pump();
        EXPECT_EQ(CRXKMToolBar::m_UsageCount.GetCount(57601) == 0, answer == IDYES);
    }
    ASSERT_EQ(m_scripts.MessageBoxes().size(), 2U);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(m_scripts.MessageBoxes()[0].text.rfind(L"This will delete the record", 0), 0U);
}

} // namespace
