/*
 * Exercises a tree view: inserting, selecting, expanding, label editing, deleting and drawing. The
 * fixture's handler on the host records the notices and gives the parent's answers, which a test
 * changes through flags to refuse a step. Static helpers wrap the tree's messages, so the tests
 * can read labels, order, state and rectangles back from the control. Most checks compare that
 * state with the recorded notices, whose order matters as much as their content.
 */
#include "ControlFixture.h"

#include <cstring>

namespace platform::controls::testing {
namespace {

// One recorded notice. The defaulted comparison lets whole lists be checked at once, order
// included. The old item matters for selection changes and is expected to be null for expansions.
struct TreeNotice {
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    HTREEITEM newItem;
    bool operator==(const TreeNotice&) const = default;
};

class TreeViewTest : public ControlTest {
protected:
    TreeViewTest() {
        // An answer is given only for the notices listed here; other messages return no value. The
        // flags are read at each notice, so a test can set them after the tree is built.
        OnHost([this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            switch (header->code) {
            case TVN_SELCHANGINGW:
            case TVN_SELCHANGEDW:
            case TVN_ITEMEXPANDINGW:
            case TVN_ITEMEXPANDEDW:
                notices.push_back(
                    {header->code, tree->action, tree->itemOld.hItem, tree->itemNew.hItem});
                // Only the notices sent before a change can stop it, so refuse has no effect on
                // the answers to the two sent afterwards.
                return refuse && (header->code == TVN_SELCHANGINGW ||
                                  header->code == TVN_ITEMEXPANDINGW)
                           ? 1
                           : 0;
            case TVN_DELETEITEMW:
                // A deletion describes the item in itemOld. Its lParam is kept instead of the
                // handle, so a test can name the item by the number it passed to Add.
                deleted.push_back(tree->itemOld.lParam);
                return 0;
            case TVN_BEGINLABELEDITW:
                return refuseEdit ? 1 : 0;
            case TVN_ENDLABELEDITW: {
                const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
                // A null text means the edit was cancelled. It becomes an empty optional, which
                // keeps it apart from an edit that ended with empty text.
                endedWith = info->item.pszText ? std::optional<std::wstring>(info->item.pszText)
                                               : std::nullopt;
                ++ended;
                // A nonzero answer makes the tree take the new text; with 0 the label would stay
                // as it was.
                return 1;
            }
            default:
                return std::nullopt;
            }
        });
    }
    HWND MakeTree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS) {
        return Make(WC_TREEVIEWW, L"", style, CRect(10, 10, 260, 260), 700, WS_EX_CLIENTEDGE);
    }
    // Returns the new item's handle, or null when the tree refuses the insertion. The data goes
    // into the item's lParam and comes back in deleted when the item is removed.
    static HTREEITEM Add(HWND tree, HTREEITEM parent, const wchar_t* text,
                         HTREEITEM after = TVI_LAST, LPARAM data = 0) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<LPWSTR>(text);
        insert.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    // The item is the starting point for the relative codes such as TVGN_CHILD. It stays null for
    // TVGN_ROOT and TVGN_CARET, which need none.
    static HTREEITEM Next(HWND tree, WPARAM code, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    static std::wstring Label(HWND tree, HTREEITEM item) {
        // The buffer starts zeroed, so a read that fails gives an empty string. Labels are cut to
        // 63 characters and a terminator.
        wchar_t buffer[64] = {};
        TVITEMW read{};
        read.mask = TVIF_TEXT | TVIF_HANDLE;
        read.hItem = item;
        read.pszText = buffer;
        read.cchTextMax = 64;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
        return buffer;
    }
    // Lists one level from top to bottom, without grandchildren. A null parent means the top-level
    // items, which are reached by TVGN_ROOT because there is no item to ask for a child.
    static std::vector<std::wstring> Children(HWND tree, HTREEITEM parent) {
        std::vector<std::wstring> labels;
        for (HTREEITEM child = parent ? Next(tree, TVGN_CHILD, parent) : Next(tree, TVGN_ROOT);
             child; child = Next(tree, TVGN_NEXT, child))
            labels.push_back(Label(tree, child));
        return labels;
    }
    static RECT Rect(HWND tree, HTREEITEM item, bool textOnly = true) {
        RECT rect{};
        // TVM_GETITEMRECT takes the item's handle from the start of the rectangle it is to fill.
        // Without this copy the tree would not know which item is meant.
        std::memcpy(&rect, &item, sizeof(item));
        SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    static POINT LabelPoint(HWND tree, HTREEITEM item) {
        const RECT rect = Rect(tree, item);
        // Four pixels in from the left edge and halfway down is on the text, so a click there
        // selects and does not hit the button.
        return POINT{rect.left + 4, (rect.top + rect.bottom) / 2};
    }
    static bool Expanded(HWND tree, HTREEITEM item) {
        return SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                            TVIS_EXPANDED) != 0;
    }
    static HTREEITEM Selected(HWND tree) { return Next(tree, TVGN_CARET); }

    std::vector<TreeNotice> notices;
    std::vector<LPARAM> deleted;
    bool refuse = false;
    bool refuseEdit = false;
    int ended = 0;
    std::optional<std::wstring> endedWith;
};

TEST_F(TreeViewTest, ItemsGoWhereTheInsertionSays) {
    const HWND tree = MakeTree();
    const HTREEITEM b = Add(tree, TVI_ROOT, L"b");
    Add(tree, TVI_ROOT, L"d");
    Add(tree, TVI_ROOT, L"a", TVI_FIRST);
    Add(tree, TVI_ROOT, L"c", b);
    // The order grows as b; b d; a b d; a b c d. TVI_SORT then puts bb between b and c.
    Add(tree, TVI_ROOT, L"bb", TVI_SORT);
    EXPECT_EQ(Children(tree, nullptr), (std::vector<std::wstring>{L"a", L"b", L"bb", L"c", L"d"}));
    const HTREEITEM child = Add(tree, b, L"child");
    Add(tree, b, L"first", TVI_FIRST);
    EXPECT_EQ(Children(tree, b), (std::vector<std::wstring>{L"first", L"child"}));
    EXPECT_EQ(Next(tree, TVGN_PARENT, child), b);
    EXPECT_EQ(Label(tree, Next(tree, TVGN_PREVIOUS, child)), L"first");
    // Five items at the top and two under b.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 7);
    EXPECT_FALSE(Add(tree, reinterpret_cast<HTREEITEM>(0x1234), L"nowhere"))
        << "a parent that is no item";
}

TEST_F(TreeViewTest, SelectingByMessageAsksAndTellsTheParent) {
    const HWND tree = MakeTree();
    const HTREEITEM parent = Add(tree, TVI_ROOT, L"parent");
    const HTREEITEM child = Add(tree, parent, L"child");
    // The child is hidden under a collapsed parent, so selecting it also opens the parent. The
    // expansion comes after the question and before the report of the new selection.
    EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child)));
    EXPECT_EQ(Selected(tree), child);
    EXPECT_TRUE(Expanded(tree, parent)) << "the selection is shown";
    EXPECT_EQ(notices, (std::vector<TreeNotice>{{TVN_SELCHANGINGW, TVC_UNKNOWN, nullptr, child},
                                                {TVN_ITEMEXPANDINGW, TVE_EXPAND, nullptr, parent},
                                                {TVN_ITEMEXPANDEDW, TVE_EXPAND, nullptr, parent},
                                                {TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, child}}));
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(child), TVIS_SELECTED),
              TVIS_SELECTED);
    refuse = true;
    EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(parent)));
    EXPECT_EQ(Selected(tree), child);
}

