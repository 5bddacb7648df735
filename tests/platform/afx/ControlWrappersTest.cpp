// The control classes of the library over the real controls: what the calls pack into
// messages comes back unpacked, owner drawing reaches the control's own virtual functions,
// and texts of any length come back whole.

#include "platform/afx/BitmapButton.h"
#include "platform/afx/Button.h"
#include "platform/afx/CheckListBox.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Edit.h"
#include "platform/afx/ImageList.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/SpinButtonCtrl.h"
#include "platform/afx/Static.h"
#include "platform/afx/TabCtrl.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/TreeCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::Harness;

// The parent's map counts clicks of this id only. The owner-drawn button gets the next id, so it
// cannot disturb the count.
constexpr UINT kButtonId = 101;
const COLORREF kGreen = RGB(0, 200, 0);

constexpr UINT kCheckListId = 120;

// A parent that hears the clicks of one button and the check changes of one list.
class ParentWnd : public CWnd {
public:
    int clicks = 0;
    int checkChanges = 0;
    void OnButtonClicked() { ++clicks; }
    void OnCheckChange() { ++checkChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
ON_BN_CLICKED(kButtonId, &ParentWnd::OnButtonClicked)
ON_CONTROL(CLBN_CHKCHANGE, kCheckListId, &ParentWnd::OnCheckChange)
END_MESSAGE_MAP()

class ControlWrappersTest : public ::testing::Test {
protected:
    // The control classes have to be registered before a test creates a control. The parent is
    // visible because children of a hidden window are not painted, and the pixel checks would then
    // find nothing.
    ControlWrappersTest() {
        InitCommonControls();
        parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                        nullptr, 0);
    }

    // Declared before the parent, so the harness is built before the parent's window is created
    // and is destroyed after the parent object.
    Harness harness;
    ParentWnd parent;
};

class GreenButton : public CButton {
public:
    // The itemAction of each drawing request in order, so a test can tell a full draw from a
    // change of focus or selection.
    std::vector<UINT> actions;
    void DrawItem(DRAWITEMSTRUCT* item) override {
        actions.push_back(item->itemAction);
        CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, kGreen);
    }
};

TEST_F(ControlWrappersTest, ButtonsCheckClickAndDrawThemselves) {
    CButton check;
    ASSERT_TRUE(check.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                             CRect(10, 10, 100, 30), &parent, kButtonId));
    EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
    // SetCheck changes the check without a click notification, while Click toggles it and sends
    // one. That is why the count is 1 and not 2 below.
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.Click();
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.clicks, 1);

    GreenButton drawn;
    ASSERT_TRUE(drawn.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 40, 60, 70),
                             &parent, kButtonId + 1));
    // Paints at once instead of waiting for a message loop, which this test does not run. Without
    // it no drawing request would have arrived yet.
    drawn.UpdateWindow();
    ASSERT_FALSE(drawn.actions.empty());
    EXPECT_EQ(drawn.actions.front(), static_cast<UINT>(ODA_DRAWENTIRE));
    // The button is 50 by 30, so (25, 15) is its middle.
    EXPECT_EQ(harness.ClientPixel(drawn.m_hWnd, POINT{25, 15}), kGreen);
}

TEST_F(ControlWrappersTest, BitmapButtonsShowTheBitmapOfTheirState) {
    // Created without a wrapper, as a dialog would do it, so that AutoLoad has an existing window
    // to find by its id and attach to. Its 90 by 90 size differs from the bitmap's on purpose:
    // AutoLoad must shrink it to 20 by 12.
    HWND raw = ::CreateWindowExW(
        0, WC_BUTTONW, L"play", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 90, 90, parent.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonId)), nullptr, nullptr);
    CBitmapButton button;
    // The bitmaps are named after the caption; it has no disabled one.
    ASSERT_TRUE(button.AutoLoad(kButtonId, &parent));
    EXPECT_EQ(button.m_hWnd, raw);
    EXPECT_EQ(harness.ClientRect(button.m_hWnd), CRect(0, 0, 20, 12));

    struct Case {
        const char* state;
        bool pressed;
        bool focused;
        bool enabled;
        COLORREF shown;
    };
    // The bitmaps are told apart by colour alone. The last row expects the colour of the first,
    // since without a disabled bitmap the normal one is shown.
    const Case cases[] = {
        {"normal", false, false, true, RGB(200, 0, 0)},
        {"pressed", true, false, true, RGB(0, 0, 200)},
        {"focused", false, true, true, RGB(0, 200, 0)},
        {"disabled falls back to normal", false, false, false, RGB(200, 0, 0)},
    };
    // One button goes through all the cases, so each case sets enabling, focus and pressed state
    // anew. Giving the focus to the parent takes it off the button; otherwise the focused case
    // would carry over into the disabled one.
    for (const Case& c : cases) {
        button.EnableWindow(c.enabled);
        if (c.focused)
            button.SetFocus();
        else
            parent.SetFocus();
        button.SetState(c.pressed);
        button.UpdateWindow();
        EXPECT_EQ(harness.ClientPixel(button.m_hWnd, POINT{10, 6}), c.shown) << c.state;
    }

    CBitmapButton unnamed;
    // A missing main bitmap fails the call, and so does a missing second one that was named, even
    // though PLAYU can be loaded.
    EXPECT_FALSE(unnamed.LoadBitmaps(L"NOSUCHBITMAP"));
    EXPECT_FALSE(unnamed.LoadBitmaps(L"PLAYU", L"NOSUCHBITMAP"));
}

