/*
 * Drives list boxes by messages, mouse and keys, and checks their contents, their selection and
 * what the parent hears. MakeList fills a list and then clears the recorded notices, so what
 * CommandCodes(100) returns comes from the test's own steps. Where a test clicks repeatedly it
 * advances the clock in between, so that two clicks do not join into a double-click. Tests that
 * need the parent's side, such as measuring or drawing items, install a handler with OnHost.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

class ListBoxTest : public ControlTest {
protected:
    HWND MakeList(DWORD style, std::initializer_list<const wchar_t*> items = {},
                  const RECT& rect = CRect(10, 10, 160, 110)) {
        // LBS_NOTIFY is added to the caller's style because without it a list box does not send
        // its selection and double-click notices. The id 100 is the one the tests ask CommandCodes
        // about.
        const HWND list = Make(WC_LISTBOXW, L"", style | LBS_NOTIFY, rect, 100, WS_EX_CLIENTEDGE);
        for (const wchar_t* item : items)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ClearNotices();
        return list;
    }
    std::wstring ItemText(HWND list, int index) const {
        // Starts zeroed, so a failed LB_GETTEXT gives an empty string. The message has no length
        // argument, so item texts must stay below 256 characters.
        wchar_t buffer[256] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::vector<std::wstring> Items(HWND list) const {
        std::vector<std::wstring> items;
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            items.push_back(ItemText(list, i));
        return items;
    }
    // A point in client coordinates, ten pixels from the item's left edge and halfway down it,
    // ready to pass to Click.
    POINT ItemPoint(HWND list, int index) const {
        RECT rect{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 10, (rect.top + rect.bottom) / 2};
    }
    std::vector<int> Selected(HWND list) const {
        std::vector<int> selected;
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // LB_GETSEL answers LB_ERR, which is -1, for a bad index, so the test is for more than
            // zero and not for nonzero.
            if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                selected.push_back(i);
        }
        return selected;
    }
};

TEST_F(ListBoxTest, SortedListsAnswerTheRealInsertionIndex) {
    const HWND list = MakeList(LBS_SORT);
    struct Case {
        const wchar_t* text;
        LRESULT index;
    };
    // The indices follow from what is there at each step. Mango goes into an empty list at 0,
    // apple before it at 0, and zucchini after both at 2. Banana falls between apple and Mango at
    // 1, and APPLE comes after its equal at 1.
    const Case cases[] = {
        {L"Mango", 0},  {L"apple", 0}, {L"zucchini", 2},
        {L"Banana", 1}, {L"APPLE", 1}, // equal without regard to case: after the one already there
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text)), c.index)
            << c.text;
    EXPECT_EQ(Items(list),
              (std::vector<std::wstring>{L"apple", L"APPLE", L"Banana", L"Mango", L"zucchini"}));
    // Inserting at a position ignores the order.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zz")), 0);
    EXPECT_EQ(ItemText(list, 0), L"zz");
}

TEST_F(ListBoxTest, ItemsAreAddedReadAndDeletedByIndex) {
    const HWND list = MakeList(0, {L"one", L"two"});
    // Takes position 1 and pushes "two" to 2, so appending with -1 next lands at 3.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(L"between")), 1);
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(L"last")),
              3);
    // Unlike -1, a position past the end is an error and adds nothing, as the list of items below
    // confirms.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(L"x")), LB_ERR);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"one", L"between", L"two", L"last"}));
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 1, 0), 7);
    // Four items have the indices 0 to 3, so 4 is the first one that does not exist.
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    wchar_t buffer[8] = {};
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    // The answer is the number of items left. With three left the highest index is 2, which makes
    // the next deletion at 3 fail.
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, FindingTable) {
    const HWND list = MakeList(0, {L"Alpha", L"beta", L"alphabet", L"Gamma"});
    struct Case {
        UINT message;
        int start;
        const wchar_t* text;
        LRESULT found;
    };
    // A search begins after the start index and comes to the start item last. From 0, "alp"
    // therefore finds item 2 and not item 0, while an exact "alpha" from 0 passes items 1 to 3,
    // wraps and finds item 0 itself. LB_FINDSTRING matches beginnings, LB_FINDSTRINGEXACT whole
    // texts, both without regard to case.
    const Case cases[] = {
        {LB_FINDSTRING, -1, L"alp", 0},
        {LB_FINDSTRING, 0, L"alp", 2},
        {LB_FINDSTRING, 2, L"alp", 0}, // wraps around
        {LB_FINDSTRING, -1, L"BETA", 1},
        {LB_FINDSTRING, -1, L"delta", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, L"ALPHA", 0},
        {LB_FINDSTRINGEXACT, 0, L"alpha", 0},
        {LB_FINDSTRINGEXACT, -1, L"alp", LB_ERR},
        {LB_FINDSTRINGEXACT, 3, L"gamma", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(list, c.message, static_cast<WPARAM>(c.start),
                               reinterpret_cast<LPARAM>(c.text)),
                  c.found)
            << c.text << " after " << c.start;
    // Finds by beginning like LB_FINDSTRING and also selects the item. As the selection comes from
    // a message, the parent gets no notice.
    EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(L"gam")),
              3);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_TRUE(CommandCodes(100).empty());
}

TEST_F(ListBoxTest, ClickingAndArrowsSelectOneItemAndTellTheParent) {
    const HWND list = MakeList(0, {L"one", L"two", L"three", L"four"});
    // The click first brings the focus to the list and then selects, which gives the order of the
    // two notices.
    Click(list, ItemPoint(list, 1));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    ClearNotices();
    harness.Advance(1000);
    Click(list, ItemPoint(list, 1));
    EXPECT_TRUE(CommandCodes(100).empty()) << "the same item again changes nothing";

    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    Key(VK_END);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    // Already on the last item, so the selection stays and no notice is sent.
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    // The search starts after the current item 3 and wraps around, so it meets "two" at 1. The
    // second t goes on from there to "three" at 2.
    Type(L"t");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "the next item starting with t";
    Type(L"t");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    // Counted since ClearNotices: Down, End and the two typed letters. The Down at the end of the
    // list adds none.
    EXPECT_EQ(CommandCodes(100).size(), 4u);

    SendMessageW(list, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(CommandCodes(100).size(), 4u) << "a selection set by message is not reported";
    // -1 removes the selection, and LB_ERR is the answer even though that worked, so the next line
    // checks the result.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, DoubleClickIsReported) {
    const HWND list = MakeList(0, {L"one", L"two"});
    // The first press selects the item, so LBN_SELCHANGE comes before LBN_DBLCLK.
    DoubleClick(list, ItemPoint(list, 1));
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesItems) {
    const HWND list = MakeList(LBS_MULTIPLESEL, {L"a", L"b", L"c", L"d"});
    Click(list, ItemPoint(list, 0));
    harness.Advance(1000);
    Click(list, ItemPoint(list, 2));
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 2}));
    harness.Advance(1000);
    // A click on a selected item takes it out of the selection but still makes it the focus item,
    // so the three Downs that follow go from 0 to 3.
    Click(list, ItemPoint(list, 0));
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
    for (int i = 0; i < 3; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(Selected(list), (std::vector<int>{2})) << "arrows move the focus item only";
    // Space toggles the focus item, now 3, and leaves item 2 selected.
    Key(VK_SPACE);
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
    int indices[4] = {};
    EXPECT_EQ(SendMessageW(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(indices)), 2);
    EXPECT_EQ(indices[1], 3);
    // An index of -1 in lParam applies the state to the whole list.
    SendMessageW(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 1, 0), LB_ERR) << "single selection only";
}

TEST_F(ListBoxTest, ExtendedSelectionTakesRangesAndSingleItems) {
    const HWND list = MakeList(LBS_EXTENDEDSEL, {L"a", L"b", L"c", L"d", L"e"});
    // A plain click sets the anchor from which a later Shift click takes its range, here 1 to 3.
    Click(list, ItemPoint(list, 1));
    harness.Advance(1000);
    Click(list, ItemPoint(list, 3), kShift);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
    harness.Advance(1000);
    // Ctrl toggles a single item, so 2 drops out of the range and its neighbours stay.
    Click(list, ItemPoint(list, 2), kCtrl);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    harness.Advance(1000);
    // A plain click drops the old selection and moves the anchor to 4. Two Shift+Up then stretch
    // the range from 4 back to 2.
    Click(list, ItemPoint(list, 4));
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
    Key(VK_UP, kShift);
    Key(VK_UP, kShift);
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 4}));
}

TEST_F(ListBoxTest, ItemDataTravelsWithItemsAndDeletionTellsTheParent) {
    const HWND list = MakeList(LBS_SORT, {L"b", L"d"});
    SendMessageW(list, LB_SETITEMDATA, 0, 1234);
    // Sorts before "b" and moves it from index 0 to 1; the 1234 set above has to move with it.
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a"));
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 1234);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 5, 0), LB_ERR);
    std::vector<ULONG_PTR> deleted;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_DELETEITEM)
            deleted.push_back(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData);
        return std::nullopt;
    });
    // Removes three items, but "a" and "d" have no data, so the parent hears about "b" alone.
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(deleted, std::vector<ULONG_PTR>{1234}) << "only items that carry data";
}

TEST_F(ListBoxTest, OwnerDrawnItemsTakeTheirHeightsFromTheParent) {
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Gives heights of 10, 15 and 20 for items 0, 1 and 2. The third item therefore begins
            // at 10 + 15 = 25 and ends at 45.
            measure->itemHeight = 10 + 5 * measure->itemID;
            return TRUE;
        }
        return std::nullopt;
    });
    // Made after the handler is in place, because a variable-height list asks for an item's height
    // as the item is added. It has no client edge, so the items have the full 150 pixels of width.
    const HWND list = Make(WC_LISTBOXW, L"", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                           CRect(10, 10, 160, 110), 100);
    for (const wchar_t* item : {L"a", L"b", L"c"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    RECT third{};
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    EXPECT_EQ(CRect(third), CRect(0, 25, 150, 45));

    std::vector<DRAWITEMSTRUCT> draws;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The structure is copied because lParam points to it only while the message is being
        // handled.
        if (message == WM_DRAWITEM)
            draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return std::nullopt;
    });
    // Selection and focus are set before drawing, so item 1 must report both states and item 0
    // neither.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SetFocus(list);
    Render(list);
    // An assertion that stops the test, since the lines below index into the vector.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].CtlType, ODT_LISTBOX);
    EXPECT_EQ(draws[1].itemID, 1u);
    EXPECT_EQ(draws[1].itemState, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(draws[0].itemState, 0u);
}

TEST_F(ListBoxTest, MovingBelowTheLastVisibleItemScrollsTheList) {
    const HWND list = MakeList(0,
                               {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11",
                                L"12", L"13", L"14", L"15"},
                               CRect(10, 10, 160, 80));
    SetFocus(list);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    // Ten steps from item 0 lead to item 10, well below what a box 70 pixels high can show.
    for (int i = 0; i < 10; ++i)
        Key(VK_DOWN);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 0);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&item));
    // The rectangle is in client coordinates, so its bottom must not pass the client area's
    // bottom.
    EXPECT_LE(item.bottom, harness.ClientRect(list).bottom) << "the selected item shows";
    // Brings the list back to the top, so the wheel check starts from index 0.
    Key(VK_HOME);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    // The pointer is put over the list first so that the wheel's turn reaches it. One notch
    // towards the user scrolls three lines.
    harness.MoveTo(list, {20, 20});
    harness.Wheel(-WHEEL_DELTA);
    harness.Pump();
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 3);
}

TEST_F(ListBoxTest, TheSelectedItemIsHighlighted) {
    const HWND list = MakeList(0, {L"one", L"two"});
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    const auto picture = Render(list);
    RECT second{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    RECT first{};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Text covers part of the highlighted background, so the count asks for five full rows of
    // pixels and not the whole item. The client edge takes two pixels on either side, leaving a
    // width of 146, so more than 730 are needed.
    EXPECT_GT(picture->Count(second, highlight), CRect(second).Width() * 5);
    EXPECT_EQ(picture->Count(first, highlight), 0);
}

} // namespace
} // namespace platform::controls::testing