TEST_F(TreeViewTest, MessagesTellTheParentOfTheFirstExpansionOnly) {
    const HWND tree = MakeTree();
    const HTREEITEM parent = Add(tree, TVI_ROOT, L"parent");
    const HTREEITEM child = Add(tree, parent, L"child");
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(child)))
        << "nothing to expand";
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(parent));
    SendMessageW(tree, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(parent));
    EXPECT_TRUE(Expanded(tree, parent));
    // Both come from the first expansion, one before and one after it. The collapse and the second
    // expansion, made by the toggle, send none.
    EXPECT_EQ(notices.size(), 2u);
    // Collapsing moves a selection hidden under the item to the item.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(parent));
    EXPECT_EQ(Selected(tree), parent);
    // The right edge is the field to check: Rect puts the item's handle at the start of the
    // rectangle, so the left edge need not be zero when the tree fills in nothing.
    EXPECT_FALSE(Rect(tree, child).right) << "a hidden item has no rectangle";
}

TEST_F(TreeViewTest, TheMouseSelectsAndTheButtonsExpand) {
    const HWND tree = MakeTree();
    const HTREEITEM parent = Add(tree, TVI_ROOT, L"parent");
    const HTREEITEM child = Add(tree, parent, L"child");
    const HTREEITEM other = Add(tree, TVI_ROOT, L"other");
    const RECT label = Rect(tree, parent);
    TVHITTESTINFO hit{};
    // The button lies to the left of the text, and 12 pixels from the label's edge is about its
    // middle.
    hit.pt = POINT{label.left - 12, (label.top + label.bottom) / 2};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                  SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
              parent);
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    Click(tree, hit.pt);
    EXPECT_TRUE(Expanded(tree, parent));
    EXPECT_EQ(Selected(tree), nullptr) << "the button does not select";
    EXPECT_EQ(notices.back(), (TreeNotice{TVN_ITEMEXPANDEDW, TVE_EXPAND, nullptr, parent}));

    notices.clear();
    // The pause keeps the next click from pairing with the last one as a double click.
    harness.Advance(1000);
    // The child has a rectangle to click only because the button has just opened its parent.
    Click(tree, LabelPoint(tree, child));
    EXPECT_EQ(Selected(tree), child);
    EXPECT_EQ(notices.back(), (TreeNotice{TVN_SELCHANGEDW, TVC_BYMOUSE, nullptr, child}));
    harness.Advance(1000);
    DoubleClick(tree, LabelPoint(tree, parent));
    EXPECT_FALSE(Expanded(tree, parent)) << "a double click toggles";
    EXPECT_EQ(Selected(tree), parent);
    // To the right of the text but on the same row, which is a hit on the row and not on the
    // label.
    hit.pt = POINT{Rect(tree, other).right + 20, LabelPoint(tree, other).y};
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMRIGHT);
}

