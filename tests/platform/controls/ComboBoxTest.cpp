/*
 * Drives combo boxes with simulated mouse and keyboard input and with messages, then checks the
 * selection, the text, the focus and the codes sent to the parent. A test makes its combo box
 * through MakeCombo and reads the WM_COMMAND codes back from the host's log by the id 100. That
 * log keeps growing, so a test clears it wherever the next expected run of codes has to start from
 * nothing. The list is a window of its own, found by class, and its items are clicked in its own
 * client coordinates.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

class ComboBoxTest : public ControlTest {
protected:
    // The id is fixed at 100, the one the tests hand to CommandCodes. The height of 150 counts
    // field and list together for the drop-down styles. With the default items Red is 0, Green 1,
    // Blue 2 and Black 3, which is where the bare indexes in the tests come from.
    HWND MakeCombo(DWORD style, std::initializer_list<const wchar_t*> items = {L"Red", L"Green",
                                                                               L"Blue", L"Black"}) {
        const HWND combo =
            Make(WC_COMBOBOXW, L"", style | WS_VSCROLL | WS_TABSTOP, CRect(10, 10, 160, 160), 100);
        for (const wchar_t* item : items)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Whatever creation and filling put in the log is dropped here, so a test can compare
        // whole lists of codes from its first action on.
        ClearNotices();
        return combo;
    }
    // The lookup goes by class alone, so a test that uses it should have a single combo box.
    HWND List() const { return harness.FindByClass(WC_COMBOLBOXW); }
    bool Dropped(HWND combo) const { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // Gives CB_ERR, which is -1, when nothing is selected; the tests write it either way.
    LRESULT Selection(HWND combo) const { return SendMessageW(combo, CB_GETCURSEL, 0, 0); }
    // The centre of an item of the open list, in the list's client coordinates.
    POINT ListItem(int index) const {
        RECT rect{};
        SendMessageW(List(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

TEST_F(ComboBoxTest, MouseOpensTheListAndPicksAnItem) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    Click(combo, {20, 8});
    ASSERT_TRUE(Dropped(combo));
    EXPECT_TRUE(IsWindowVisible(List()));
    // The focus is reported before the list drops, though one click causes both.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
    const CRect comboRect = harness.ScreenRect(combo);
    const CRect listRect = harness.ScreenRect(List());
    EXPECT_EQ(listRect.top, comboRect.bottom) << "the list opens under the field";
    EXPECT_EQ(listRect.left, comboRect.left);

    ClearNotices();
    Click(List(), ListItem(2));
    EXPECT_FALSE(Dropped(combo));
    EXPECT_FALSE(IsWindowVisible(List()));
    EXPECT_EQ(Selection(combo), 2);
    EXPECT_EQ(Text(combo), L"Blue");
    // CBN_SELCHANGE comes first, then CBN_SELENDOK, which tells a pick from a cancel, and the
    // close last.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(GetFocus(), combo);
    // A capture left behind would keep drawing later mouse input to this control, so closing must
    // have given it up.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, PressingOnTheFieldAndReleasingOnAnItemPicksIt) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    harness.MoveTo(combo, {20, 8});
    // The button stays down from here to Release: the press opens the list, the move tracks the
    // item, and the release picks it, all in one gesture.
    harness.Press();
    harness.Pump();
    ASSERT_TRUE(Dropped(combo));
    harness.MoveTo(List(), ListItem(1));
    harness.Pump();
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 1) << "the item under the pointer shows";
    EXPECT_EQ(Selection(combo), -1) << "but is not chosen yet";
    harness.Release();
    harness.Pump();
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 1);
}

TEST_F(ComboBoxTest, KeyboardOpensMovesAndPicks) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    // Drops the CBN_SETFOCUS that SetFocus caused, so the codes compared below begin with F4.
    ClearNotices();
    Key(VK_F4);
    ASSERT_TRUE(Dropped(combo));
    Key(VK_DOWN);
    Key(VK_DOWN);
    // Two steps down from Red at 0 give Blue at 2. The field follows the arrows while the list is
    // still open, and each step sends its own CBN_SELCHANGE before Return confirms.
    EXPECT_EQ(Text(combo), L"Blue");
    Key(VK_RETURN);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 2);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE,
                                                    CBN_SELENDOK, CBN_CLOSEUP}));

    // Alt+Down opens, Escape closes without choosing.
    ClearNotices();
    Key(VK_DOWN, platform::testing::kAlt);
    ASSERT_TRUE(Dropped(combo));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 2);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, ArrowsAndLettersChooseWhileClosed) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(combo);
    ClearNotices();
    Key(VK_DOWN);
    // With nothing selected, Down takes the first item.
    EXPECT_EQ(Selection(combo), 0);
    Key(VK_END);
    EXPECT_EQ(Selection(combo), 3);
    Key(VK_DOWN);
    // Down on the last item neither moves nor wraps.
    EXPECT_EQ(Selection(combo), 3);
    Type(L"b");
    // The search starts after Black at 3, wraps to Red and Green, and stops at Blue, though Black
    // also begins with b.
    EXPECT_EQ(Selection(combo), 2) << "the next item with that first letter, wrapping";
    Type(L"g");
    EXPECT_EQ(Text(combo), L"Green");
    EXPECT_FALSE(Dropped(combo));
    // Five keys were pressed but four codes arrive: the Down on the last item changed nothing and
    // so reported nothing.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>(4, CBN_SELCHANGE)));
}

TEST_F(ComboBoxTest, ClickingOutsideTheOpenListClosesItWithoutChoosing) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Click(combo, {20, 8});
    ASSERT_TRUE(Dropped(combo));
    // Hovering moves the highlight of the list to item 3 while the selection of the combo box
    // stays at 1.
    harness.MoveTo(List(), ListItem(3));
    harness.Pump();
    // Clearing after the hover leaves just the effects of the outside click in the log, both for
    // the codes and for the count of button messages below.
    ClearNotices();
    Click(host, {500, 400});
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 1);
    // The closed list still answers messages, and its highlight has gone back from 3 to the
    // selected item.
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, host), 0) << "the closing click is used up";
}

TEST_F(ComboBoxTest, FocusLeavingClosesTheList) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    const HWND other = Make(WC_BUTTONW, L"Other", BS_PUSHBUTTON, CRect(200, 10, 280, 35), 5);
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(Dropped(combo));
    ClearNotices();
    SetFocus(other);
    EXPECT_FALSE(Dropped(combo));
    // The cancel and the close come before CBN_KILLFOCUS, so a parent told of the lost focus finds
    // the list already shut.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, ShowDropDownPostedOpensAfterTheHandlerReturns) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    PostMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // A posted message waits in the queue until Pump delivers it, whereas a sent one, as further
    // down, has been handled by the time SendMessageW returns.
    EXPECT_FALSE(Dropped(combo));
    harness.Pump();
    EXPECT_TRUE(Dropped(combo));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, TypingInTheFieldReportsEditChangesAndPickingFillsIt) {
    const HWND combo = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // An editable combo box holds its field as a child window, which is where the focus and the
    // typed text go.
    const HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_TRUE(edit);
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit) << "the field takes the focus";
    ClearNotices();
    Type(L"Gr");
    EXPECT_EQ(Text(combo), L"Gr");
    // Each of the two letters sends CBN_EDITUPDATE and then CBN_EDITCHANGE.
    EXPECT_EQ(CommandCodes(100),
              (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(Selection(combo), -1);

    // The button opens the list on the item the field names.
    ClearNotices();
    RECT client{};
    GetClientRect(combo, &client);
    // The lower-case text still finds Blue at 2 when the list opens. Setting it this way sends no
    // edit codes, as the list of codes checked after the pick shows.
    SetWindowTextW(combo, L"blue");
    // Eight pixels in from the right edge falls on the button and not in the text field.
    Click(combo, {client.right - 8, 8});
    ASSERT_TRUE(Dropped(combo));
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 2);
    Click(List(), ListItem(3));
    EXPECT_EQ(Text(combo), L"Black");
    EXPECT_EQ(Selection(combo), 3);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // Black has five letters, so a selection from 0 to 5 covers all of it.
    EXPECT_EQ(end, 5u) << "the picked text is selected";
    EXPECT_EQ(CommandCodes(100),
              (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // Up and Down in the field step through the items.
    Key(VK_UP);
    EXPECT_EQ(Text(combo), L"Blue");
    // The low word is the start and the high word the end, which is not itself included: 1 to 3
    // covers two characters.
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
}

TEST_F(ComboBoxTest, FocusEnteringAndLeavingIsReportedOnce) {
    const HWND combo = MakeCombo(CBS_DROPDOWN);
    const HWND other = Make(WC_BUTTONW, L"Other", BS_PUSHBUTTON, CRect(200, 10, 280, 35), 5);
    SetFocus(combo);
    // The field already has the focus, so this click must not add a second CBN_SETFOCUS.
    Click(combo, {10, 8});
    SetFocus(other);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SETFOCUS, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, FindStringExactIgnoresCaseStartsAfterAndWraps) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST, {L"abc", L"Abc", L"abd"});
    // The search begins after the index in start; -1 makes it begin at the first item.
    struct Case {
        int start;
        const wchar_t* text;
        LRESULT found;
    };
    // With abc, Abc and abd as 0, 1 and 2, a search for Abc after 0 meets item 1 first, while ABC
    // after 1 passes abd and wraps to 0. The text ab is just a prefix, so it fails. The start of 7
    // lies past the last item and the search still finds abd.
    const Case cases[] = {
        {-1, L"Abc", 0},     {0, L"Abc", 1},  {1, L"ABC", 0}, {2, L"abc", 0},
        {-1, L"ab", CB_ERR}, {-1, L"ABD", 2}, {7, L"abd", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start),
                               reinterpret_cast<LPARAM>(c.text)),
                  c.found)
            << c.text << " after " << c.start;
}

TEST_F(ComboBoxTest, ItemsCarryDataAndTheSelectionCanBeCleared) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT, {L"pear", L"apple", L"fig"});
    // Sorting gives apple, fig, pear, so banana goes in at 1 and pushes pear to 3, the index read
    // below.
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"banana")), 1);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 42), CB_OKAY);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 42);
    // The length counts characters without the terminating null, so a buffer needs one more.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 3, 0), 4);
    wchar_t text[16] = {};
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_EQ(std::wstring(text), L"pear");
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(text)), CB_ERR);

    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), L"fig");
    // Clearing the selection answers CB_ERR although it works, so the return value cannot tell it
    // from a failure.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(Selection(combo), CB_ERR);
    EXPECT_EQ(Text(combo), L"");
    EXPECT_EQ(SetWindowTextW(combo, L"APPLE"), TRUE) << "a list field selects the item named";
    EXPECT_EQ(Selection(combo), 0);
    EXPECT_TRUE(CommandCodes(100).empty()) << "nothing set by message is reported";
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Selection(combo), CB_ERR);
}

TEST_F(ComboBoxTest, TheWindowIsAsHighAsItsFieldAndTheRestIsTheList) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    const CRect field = harness.ScreenRect(combo);
    EXPECT_EQ(field.Width(), 150);
    EXPECT_EQ(harness.ClientRect(combo).Width(), 150) << "WS_VSCROLL is the list's";
    EXPECT_LT(field.Height(), 30);
    // Index -1 asks for the height of the field and not of an item; the window stands 6 pixels
    // higher than that.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6,
              field.Height());
    RECT dropped{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The height given at creation lives on as the dropped size, field and list together.
    EXPECT_EQ(CRect(dropped).Height(), 150);

    // A new height of 122 changes the dropped size alone; the window keeps the height of its
    // field.
    MoveWindow(combo, 10, 10, 120, 122, TRUE);
    EXPECT_EQ(harness.ScreenRect(combo).Height(), field.Height());
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(CRect(dropped).Height(), 122);

    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 200, 0), 200);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The list may be wider than its field, here 200 against 120.
    EXPECT_EQ(harness.ScreenRect(List()).Width(), 200);
}

TEST_F(ComboBoxTest, ASimpleComboBoxKeepsItsListOpenUnderTheField) {
    const HWND combo = MakeCombo(CBS_SIMPLE);
    EXPECT_EQ(harness.ScreenRect(combo).Height(), 150);
    const HWND list = List();
    ASSERT_TRUE(list);
    // In this style the list is a child of the combo box and is visible from the start.
    EXPECT_EQ(GetParent(list), combo);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    Click(list, {item.left + 10, (item.top + item.bottom) / 2});
    EXPECT_EQ(Selection(combo), 1);
    EXPECT_EQ(Text(combo), L"Green");
    EXPECT_EQ(GetFocus(), GetWindow(combo, GW_CHILD)) << "the field keeps the focus";
    // No CBN_SELENDOK or CBN_CLOSEUP follows, since no list was dropped that could close.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{CBN_SELCHANGE, CBN_SETFOCUS}));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // A list that stays open has no dropped state, so the request leaves the answer at 0.
    EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, AListFieldShowsTheSelectedItemHighlightedWhenFocused) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(Render(combo)->Count(CRect(3, 3, 100, 18), highlight), 0);
    SetFocus(combo);
    // The probed area is 97 by 15, or 1455 pixels, so more than 500 means a filled bar and not a
    // thin frame.
    EXPECT_GT(Render(combo)->Count(CRect(3, 3, 100, 18), highlight), 500);
}

} // namespace
} // namespace platform::controls::testing