class GreenStatic : public CStatic {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override {
        CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, kGreen);
    }
};

// The path is the same as for the owner-drawn button: the control's own DrawItem fills a 50 by 30
// area, and the pixel read is its middle.
TEST_F(ControlWrappersTest, OwnerDrawnStaticsDrawThemselves) {
    GreenStatic area;
    ASSERT_TRUE(
        area.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 7));
    area.UpdateWindow();
    EXPECT_EQ(harness.ClientPixel(area.m_hWnd, POINT{25, 15}), kGreen);
}

TEST_F(ControlWrappersTest, EditSelectionLinesAndReplacement) {
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 300, 200), &parent, 8));
    edit.SetWindowText(L"first\r\nsecond line\r\nthird");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 7);
    // LineLength takes the index of a character in the line, not the line's number, hence 7 and
    // not 1.
    EXPECT_EQ(edit.LineLength(7), 11);
    EXPECT_EQ(edit.LineFromChar(20), 2);
    WCHAR line[32] = {};
    // GetLine does not end the text with a null, so the string is built from the count returned.
    const int copied = edit.GetLine(1, line, 31);
    EXPECT_EQ(std::wstring(line, static_cast<std::size_t>(copied)), L"second line");
    // A buffer shorter than the line gets what fits.
    EXPECT_EQ(edit.GetLine(1, line, 3), 3);
    EXPECT_EQ(std::wstring(line, 3), L"sec");

    // The end is exclusive: 7 to 13 are the six letters of "second". The GetSel without arguments
    // packs the start into the low word and the end into the high word.
    edit.SetSel(7, 13);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 13);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(7, 13)));
    edit.ReplaceSel(L"2nd");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"first\r\n2nd line\r\nthird");
    // 0 and -1 select everything. The end then equals the length of the replaced text, 7 + 10 + 5
    // = 22 characters with both breaks.
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(end, text.GetLength());
}

// An owner-drawn list box of variable heights that keeps what it was asked to do.
class LoggingListBox : public CListBox {
public:
    std::vector<std::wstring> log;
    // The height depends on the index so that a test can see whose answer was used: item 0 gets
    // 10, item 1 gets 15.
    void MeasureItem(MEASUREITEMSTRUCT* item) override {
        log.push_back(L"measure " + std::to_wstring(item->itemID));
        item->itemHeight = 10 + 5 * item->itemID;
    }
    // Only item 0 is logged; draws of other items leave no trace, so the expected log does not
    // list them.
    void DrawItem(DRAWITEMSTRUCT* item) override {
        if (item->itemID == 0)
            log.push_back(L"draw 0");
    }
    void DeleteItem(DELETEITEMSTRUCT* item) override {
        log.push_back(L"delete " + std::to_wstring(item->itemID) + L" data " +
                      std::to_wstring(item->itemData));
    }
};