TEST_F(TreeViewTest, ArrowKeysWalkAndFold) {
    const HWND tree = MakeTree();
    const HTREEITEM a = Add(tree, TVI_ROOT, L"a");
    const HTREEITEM a1 = Add(tree, a, L"a1");
    const HTREEITEM b = Add(tree, TVI_ROOT, L"b");
    SetFocus(tree);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(tree), a) << "the first key selects the first item";
    Key(VK_DOWN);
    EXPECT_EQ(Selected(tree), b) << "a's child is hidden";
    // Up returns to a. The first right arrow opens it and the second enters it; the left arrows
    // undo this in reverse, first to the parent and then closing it.
    Key(VK_UP);
    Key(VK_RIGHT);
    EXPECT_TRUE(Expanded(tree, a));
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(tree), a1);
    Key(VK_LEFT);
    EXPECT_EQ(Selected(tree), a);
    Key(VK_LEFT);
    EXPECT_FALSE(Expanded(tree, a));
    Key(VK_END);
    EXPECT_EQ(Selected(tree), b);
    Type(L"a");
    EXPECT_EQ(Selected(tree), a);
}

TEST_F(TreeViewTest, EditingALabelCanBeCancelledWithEscape) {
    const HWND tree = MakeTree();
    const HTREEITEM item = Add(tree, TVI_ROOT, L"Report");
    SetFocus(tree);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    Key(VK_F2);
    const HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetFocus(), edit);
    Type(L"Changed");
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(endedWith.has_value()) << "a cancelled edit hands over no text";
    EXPECT_EQ(Label(tree, item), L"Report");
    EXPECT_EQ(GetFocus(), tree);

    SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    // The label ends as "Kept" alone, so typing replaces the old text. It is stored because the
    // fixture answers 1 to the end of the edit.
    Type(L"Kept");
    Key(VK_RETURN);
    EXPECT_EQ(Label(tree, item), L"Kept");
    // A parent that refuses the start, or an edit ended by message.
    refuseEdit = true;
    EXPECT_FALSE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    refuseEdit = false;
    SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    // TRUE cancels the edit. The previous edit left "Kept" in endedWith, so the empty value below
    // shows that this one sent its own notice.
    EXPECT_TRUE(SendMessageW(tree, TVM_ENDEDITLABELNOW, TRUE, 0));
    EXPECT_FALSE(endedWith.has_value());
}

