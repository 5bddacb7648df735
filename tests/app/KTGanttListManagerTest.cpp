#include "DocumentFixture.h"

namespace apptest {
namespace {

class KTGanttListManagerTest : public ::testing::Test {
protected:
    KTGanttListManagerTest() {
        document.OnNewDocument();
        project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    }

    CKTTask* Add(CKTTask* parent, const wchar_t* name) {
        CKTUpdateGuard update(kernel);
        return AddTask(kernel, parent, name, 1);
    }
    CKTGanttListItem* Row(CKTTask* task) { return rows.FindItem(task->GetTreeItem()); }

    CKTDocumentCore document;
    CKTKernel& kernel = *document.GetKernel();
    CKTGanttListManager& rows = *document.GetGanttListManager();
    IKTProject* project = nullptr;
};

TEST_F(KTGanttListManagerTest, NewRowsAreShownExpandedAndTwentyHigh) {
    CKTTask* task = Add(RootTask(project), L"A");
    ASSERT_NE(Row(task), nullptr);
    EXPECT_TRUE(Row(task)->visible);
    EXPECT_TRUE(Row(task)->subItemsVisible);
    EXPECT_EQ(Row(task)->height, 20.0);
    rows.SetItemHeight(task->GetTreeItem(), 20.0000001);
    EXPECT_EQ(Row(task)->height, 20.0);
    rows.SetItemHeight(task->GetTreeItem(), 20.5);
    EXPECT_EQ(Row(task)->height, 20.5);
    EXPECT_TRUE(rows.AreSubItemsVisible(RootTask(project)->GetTreeItem()->GetParent()));
}

TEST_F(KTGanttListManagerTest, AddingUnderACollapsedPhaseExpandsEveryCollapsedAncestor) {
    CKTTask* top = Add(RootTask(project), L"Top");
    CKTTask* middle = Add(top, L"Middle");
    CKTTask* leaf = Add(middle, L"Leaf");
    rows.SetSubItemsVisible(middle->GetTreeItem(), false);
    rows.SetSubItemsVisible(top->GetTreeItem(), false);
    EXPECT_FALSE(Row(middle)->visible);
    EXPECT_FALSE(Row(leaf)->visible);
    CKTTask* added = Add(middle, L"Added");
    EXPECT_TRUE(Row(top)->subItemsVisible);
    EXPECT_TRUE(Row(middle)->subItemsVisible);
    EXPECT_TRUE(Row(leaf)->visible);
    EXPECT_TRUE(Row(added)->visible);
}

TEST_F(KTGanttListManagerTest, DeepOutlinesCollapseExpandAndRevealWhole) {
    // A chain of phases, each the only child of the one before, added in one update so that
    // every row waits to be revealed at once.
    constexpr int kDepth = 2000;
    std::vector<CKTTask*> chain;
    {
        CKTUpdateGuard update(kernel);
        CKTTask* parent = RootTask(project);
        for (int level = 0; level < kDepth; ++level) {
            parent = AddTask(kernel, parent, L"Level", 1);
            chain.push_back(parent);
        }
    }
    EXPECT_TRUE(Row(chain.back())->visible);
    rows.SetSubItemsVisible(chain.front()->GetTreeItem(), false);
    EXPECT_FALSE(Row(chain[1])->visible);
    EXPECT_FALSE(Row(chain.back())->visible);
    rows.SetSubItemsVisible(chain.front()->GetTreeItem(), true);
    EXPECT_TRUE(Row(chain.back())->visible);
}

TEST_F(KTGanttListManagerTest, UndoneDeletionBringsTheRowBackWithItsLastValues) {
    CKTTask* task = Add(RootTask(project), L"A");
    rows.SetItemHeight(task->GetTreeItem(), 31.0);
    {
        CKTUpdateGuard update(kernel);
        kernel.GetTaskManager()->DeleteChild(RootTask(project), 0);
    }
    const Bytes withoutRow = ItemBytes(rows);
    document.GetUndoManager()->Undo();
    ASSERT_NE(Row(task), nullptr);
    EXPECT_EQ(Row(task)->height, 31.0);
    EXPECT_TRUE(Row(task)->visible);
    EXPECT_GT(ItemBytes(rows).size(), withoutRow.size());
}

} // namespace
} // namespace apptest
