// The tree control through its wrapper, on a real tree view inside the test dialog.
#include "tests/framework/dialog/ControlsDialog.h"
#include "tests/framework/dialog/resources/resource.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/TreeControl.h"
#include "framework/TreeCtrlImpWin.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// Item data that counts its deletions.
struct Counted : CVNDBItemUserData {
    // Only a reference to the test's counter is kept, so the counter must outlive each object that
    // the tree still holds.
    explicit Counted(int& deleted) : deleted(deleted) {}
    ~Counted() override { ++deleted; }
    int& deleted;
};

class TreeControlTest : public AfxTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(IDD_CONTROLS, nullptr));
        dialog.ShowWindow(SW_SHOW);
        // TVS_EDITLABELS is needed for the label edit test; without it the tree view refuses to
        // open an editor.
        ASSERT_TRUE(tree.Create(0, WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_EDITLABELS,
                                CRect(10, 10, 200, 200), &dialog, 77));
        RunPending();
    }
    void TearDown() override {
        // The tree is released while its parent dialog still exists. Some tests have detached it
        // already, so a second Detach must do no harm.
        tree.Detach();
        dialog.DestroyWindow();
        RunPending();
    }
    // Walks one level only: a null predecessor asks for the first child, each child then asks for
    // its next sibling, and null ends the loop. The result is the order in which the control holds
    // the items.
    std::vector<std::wstring> Children(HTREEITEM parent) {
        std::vector<std::wstring> texts;
        for (HTREEITEM child = tree.GetNextChild(parent, nullptr); child != nullptr;
             child = tree.GetNextChild(parent, child))
            texts.emplace_back(static_cast<LPCWSTR>(tree.GetItemText(child)));
        return texts;
    }

    ControlsDialog dialog;
    CVNTreeControl tree;
};

TEST_F(TreeControlTest, InsertsWithoutAPredecessorComeFirst) {
    HTREEITEM plans = tree.InsertItem(L"Plans", TVI_ROOT, TVI_LAST);
    tree.InsertItem(L"A", plans, nullptr);
    tree.InsertItem(L"B", plans, nullptr);
    HTREEITEM c = tree.InsertItem(L"C", plans, nullptr);
    // Each insert with a null predecessor goes in front of the earlier ones, so A, B, C ends up as
    // C, B, A.
    EXPECT_EQ(Children(plans), (std::vector<std::wstring>{L"C", L"B", L"A"}));
    // With the previous sibling as predecessor the order is kept.
    tree.InsertItem(L"D", plans, c);
    EXPECT_EQ(Children(plans), (std::vector<std::wstring>{L"C", L"D", L"B", L"A"}));
    EXPECT_EQ(tree.GetNextChild(c, nullptr), nullptr) << "no children";
    // The climb stops at the item directly below the root, so a top-level item is its own answer.
    // A null item gives null, an empty text or false in the checks that follow.
    EXPECT_EQ(tree.GetTopLevelItem(c), plans);
    EXPECT_EQ(tree.GetTopLevelItem(plans), plans);
    EXPECT_EQ(tree.GetTopLevelItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetItemText(nullptr), CString());
    EXPECT_FALSE(tree.SetItemText(nullptr, L"x"));
    EXPECT_TRUE(tree.SetItemText(c, L"C2"));
    EXPECT_EQ(tree.GetItemText(c), CString(L"C2"));
}

TEST_F(TreeControlTest, SelectItemByTextSearchesTopLevelItemsOnly) {
    // Two items share the text "Report", one differs only in case and one is a child, so the
    // searches below can tell the matching rules apart.
    HTREEITEM first = tree.InsertItem(L"Report", TVI_ROOT, TVI_LAST);
    tree.InsertItem(L"Child only", first, nullptr);
    HTREEITEM second = tree.InsertItem(L"Report", TVI_ROOT, TVI_LAST);
    tree.InsertItem(L"report", TVI_ROOT, TVI_LAST);
    // A failed search must leave the selection alone; nothing was selected before, so it is still
    // null.
    EXPECT_FALSE(tree.SelectItemByText(L"Child only"));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_FALSE(tree.SelectItemByText(L"REPORT"));
    // Among duplicates the first one in tree order wins.
    EXPECT_TRUE(tree.SelectItemByText(L"Report"));
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_TRUE(tree.IsSelected(first));
    EXPECT_FALSE(tree.IsSelected(second));
}

