// The report document tree: defaults and levels, the cell's own text node, clearing, moving
// nodes between composites, and freeing nodes that were never attached.

#include "reports/KTReportStoreManager.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ReportTreeTest, NewNodesHaveTheirDefaultsAndLevels) {
    CKTReportStoreManager store;
    IKTRRoot* root = store.GetRoot();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(root->GetTitle(), L"");
    IKTRText* text = root->AddText(-1);
    IKTRTable* table = root->AddTable(-1);
    IKTRTableRow* row = table->AddRow(-1);
    IKTRTableCell* cell = row->AddCell(-1);
    IKTRText* cellText = cell->GetTextObject();
    EXPECT_EQ(text->GetLevel(), 1);
    EXPECT_EQ(table->GetLevel(), 1);
    EXPECT_EQ(row->GetLevel(), 2);
    EXPECT_EQ(cell->GetLevel(), 3);
    EXPECT_EQ(cellText->GetLevel(), 4);
    EXPECT_EQ(cell->GetListObject()->AddTable(-1)->GetLevel(), 4);

    EXPECT_EQ((std::vector<int>{cell->GetColSpan(), cell->GetRowSpan(), cell->GetWidth(),
                                cell->GetAlign(), cell->GetVAlign(), cell->GetWrap()}),
              (std::vector<int>{1, 1, -1, 1, 1, 0}));
    EXPECT_EQ((std::vector<int>{table->GetBorder(), table->GetCellPadding(),
                                table->GetCellSpacing(), table->GetWidth(), row->GetHeight()}),
              (std::vector<int>{1, 0, 0, 1, -1}));
    EXPECT_EQ(text->GetSize(), 0u);
    EXPECT_FALSE(text->IsBold());
    EXPECT_FALSE(text->IsItalic());
    EXPECT_EQ(text->GetHeading(), 0);
    EXPECT_EQ(text->GetColor(), -1);
}

TEST(ReportTreeTest, CellTextStaysFirstAndSingle) {
    CKTReportStoreManager store;
    IKTRTableRow* row = store.GetRoot()->AddTable(-1)->AddRow(-1);
    for (bool textFirst : {true, false}) {
        auto* cell = static_cast<CKTRTableCell*>(row->AddCell(-1));
        if (textFirst) {
            cell->SetText(L"a");
        }
        cell->AddTable(-1);
        cell->SetText(L"b");
        cell->SetText(L"c");
        ASSERT_EQ(cell->GetChildCount(), 2) << textFirst;
        EXPECT_NE(dynamic_cast<CKTRText*>(cell->ChildAt(0)), nullptr);
        EXPECT_NE(dynamic_cast<CKTRTable*>(cell->ChildAt(1)), nullptr);
        EXPECT_EQ(cell->GetText(), L"c");
    }
    // A deleted text node is replaced by a new one on the next need.
    auto* cell = static_cast<CKTRTableCell*>(row->GetCell(0));
    cell->DeleteChild(0);
    EXPECT_EQ(cell->GetText(), L"");
    EXPECT_EQ(cell->GetChildCount(), 2);
}

TEST(ReportTreeTest, RowsInsertAtTheirIndexAndOutOfRangeIsHarmless) {
    CKTReportStoreManager store;
    IKTRTable* table = store.GetRoot()->AddTable(-1);
    IKTRTableRow* first = table->AddRow(-1);
    table->AddRow(-1);
    IKTRTableRow* front = table->AddRow(0);
    EXPECT_EQ(table->GetRow(0), front);
    EXPECT_EQ(table->GetRow(1), first);
    EXPECT_EQ(table->GetRow(3), nullptr);
    EXPECT_EQ(table->GetRow(-1), nullptr);
    table->DeleteRow(7);
    table->DeleteRow(-1);
    EXPECT_EQ(table->GetRowCount(), 3);
    // A child of another kind is no row.
    static_cast<CKTRTable*>(table)->InsertChild(store.CreateText(), 0);
    EXPECT_EQ(table->GetRow(0), nullptr);
}

TEST(ReportTreeTest, ClearLeavesOnlyTheRoot) {
    CKTReportStoreManager store;
    IKTRRoot* root = store.GetRoot();
    root->AddText(-1);
    root->AddTable(-1)->AddRow(-1)->AddCell(-1)->SetText(L"x");
    EXPECT_EQ(store.GetNodeCount(), 6u);
    store.Clear();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(store.GetNodeCount(), 1u);
}