TEST_F(ControlWrappersTest, ListBoxItemsTextsDataAndSelection) {
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 200, 200), &parent, 9));
    for (const wchar_t* item : {L"alpha", L"beta", L"gamma"})
        list.AddString(item);
    // The insertion moves beta to 2 and gamma to 3, the indexes that the searches below expect.
    EXPECT_EQ(list.InsertString(1, L"inserted"), 1);
    EXPECT_EQ(list.GetCount(), 4);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, L"inserted");
    // There is no item 9. The text must come back empty rather than keep "inserted" from the call
    // before.
    list.GetText(9, text);
    EXPECT_TRUE(text.IsEmpty());
    // Searches ignore case, and -1 starts them at the top. FindStringExact needs the whole text,
    // while FindString and SelectString take a beginning.
    EXPECT_EQ(list.FindStringExact(-1, L"GAMMA"), 3);
    EXPECT_EQ(list.FindString(-1, L"be"), 2);
    int value = 42;
    list.SetItemDataPtr(2, &value);
    EXPECT_EQ(list.GetItemDataPtr(2), &value);
    EXPECT_EQ(list.SelectString(-1, L"gam"), 3);
    EXPECT_EQ(list.GetCurSel(), 3);

    CRect second;
    list.GetItemRect(1, &second);
    // Starts as TRUE so that the FALSE below can only come from the call.
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(second.CenterPoint(), outside), 1U);
    EXPECT_FALSE(outside);
    // DeleteString returns how many items are left, 3 of the 4, not the index deleted.
    EXPECT_EQ(list.DeleteString(0), 3);
}

TEST_F(ControlWrappersTest, OwnerDrawnListBoxesMeasureDrawAndDeleteTheirOwnItems) {
    LoggingListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, CRect(10, 10, 200, 200),
                            &parent, 10));
    // An owner-drawn list without LBS_HASSTRINGS keeps the pointer itself as the item's data and
    // does not read it as text. So plain numbers can be passed here, and they come back as data in
    // the delete entries.
    list.AddString(reinterpret_cast<LPCWSTR>(100));
    list.AddString(reinterpret_cast<LPCWSTR>(200));
    EXPECT_EQ(list.GetItemHeight(1), 15);
    list.UpdateWindow();
    // Once item 0 is gone, the item with data 200 moves up to index 0, so ResetContent reports
    // "delete 0 data 200". Nothing is painted after the deletion, so there is no second "draw 0".
    list.DeleteString(0);
    list.ResetContent();
    EXPECT_EQ(list.log, (std::vector<std::wstring>{L"measure 0", L"measure 1", L"draw 0",
                                                   L"delete 0 data 100", L"delete 0 data 200"}));
}

TEST_F(ControlWrappersTest, CheckListBoxesKeepChecksAndDataWithTheirItems) {
    CCheckListBox bad;
    // The styles lack LBS_HASSTRINGS, which the list created next has. Create must refuse them.
    EXPECT_FALSE(bad.Create(WS_CHILD | LBS_OWNERDRAWFIXED, CRect(0, 0, 50, 50), &parent, 1));

    CCheckListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT |
                                LBS_NOTIFY,
                            CRect(10, 10, 200, 200), &parent, kCheckListId));
    for (const wchar_t* item : {L"gamma", L"alpha", L"beta"})
        list.AddString(item);
    // The list sorts itself to alpha, beta, gamma whatever the order of adding, so each index is
    // looked up by text. Check, data and disabling go to three different items, to show that each
    // kind of state moves along.
    list.SetCheck(list.FindStringExact(-1, L"gamma"), 1);
    list.SetItemData(list.FindStringExact(-1, L"beta"), 42);
    list.Enable(list.FindStringExact(-1, L"alpha"), FALSE);
    // A new item sorted in front moves the others; their state goes with them.
    list.AddString(L"aardvark");
    EXPECT_EQ(list.GetCheck(list.FindStringExact(-1, L"gamma")), 1);
    EXPECT_EQ(list.GetItemData(list.FindStringExact(-1, L"beta")), 42U);
    EXPECT_FALSE(list.IsEnabled(list.FindStringExact(-1, L"alpha")));
    // aardvark takes index 0 from the disabled alpha. It has to start unchecked and enabled, not
    // inherit what was at that index.
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_TRUE(list.IsEnabled(0));
    EXPECT_EQ(list.GetItemData(9), static_cast<DWORD_PTR>(LB_ERR));
    list.UpdateWindow();

    // Clicks at `x` in the list's client area, halfway down the item, and lets the harness deliver
    // the input before the caller looks. An x of 5 hits the check box, 100 hits the text.
    auto clickItem = [&](int index, int x) {
        CRect rect;
        list.GetItemRect(index, &rect);
        harness.Click(Harness::ScreenPoint(list.m_hWnd, POINT{x, rect.CenterPoint().y}));
        harness.Pump();
    };
    // The box of an enabled item changes its check and tells the parent; the text selects.
    clickItem(0, 5);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(parent.checkChanges, 1);
    clickItem(0, 100);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(parent.checkChanges, 1);
    // alpha is disabled, so a click on its box neither changes the check nor tells the parent; the
    // count stays at 1.
    const int alpha = list.FindStringExact(-1, L"alpha");
    clickItem(alpha, 5);
    EXPECT_EQ(list.GetCheck(alpha), 0);
    EXPECT_EQ(parent.checkChanges, 1);
    // The space bar changes the selected item's check.
    list.SetFocus();
    // Keys go to the window with the focus and act on the selected item, so both are set first.
    // The check goes from 1 back to 0, the second change the parent hears of.
    list.SetCurSel(0);
    harness.Key(VK_SPACE);
    harness.Pump();
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(parent.checkChanges, 2);

    // Three states go round.
    list.SetCheckStyle(BS_AUTO3STATE);
    // From 0 the clicks give 1, 2 and 0 again. Each one tells the parent, which brings the count
    // from 2 to 5.
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        clickItem(0, 5);
        seen.push_back(list.GetCheck(0));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // A plain check box style leaves the check to the program.
    list.SetCheckStyle(BS_CHECKBOX);
    clickItem(0, 5);
    EXPECT_EQ(list.GetCheck(0), 0);
    // The parent is still told of the click, 5 + 1 = 6, although the check did not change. With
    // this style the program has to set the check itself when it hears of it.
    EXPECT_EQ(parent.checkChanges, 6);
}

