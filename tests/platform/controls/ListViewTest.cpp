/*
 * Checks list views in report and icon view from both sides: what the control answers and what it
 * tells its parent. The fixture's constructor installs the parent, which records notices in the
 * members and answers questions according to refuseChange, refuseEdit and keepEdit. A test sets
 * those flags before the action they should affect and reads the records after it. MakeReport
 * clears the recorded changes once its rows are in, so later ones come from the test itself. Row
 * texts, sizes and item data are derived from the row index, which lets a result be traced back to
 * its row.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

// One recorded state change. The defaulted comparison lets a test compare a whole sequence of
// them, order included.
struct ItemNotice {
    UINT code;
    int item;
    UINT newState;
    UINT oldState;
    bool operator==(const ItemNotice&) const = default;
};

class ListViewTest : public ControlTest {
protected:
    // Installed before a test makes its list, so notices from filling a list pass through here
    // too. The handler captures this and reads the flags when a notice arrives, so a test can
    // change them at any time.
    ListViewTest() {
        OnHost([this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The notice structures begin with an NMHDR, so the same pointer can be read as any of
            // them. The code decides which view holds, and this one may be used just in the cases
            // that send an NMLISTVIEW.
            const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
            switch (header->code) {
            case LVN_ITEMCHANGING:
                // This notice comes before the change, and a nonzero answer prevents it.
                // LVN_ITEMCHANGED then does not follow.
                return refuseChange ? 1 : 0;
            case LVN_ITEMCHANGED:
                changes.push_back({header->code, item->iItem, item->uNewState, item->uOldState});
                return 0;
            case LVN_KEYDOWN:
                keys.push_back(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
                return 0;
            case LVN_COLUMNCLICK:
                columnClicks.push_back(item->iSubItem);
                return 0;
            case LVN_DELETEITEM:
                deleted.push_back(item->lParam);
                return 0;
            case LVN_BEGINLABELEDITW:
                // The sense is reversed from the end of editing: nonzero here stops the editor
                // from opening, while nonzero there accepts the new text.
                return refuseEdit ? 1 : 0;
            case LVN_ENDLABELEDITW: {
                const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
                // A null text means the editing was cancelled. It is stored as an empty optional,
                // which keeps it apart from a label edited down to an empty string.
                endedWith = info->item.pszText ? std::optional<std::wstring>(info->item.pszText)
                                               : std::optional<std::wstring>();
                ++ended;
                return keepEdit ? 1 : 0;
            }
            case LVN_GETDISPINFOW: {
                // The cast takes the const away again because this notice is a question, and the
                // answer is written into the structure's own text buffer, up to cchTextMax
                // characters.
                auto* info = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header));
                wcsncpy(info->item.pszText, L"asked", info->item.cchTextMax);
                return 0;
            }
            default:
                // Leaves notices the fixture has no answer for to the host's usual handling.
                return std::nullopt;
            }
        });
    }
    // Row i has the text "Item i", the data 100 + i and the size i * 10 KB, so row 2 reads "Item
    // 2", 102 and "20 KB". The columns of 100 and 80 pixels make a row 180 wide, and the second
    // one covers x from 100 to 180.
    HWND MakeReport(DWORD style = LVS_REPORT, int rows = 3) {
        const HWND list =
            Make(WC_LISTVIEWW, L"", style, CRect(10, 10, 310, 210), 500, WS_EX_CLIENTEDGE);
        AddColumn(list, 0, L"Name", 100);
        AddColumn(list, 1, L"Size", 80);
        for (int i = 0; i < rows; ++i) {
            const std::wstring name = L"Item " + std::to_wstring(i);
            AddItem(list, i, name.c_str(), 100 + i);
            LVITEMW sub{};
            sub.iSubItem = 1;
            // A named string, because the pointer taken from it must stay valid until the message
            // below has been handled.
            const std::wstring size = std::to_wstring(i * 10) + L" KB";
            sub.pszText = const_cast<LPWSTR>(size.c_str());
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&sub));
        }
        ClearNotices();
        // Clears the state changes but not the other records; a test that makes several lists
        // gathers those from all of them.
        changes.clear();
        return list;
    }
    static void AddColumn(HWND list, int index, const wchar_t* text, int width) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(text);
        column.cx = width;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&column));
    }
    // Returns the index the item really got, which in a sorted list can differ from the one asked
    // for.
    static LRESULT AddItem(HWND list, int index, const wchar_t* text, LPARAM data = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = data;
        return SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    std::wstring ItemText(HWND list, int index, int subItem = 0) const {
        wchar_t buffer[64] = {};
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = buffer;
        // The limit counts the terminating zero, so at most 63 characters come back.
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    POINT LabelPoint(HWND list, int index) const {
        RECT rect{};
        // The left field is input as well as output: it names the part of the item whose rectangle
        // is wanted, and the message then overwrites it. A zeroed rectangle asks for LVIR_BOUNDS.
        rect.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 5, (rect.top + rect.bottom) / 2};
    }
    std::vector<int> Selected(HWND list) const {
        std::vector<int> selected;
        // Starting from -1 includes item 0 in the search. Each answer becomes the next starting
        // point, and -1 for no further item ends the loop.
        for (int i = -1; (i = static_cast<int>(SendMessageW(
                              list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
            selected.push_back(i);
        return selected;
    }

    std::vector<ItemNotice> changes;
    std::vector<WORD> keys;
    std::vector<int> columnClicks;
    std::vector<LPARAM> deleted;
    bool refuseChange = false;
    bool refuseEdit = false;
    bool keepEdit = true;
    // Counts cancelled edits as well as accepted and rejected ones.
    int ended = 0;
    std::optional<std::wstring> endedWith;
};

TEST_F(ListViewTest, ReportViewKeepsColumnsAndTexts) {
    const HWND list = MakeReport();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(list, 1), L"Item 1");
    EXPECT_EQ(ItemText(list, 2, 1), L"20 KB");
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);

    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    EXPECT_EQ(CRect(bounds).Width(), 180) << "a row is as wide as its columns";
    // Item rectangles are in client coordinates and the header sits at the top of the client area,
    // so the second row's top must be at least the header's height.
    EXPECT_GT(bounds.top, harness.ScreenRect(header).Height() - 1) << "rows start under the header";
    LVHITTESTINFO hit{};
    // x = 120 is inside the second column, so the hit must name subitem 1.
    hit.pt = POINT{120, (bounds.top + bounds.bottom) / 2};
    SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.iSubItem, 1);

    LVITEMW item{};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = 2;
    // Asks for the selected bit alone, so the state that comes back can be compared with zero
    // directly.
    item.stateMask = LVIS_SELECTED;
    EXPECT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 102);
    EXPECT_EQ(item.state, 0u);
}

TEST_F(ListViewTest, ClicksSelectOneItemAndReportStateChanges) {
    const HWND list = MakeReport(LVS_REPORT | LVS_SINGLESEL);
    Click(list, LabelPoint(list, 1));
    EXPECT_EQ(Selected(list), std::vector<int>{1});
    // Selection and focus arrive together in one notice when the item had neither before.
    EXPECT_EQ(changes,
              (std::vector<ItemNotice>{{LVN_ITEMCHANGED, 1, LVIS_SELECTED | LVIS_FOCUSED, 0}}));
    changes.clear();
    harness.Advance(1000);
    Click(list, LabelPoint(list, 2));
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    // The item left behind gives up its selection first and its focus in a separate notice. After
    // that the newly clicked item gets both at once.
    EXPECT_EQ(changes, (std::vector<ItemNotice>{
                           {LVN_ITEMCHANGED, 1, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED},
                           {LVN_ITEMCHANGED, 1, 0, LVIS_FOCUSED},
                           {LVN_ITEMCHANGED, 2, LVIS_SELECTED | LVIS_FOCUSED, 0}}));
    EXPECT_EQ(NotifyCodes(500).back(), NM_CLICK);

    // From here on the parent answers 1 to LVN_ITEMCHANGING, so the click on item 0 must leave
    // item 2 selected.
    refuseChange = true;
    harness.Advance(1000);
    Click(list, LabelPoint(list, 0));
    EXPECT_EQ(Selected(list), std::vector<int>{2}) << "the parent refused";
}

TEST_F(ListViewTest, KeysMoveTheSelectionAfterTellingTheParent) {
    const HWND list = MakeReport(LVS_REPORT, 5);
    SetFocus(list);
    // The cast to a const reference makes it possible to take the address of the temporary, which
    // lives until the whole statement ends and so outlasts the message. Its fields give item 0
    // both selection and focus as the starting point.
    SendMessageW(list, LVM_SETITEMSTATE, 0,
                 reinterpret_cast<LPARAM>(&static_cast<const LVITEMW&>(
                     LVITEMW{LVIF_STATE, 0, 0, LVIS_SELECTED | LVIS_FOCUSED,
                             LVIS_SELECTED | LVIS_FOCUSED, nullptr, 0, 0, 0, 0})));
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    // Shift keeps the item the selection started from and extends it from 2 to 3. The plain End
    // after it drops both and selects item 4.
    Key(VK_DOWN, kShift);
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    Key(VK_END);
    EXPECT_EQ(Selected(list), std::vector<int>{4});
    // Shift itself is pressed before the second-to-last arrow, so it is reported as a key of its
    // own.
    EXPECT_EQ(keys, (std::vector<WORD>{VK_DOWN, VK_DOWN, VK_SHIFT, VK_DOWN, VK_END}));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 4);
}

TEST_F(ListViewTest, TheFirstMoveWithoutAFocusItemLandsOnTheFirstItem) {
    for (const UINT vk : {VK_DOWN, VK_UP, VK_NEXT, VK_HOME}) {
        // A new list for each key, because after the first key the list has a focus item and the
        // case would be gone. Even Up and Page Down must land on item 0.
        const HWND list = MakeReport(LVS_REPORT | LVS_SINGLESEL, 5);
        SetFocus(list);
        Key(vk);
        EXPECT_EQ(Selected(list), std::vector<int>{0}) << vk;
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, LabelsAreEditedAndKeptOnlyWhenTheParentAgrees) {
    const HWND list = MakeReport(LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL);
    SetFocus(list);
    const HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 1, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)), edit);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Text(edit), L"Item 1");
    EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    // The editor opens with its text selected, so typing replaces "Item 1" instead of adding to
    // it.
    Type(L"Renamed");
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    Key(VK_RETURN);
    // Enter destroys the editor, and the old handle must no longer name a window.
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(endedWith, std::wstring(L"Renamed"));
    EXPECT_EQ(ItemText(list, 1), L"Renamed");
    EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));

    // Escape cancels: the parent hears of no text.
    SendMessageW(list, LVM_EDITLABELW, 2, 0);
    Type(L"Other");
    Key(VK_ESCAPE);
    EXPECT_FALSE(endedWith.has_value());
    EXPECT_EQ(ItemText(list, 2), L"Item 2");

    // A parent that answers zero keeps the old text; one that refuses the start opens none.
    keepEdit = false;
    SendMessageW(list, LVM_EDITLABELW, 0, 0);
    Type(L"Lost");
    Key(VK_RETURN);
    // The parent was asked and answered zero, so the typed text is dropped.
    EXPECT_EQ(ItemText(list, 0), L"Item 0");
    refuseEdit = true;
    EXPECT_FALSE(SendMessageW(list, LVM_EDITLABELW, 0, 0));
    // The accepted, the cancelled and the rejected edit. The refused start opened no editor and so
    // had nothing to end.
    EXPECT_EQ(ended, 3);
}

TEST_F(ListViewTest, ASecondClickOnTheCurrentLabelOpensTheEditorAfterTheDoubleClickTime) {
    const HWND list = MakeReport(LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL);
    Click(list, LabelPoint(list, 1));
    // Without this pause the second click would count as a double-click and not as a click on the
    // current label.
    harness.Advance(1000);
    Click(list, LabelPoint(list, 1));
    // The click alone must not open the editor, since a further click could still turn it into a
    // double-click.
    EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    // Passes the double-click time, so the waiting timer fires and opens the editor.
    harness.Advance(600);
    const HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(edit);
    // A click elsewhere in the list ends the editing, keeping the text.
    Click(list, LabelPoint(list, 0));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(ended, 1);
    // The text is reported though nothing was typed; an empty optional would mean a cancelled
    // edit.
    EXPECT_EQ(endedWith, std::wstring(L"Item 1"));
}

TEST_F(ListViewTest, IconViewLaysItemsOutInRows) {
    // No client edge here, so the client area is the full 300 pixels wide and 300 / 75 = 4 items
    // fit in a row. Items 0 to 3 fill the first row and item 4 starts the second.
    const HWND list = Make(WC_LISTVIEWW, L"", LVS_ICON, CRect(10, 10, 310, 310), 501);
    for (int i = 0; i < 7; ++i)
        AddItem(list, i, L"Icon");
    RECT first{};
    RECT second{};
    RECT fifth{};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    SendMessageW(list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&fifth));
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.left, first.right) << "the next item of a row";
    EXPECT_EQ(fifth.left, first.left) << "four cells of 75 pixels fill a row of 300";
    EXPECT_EQ(fifth.top, first.bottom);
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageW(list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&icon));
    LVHITTESTINFO hit{};
    hit.pt = CRect(icon).CenterPoint();
    EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 4);
    EXPECT_EQ(hit.flags, LVHT_ONITEMICON);
    // Two pixels inside the lower left corner of the first cell lies on neither the icon nor the
    // label, so it counts as empty space though it is within the item's bounds.
    hit.pt = POINT{first.left + 2, first.bottom - 2};
    EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, LVHT_NOWHERE);
}

TEST_F(ListViewTest, DeletingTellsTheParentOfEachItem) {
    const HWND list = MakeReport();
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 1, 0));
    EXPECT_EQ(deleted, std::vector<LPARAM>{101});
    // The rows below move up by one, so the former row 2 now answers at index 1.
    EXPECT_EQ(ItemText(list, 1), L"Item 2");
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 5, 0));
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // The first entry is from the single deletion; clearing the list then reports the two
    // remaining items from top to bottom.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{101, 100, 102}));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, TheHeaderReportsClicksAndResizesColumns) {
    const HWND list = MakeReport();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // x = 130 is in the middle part of the second column's header, clear of the dividers at 100
    // and 180.
    Click(header, {130, 5});
    EXPECT_EQ(columnClicks, std::vector<int>{1});
    // Takes hold of the divider at the end of the first column and moves it 40 pixels, so 100
    // becomes 140 and a row grows to 140 + 80 = 220.
    harness.Drag(Harness::ScreenPoint(header, {100, 5}), Harness::ScreenPoint(header, {140, 5}));
    harness.Pump();
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 140);
    RECT bounds{};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
    EXPECT_EQ(CRect(bounds).Width(), 220);
    EXPECT_TRUE(columnClicks.size() == 1u) << "a drag is no click";
}

TEST_F(ListViewTest, SortedListsAndCallbackTexts) {
    const HWND list =
        Make(WC_LISTVIEWW, L"", LVS_REPORT | LVS_SORTASCENDING, CRect(10, 10, 310, 210), 502);
    AddColumn(list, 0, L"Name", 100);
    // The position asked for is 0 in these three calls, but the sort order decides. Apple goes
    // before pear at 0, then fig between them at 1, which leaves pear at 2.
    EXPECT_EQ(AddItem(list, 0, L"pear"), 0);
    EXPECT_EQ(AddItem(list, 0, L"Apple"), 0);
    EXPECT_EQ(AddItem(list, 0, L"fig"), 1);
    EXPECT_EQ(ItemText(list, 2), L"pear");
    // The parent gives the text of an item that has none of its own.
    const HWND plain = MakeReport(LVS_REPORT, 1);
    // The value is a marker and not a readable string. It makes the list ask the parent through
    // LVN_GETDISPINFOW, and the fixture's handler answers "asked".
    EXPECT_EQ(AddItem(plain, 1, LPSTR_TEXTCALLBACKW), 1);
    EXPECT_EQ(ItemText(plain, 1), L"asked");
}

TEST_F(ListViewTest, EnsureVisibleScrollsTheRowsIntoView) {
    const HWND list = MakeReport(LVS_REPORT, 40);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    SendMessageW(list, LVM_ENSUREVISIBLE, 30, FALSE);
    const LRESULT top = SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
    const LRESULT page = SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
    // The list scrolls just far enough to make row 30 the last full row. With ten rows to a page,
    // for example, the top would be 21, as 21 + 10 - 1 = 30.
    EXPECT_EQ(top + page - 1, 30);
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), top);
    RECT row{};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // In report view LVM_SCROLL takes its vertical distance in pixels, so three rows up is minus
    // three row heights.
    SendMessageW(list, LVM_SCROLL, 0, -3 * CRect(row).Height());
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), top - 3);
}

TEST_F(ListViewTest, FullRowSelectionHighlightsTheWholeRow) {
    // LVS_SHOWSELALWAYS is needed for the second half of the test; without it the selection
    // disappears when the list loses the focus.
    const HWND list = MakeReport(LVS_REPORT | LVS_SHOWSELALWAYS);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SetFocus(list);
    Click(list, LabelPoint(list, 0));
    RECT row{};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto focused = Render(list);
    // x = 170 is in the second column, to the right of its short text. It shows the highlight only
    // because the full row is selected; otherwise just the label would be coloured.
    EXPECT_EQ(focused->Pixel(170, (row.top + row.bottom) / 2), highlight);
    SetFocus(host);
    const auto unfocused = Render(list);
    EXPECT_EQ(unfocused->Pixel(170, (row.top + row.bottom) / 2), GetSysColor(COLOR_BTNFACE))
        << "shown, in the face colour, while the list has no focus";
}

} // namespace
} // namespace platform::controls::testing