// A node held by one composite and inserted into another moves: it is owned once, and a node
// inserted twice into the same composite stays where it is.
TEST(ReportTreeTest, InsertingAHeldNodeMovesIt) {
    CKTReportStoreManager store;
    auto* root = static_cast<CKTRRoot*>(store.GetRoot());
    auto* table = static_cast<CKTRTable*>(root->AddTable(-1));
    CKTRTableRow* row = store.CreateRow();
    table->InsertChild(row, -1);
    auto* other = static_cast<CKTRTable*>(root->AddTable(-1));
    EXPECT_EQ(other->InsertChild(row, -1), row);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(other->GetRowCount(), 1);
    EXPECT_EQ(other->InsertChild(row, 0), row);
    EXPECT_EQ(other->GetRowCount(), 1);
    EXPECT_EQ(row->GetParent(), other);
    EXPECT_EQ(static_cast<CKTRText*>(root->AddText(-1))->InsertChild(row, 0), nullptr);
}

// Nodes made but never attached, or removed without being deleted, go with the store manager
// (the sanitizer build sees a leak or a double free otherwise).
TEST(ReportTreeTest, LooseNodesAreFreedOnce) {
    auto store = std::make_unique<CKTReportStoreManager>();
    store->CreateText();
    CKTRTable* loose = store->CreateTable();
    loose->AddRow(-1)->AddCell(-1)->SetText(L"held by a loose table");
    IKTRTable* table = store->GetRoot()->AddTable(-1);
    table->AddRow(-1);
    static_cast<CKTRTable*>(table)->RemoveChild(0);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(store->GetNodeCount(), 8u);
    // Everything but the root lives in the pool, and so do the characters of the text set.
    EXPECT_EQ(store->GetNodePool().GetLiveCount(), 8u);
    store.reset();
}

// Children keep their order wherever they are inserted, removed or deleted; lookups walk from
// either end.
TEST(ReportTreeTest, ChildrenKeepTheirOrderThroughInsertsAndRemovals) {
    CKTReportStoreManager store;
    auto* table = static_cast<CKTRTable*>(store.GetRoot()->AddTable(-1));
    std::vector<IKTRTableRow*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(table->AddRow(-1));
    }
    IKTRTableRow* middle = table->AddRow(2);
    rows.insert(rows.begin() + 2, middle);
    auto expectRows = [&] {
        ASSERT_EQ(table->GetRowCount(), static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(table->GetRow(static_cast<int>(i)), rows[i]) << i;
        }
    };
    expectRows();
    // The first, the last and one in the middle.
    for (int index : {0, 4, 2}) {
        table->DeleteRow(index);
        rows.erase(rows.begin() + index);
        expectRows();
    }
    table->RemoveChild(1);
    IKTRTableRow* removed = rows[1];
    rows.erase(rows.begin() + 1);
    expectRows();
    table->InsertChild(dynamic_cast<CKTRTableRow*>(removed), 0);
    rows.insert(rows.begin(), removed);
    expectRows();
}

// After a clear the pool hands out its first memory again, so nodes made then reuse it.
TEST(ReportTreeTest, ClearedNodesMemoryIsReused) {
    CKTReportStoreManager store;
    IKTRTable* first = store.GetRoot()->AddTable(-1);
    first->AddRow(-1)->AddCell(-1)->SetText(L"first run");
    store.Clear();
    EXPECT_EQ(store.GetNodePool().GetLiveCount(), 0u);
    EXPECT_EQ(store.GetRoot()->AddTable(-1), first);
    EXPECT_EQ(store.GetNodePool().GetLiveCount(), 1u);
}

// A text keeps exactly what it was last given, whether the new text is shorter, longer, longer
// than the pool's slots or a part of the text itself; clearing frees its characters too.
TEST(ReportTreeTest, TextsKeepWhatTheyWereLastGiven) {
    CKTReportStoreManager store;
    IKTRText* text = store.GetRoot()->AddText(-1);
    EXPECT_EQ(text->GetText(), L"");
    const std::wstring longText(5000, L'x');
    const std::wstring steps[] = {L"a longer text", L"short", L"", L"a\r\nb", longText,
                                  L"\U0001F600 again"};
    for (const std::wstring& step : steps) {
        text->SetText(step);
        EXPECT_EQ(text->GetText(), step);
    }
    text->SetText(L"keep the middle part");
    text->SetText(text->GetText().substr(5, 10));
    EXPECT_EQ(text->GetText(), L"the middle");
    text->SetText(text->GetText());
    EXPECT_EQ(text->GetText(), L"the middle");
    store.Clear();
    EXPECT_EQ(store.GetNodePool().GetLiveCount(), 0u);
}

} // namespace