TEST_F(ControlWrappersTest, ComboBoxItemsAndSelection) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &parent, 11));
    // The combo has no sorting style, so the items keep this order and "Slide" is at 2.
    for (const wchar_t* item : {L"None", L"Unfold", L"Slide", L"Fade"})
        combo.AddString(item);
    EXPECT_EQ(combo.GetCount(), 4);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, L"Slide");
    EXPECT_EQ(combo.GetLBTextLen(3), 4);
    // "un" matches the beginning of "Unfold" in any case. Selecting also puts the item's whole
    // text into the edit field, which GetWindowText then reads.
    EXPECT_EQ(combo.SelectString(-1, L"un"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.GetWindowText(text);
    EXPECT_EQ(text, L"Unfold");
    combo.SetItemData(0, 7);
    EXPECT_EQ(combo.GetItemData(0), 7U);
    // This needs a combo with an edit field, which CBS_DROPDOWN has. The start comes back in the
    // low word and the end in the high word.
    EXPECT_TRUE(combo.SetEditSel(1, 3));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(ControlWrappersTest, ListControlItemsColumnsSelectionAndLongTexts) {
    CListCtrl list;
    ASSERT_TRUE(
        list.CreateEx(0, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 390, 290), &parent, 12));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    EXPECT_EQ(list.InsertColumn(0, L"Name", 0, 150), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Value", 0, 100), 1);
    EXPECT_EQ(list.GetColumnWidth(0), 150);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(i, (L"item " + std::to_wstring(i)).c_str());
    EXPECT_EQ(list.GetItemCount(), 4);
    list.SetItemText(2, 1, L"two");
    EXPECT_EQ(list.GetItemText(2, 1), L"two");
    EXPECT_EQ(list.GetItemText(2, 0), L"item 2");

    // Texts at, around and well past the first buffer's size come back whole.
    for (int length : {254, 255, 256, 257, 511, 1000}) {
        // The same item is overwritten each time, and a text cut at a buffer's end would show as a
        // shorter length.
        const std::wstring longText(static_cast<std::size_t>(length), L'x');
        list.SetItemText(0, 0, longText.c_str());
        EXPECT_EQ(list.GetItemText(0, 0).GetLength(), length) << length;
    }

    list.SetItemData(3, 99);
    EXPECT_EQ(list.GetItemData(3), 99U);
    // The second argument holds the new state and the third the bits to change, so other state
    // bits stay as they are. The list is not limited to a single selection, so item 1 stays
    // selected when item 3 is added.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2U);
    std::vector<int> selected;
    // GetNextSelectedItem returns the item at `pos` and moves `pos` on to the next selected one.
    // It becomes null after the last, which ends the loop after 1 and 3.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));

    CRect rect;
    ASSERT_TRUE(list.GetItemRect(2, &rect, LVIR_BOUNDS));
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(rect.CenterPoint(), &flags), 2);
    EXPECT_NE(flags & LVHT_ONITEM, 0U);
    CRect sub;
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, sub));
    // The second column starts where the first ends, at its width of 150.
    EXPECT_EQ(sub.left, 150);

    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = L"item 3";
    EXPECT_EQ(list.FindItem(&find), 3);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlWrappersTest, ImageListsSetOnControlsComeBackAsTheirObjects) {
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 300, 200), &parent, 13));
    CImageList first;
    CImageList second;
    first.Create(16, 16, ILC_COLOR32, 0, 1);
    second.Create(16, 16, ILC_COLOR32, 0, 1);
    // SetImageList returns the list that was set before: none at first, then `first`. The
    // addresses are compared, because the caller must get back its own object and not another
    // wrapper of the same handle.
    EXPECT_EQ(list.SetImageList(&first, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.SetImageList(&second, LVSIL_SMALL), &first);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &second);
    // A list the program never wrapped comes back as a temporary object of its handle.
    HIMAGELIST raw = ImageList_Create(8, 8, ILC_COLOR32, 0, 1);
    list.SetImageList(CImageList::FromHandle(raw), LVSIL_NORMAL);
    CImageList* temporary = list.GetImageList(LVSIL_NORMAL);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hImageList, raw);
    // No CImageList owns this handle, so the permanent lookup finds nothing; the object received
    // above is only a temporary one.
    EXPECT_EQ(CImageList::FromHandlePermanent(raw), nullptr);
    // `temporary` must not be used after this. Only the wrapper goes; the handle lives on and is
    // destroyed by hand at the end.
    CImageList::DeleteTempMap();
    // Both lists are taken off the control before they go, so it is not left with dead handles:
    // `raw` is destroyed next, and `first` and `second` are destroyed before `list`, being
    // declared after it.
    list.SetImageList(nullptr, LVSIL_NORMAL);
    list.SetImageList(nullptr, LVSIL_SMALL);
    ImageList_Destroy(raw);
}