TEST_F(TreeControlTest, TheTreeOwnsItsItemData) {
    int deleted = 0;
    HTREEITEM top = tree.InsertItem(L"Top", TVI_ROOT, TVI_LAST);
    HTREEITEM child = tree.InsertItem(L"Child", top, nullptr);
    HTREEITEM grandchild = tree.InsertItem(L"Grandchild", child, nullptr);
    HTREEITEM other = tree.InsertItem(L"Other", TVI_ROOT, TVI_LAST);
    // From here on the tree holds the objects, and the test never deletes one itself. All of them
    // count into the same variable.
    for (HTREEITEM item : {top, child, grandchild, other})
        tree.SetItemData(item, new Counted(deleted));

    // The object the item holds already is kept, not deleted (the sanitizer sees a reuse).
    CVNDBItemUserData* held = tree.GetItemData(other);
    tree.SetItemData(other, held);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(tree.GetItemData(other), held);
    // A new object replaces and deletes the old one.
    tree.SetItemData(other, new Counted(deleted));
    EXPECT_EQ(deleted, 1);

    // One deletion came from the replacement above; top, child and grandchild add three, which
    // makes 4. The object still held by the other item is the fifth, deleted with DeleteAllItems.
    EXPECT_TRUE(tree.DeleteItem(top));
    EXPECT_EQ(deleted, 4) << "the item and its descendants";
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(tree.GetRootItem(), nullptr);

    // Destroying the window deletes what is left.
    tree.SetItemData(tree.InsertItem(L"Last", TVI_ROOT, TVI_LAST), new Counted(deleted));
    // Detach has to happen inside the test, not just in TearDown: the counter is a local variable,
    // and a later deletion would write to it after its end.
    tree.Detach();
    EXPECT_EQ(deleted, 6);
}

TEST_F(TreeControlTest, EnterEndsALabelEditInsideADialog) {
    HTREEITEM item = tree.InsertItem(L"Phase", TVI_ROOT, TVI_LAST);
    // No editor is open yet, so there is nothing to paste into or clear.
    EXPECT_FALSE(tree.CanPaste());
    EXPECT_FALSE(tree.CanClear());
    // A tree view opens a label editor only while it has the focus.
    tree.SetFocus();
    HWND editor = tree.EditLabel(item);
    ASSERT_NE(editor, nullptr);
    RunPending();
    EXPECT_TRUE(tree.IsEditingLabel());
    EXPECT_TRUE(tree.CanClear());
    // End drops any selection in the editor, so Backspace removes a single letter: "Phase" becomes
    // "Phas", and typing "e 1" makes it "Phase 1".
    harness.Key(VK_END);
    harness.Key(VK_BACK);
    harness.TypeText(L"e 1");
    RunPending();
    EXPECT_TRUE(tree.IsLabelModified());
    // In a dialog, Return normally presses the default button. While a label is being edited the
    // key has to reach the editor and end the edit.
    harness.Key(VK_RETURN);
    RunPending();
    EXPECT_FALSE(tree.IsEditingLabel());
    EXPECT_EQ(dialog.m_defaultPresses, 0) << "the dialog did not take Return";
}

TEST_F(TreeControlTest, AnUnboundWrapperAnswersNeutrally) {
    // This wrapper was never created or attached, so each call has to return its neutral value
    // without touching a window.
    CVNTreeControl empty;
    EXPECT_EQ(empty.InsertItem(L"x", TVI_ROOT, TVI_LAST), nullptr);
    EXPECT_EQ(empty.GetItemText(nullptr), CString());
    EXPECT_FALSE(empty.DeleteAllItems());
    EXPECT_FALSE(empty.SelectItemByText(L"x"));
    EXPECT_EQ(empty.GetItemData(nullptr), nullptr);
    EXPECT_EQ(empty.EditLabel(nullptr), nullptr);
    EXPECT_FALSE(empty.SetInsertMark(nullptr, nullptr, true, true));
    empty.SetItemData(nullptr, nullptr);
}

TEST_F(TreeControlTest, CreateOnABoundWrapperReleasesTheOldTree) {
    // The handle is saved before the second Create, because afterwards the wrapper leads to the
    // new window and the old one could no longer be checked.
    HWND first =
        static_cast<CVNCtrlImpWin*>(dynamic_cast<CVNTreeCtrlImpWin*>(tree.GetImp()))->GetHwnd();
    // Create is called without a Detach in between, so the wrapper itself must destroy the tree it
    // already has.
    ASSERT_TRUE(tree.Create(0, WS_CHILD | WS_VISIBLE, CRect(210, 10, 300, 100), &dialog, 78));
    RunPending();
    EXPECT_FALSE(::IsWindow(first));
}

} // namespace