TEST_F(TreeViewTest, DeletingAnItemTellsOfItAndItsChildren) {
    const HWND tree = MakeTree();
    const HTREEITEM a = Add(tree, TVI_ROOT, L"a", TVI_LAST, 1);
    Add(tree, a, L"a1", TVI_LAST, 2);
    Add(tree, TVI_ROOT, L"b", TVI_LAST, 3);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    // The child, 2, is reported before its parent, 1.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{2, 1}));
    EXPECT_EQ(Selected(tree), nullptr);
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)))
        << "a stale handle is refused";
    // TVI_ROOT stands for the whole tree, so the one item left, b with 3, goes too.
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_EQ(deleted, (std::vector<LPARAM>{2, 1, 3}));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeViewTest, LinesButtonsSelectionAndInsertMarkAreDrawn) {
    // TVS_SHOWSELALWAYS is needed because the tree has no focus here, and without it the selection
    // would not be drawn.
    const HWND tree = MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    const HTREEITEM a = Add(tree, TVI_ROOT, L"alpha");
    // The child gives alpha its button; an item without children has none.
    Add(tree, a, L"child");
    const HTREEITEM b = Add(tree, TVI_ROOT, L"beta");
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
    // TRUE puts the mark after the item, which is why it is looked for along alpha's bottom edge.
    SendMessageW(tree, TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(a));
    const auto picture = Render(tree);
    const RECT alpha = Rect(tree, a);
    const RECT beta = Rect(tree, b);
    // The button of alpha: a grey box with a plus in it.
    const RECT button{alpha.left - 19, alpha.top, alpha.left - 5, alpha.bottom};
    // The counts are lower bounds, so small changes in the drawing do not fail the test.
    EXPECT_GT(picture->Count(button, GetSysColor(COLOR_BTNSHADOW)), 20);
    EXPECT_GT(picture->Count(button, GetSysColor(COLOR_WINDOWTEXT)), 6);
    // Dotted lines run down from alpha to beta.
    EXPECT_GT(picture->Count(RECT{alpha.left - 12, beta.top, alpha.left - 8, beta.top + 6},
                             GetSysColor(COLOR_GRAYTEXT)),
              1);
    // beta, selected but not focused, shows in the face colour.
    EXPECT_GT(picture->Count(beta, GetSysColor(COLOR_BTNFACE)), 20);
    // The insert mark under alpha.
    EXPECT_GT(picture->Count(RECT{alpha.left, alpha.bottom - 2, alpha.right, alpha.bottom},
                             GetSysColor(COLOR_WINDOWTEXT)),
              CRect(alpha).Width());
}

} // namespace
} // namespace platform::controls::testing