TEST_F(ControlWrappersTest, TreeControlItemsWalkingAndGeometry) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                            CRect(10, 10, 390, 290), &parent, 14));
    // The tree is root with the children a and b, and a1 under a. b gets its own image numbers, 1
    // and 2 when selected, to be read back below.
    HTREEITEM root = tree.InsertItem(L"root");
    HTREEITEM childA = tree.InsertItem(L"a", root);
    HTREEITEM childB = tree.InsertItem(L"b", 1, 2, root);
    HTREEITEM grandchild = tree.InsertItem(L"a1", childA);
    EXPECT_EQ(tree.GetCount(), 4U);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), childA);
    EXPECT_EQ(tree.GetNextSiblingItem(childA), childB);
    EXPECT_EQ(tree.GetPrevSiblingItem(childB), childA);
    EXPECT_EQ(tree.GetParentItem(grandchild), childA);
    EXPECT_TRUE(tree.ItemHasChildren(childA));
    EXPECT_FALSE(tree.ItemHasChildren(childB));
    int image = 0;
    int selectedImage = 0;
    EXPECT_TRUE(tree.GetItemImage(childB, image, selectedImage));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selectedImage, 2);

    EXPECT_EQ(tree.GetItemText(childB), L"b");
    for (int length : {255, 256, 600}) {
        const std::wstring longText(static_cast<std::size_t>(length), L'y');
        tree.SetItemText(childB, longText.c_str());
        EXPECT_EQ(tree.GetItemText(childB).GetLength(), length) << length;
    }
    tree.SetItemData(grandchild, 5);
    EXPECT_EQ(tree.GetItemData(grandchild), 5U);

    // childA has a rectangle only while root is expanded, so this comes before the geometry
    // checks. childA itself stays collapsed, which the check on grandchild relies on.
    tree.Expand(root, TVE_EXPAND);
    EXPECT_NE(tree.GetItemState(root, TVIS_EXPANDED), 0U);
    CRect rect;
    // TRUE asks for the rectangle of the text alone. Its middle is therefore sure to hit the
    // label, and not the button or the indent.
    ASSERT_TRUE(tree.GetItemRect(childA, &rect, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(rect.CenterPoint(), &flags), childA);
    EXPECT_NE(flags & TVHT_ONITEMLABEL, 0U);
    // A collapsed item's child has no rectangle.
    EXPECT_FALSE(tree.GetItemRect(grandchild, &rect, FALSE));

    EXPECT_TRUE(tree.SelectItem(childA));
    EXPECT_EQ(tree.GetSelectedItem(), childA);
    // Deleting a takes a1 with it, so 4 items become 2, root and b.
    EXPECT_TRUE(tree.DeleteItem(childA));
    EXPECT_EQ(tree.GetCount(), 2U);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0U);
}

TEST_F(ControlWrappersTest, ToolTipToolsByRectangleAndByWindow) {
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent, TTS_ALWAYSTIP));
    CButton button;
    button.Create(L"B", WS_CHILD | WS_VISIBLE, CRect(300, 10, 350, 40), &parent, kButtonId);
    // The first tool is a rectangle in the parent, found again by the parent and the id 1. The
    // second is the whole button, found by its window alone, so later calls for it pass no id.
    const CRect area(10, 10, 100, 50);
    EXPECT_TRUE(tips.AddTool(&parent, L"area tip", &area, 1));
    EXPECT_TRUE(tips.AddTool(&button, L"button tip"));
    EXPECT_EQ(tips.GetToolCount(), 2);

    CString text;
    tips.GetText(text, &parent, 1);
    EXPECT_EQ(text, L"area tip");
    tips.GetText(text, &button);
    EXPECT_EQ(text, L"button tip");
    tips.UpdateTipText(L"new tip", &button);
    tips.GetText(text, &button);
    EXPECT_EQ(text, L"new tip");

    TTTOOLINFOW info{};
    // (50, 30) lies in the area and (150, 30) to the right of it. After the move to 150..200 the
    // point (160, 30) hits, so the new rectangle is in use.
    EXPECT_TRUE(tips.HitTest(&parent, CPoint(50, 30), &info));
    EXPECT_EQ(info.uId, 1U);
    EXPECT_FALSE(tips.HitTest(&parent, CPoint(150, 30), &info));
    const CRect moved(150, 10, 200, 50);
    tips.SetToolRect(&parent, 1, &moved);
    EXPECT_TRUE(tips.HitTest(&parent, CPoint(160, 30), &info));
    EXPECT_TRUE(tips.GetToolInfo(info, &button));
    // The flag says that the tool's id is a window handle, which is how a tool for a whole window
    // differs from a rectangle with a number.
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0U);

    // Only the area tool goes; the button's remains, hence a count of 1.
    tips.DelTool(&parent, 1);
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 250);
    tips.SetMaxTipWidth(120);
    EXPECT_EQ(tips.GetMaxTipWidth(), 120);
}

TEST_F(ControlWrappersTest, TabsSpinButtonsAndDatePickers) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 390, 100), &parent, 15));
    tabs.InsertItem(0, L"General");
    tabs.InsertItem(1, L"Advanced");
    EXPECT_EQ(tabs.GetItemCount(), 2);
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    WCHAR buffer[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    // The caller provides the buffer, so its size has to be given along with the pointer.
    item.cchTextMax = 32;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(std::wstring(buffer), L"Advanced");
    CRect display(0, 0, 380, 90);
    // FALSE turns the control's whole rectangle into the area left for a page. The row of tabs
    // takes its space at the top, so `top` moves down from 0; how far depends on the font, so only
    // the direction is checked.
    tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, 0);

    CEdit buddy;
    buddy.Create(WS_CHILD | WS_VISIBLE, CRect(10, 120, 80, 140), &parent, 16);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(80, 120, 95, 140), &parent, 17));
    // The buddy has to be set before SetPos, because UDS_SETBUDDYINT writes the position into the
    // buddy's text, and that text is read below.
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange(0, 255);
    // Both start at -1, so the 0 expected for the lower end proves that GetRange wrote it.
    int lower = -1;
    int upper = -1;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 255);
    spin.SetPos(42);
    // The position is in the low word; the high word reports errors and is left out of the
    // comparison.
    EXPECT_EQ(LOWORD(spin.GetPos()), 42);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, L"42");

    CDateTimeCtrl date;
    ASSERT_TRUE(
        date.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(10, 160, 200, 185), &parent, 18));
    SYSTEMTIME when{};
    when.wYear = 2026;
    when.wMonth = 3;
    when.wDay = 14;
    ASSERT_TRUE(date.SetTime(&when));
    SYSTEMTIME read{};
    EXPECT_EQ(date.GetTime(&read), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(read.wYear, 2026);
    EXPECT_EQ(read.wMonth, 3);
    EXPECT_EQ(read.wDay, 14);
    // A null time stands for no date, which the control accepts only with DTS_SHOWNONE. GetTime
    // then answers GDT_NONE instead of GDT_VALID.
    ASSERT_TRUE(date.SetTime(nullptr));
    EXPECT_EQ(date.GetTime(&read), static_cast<DWORD>(GDT_NONE));
}

} // namespace
