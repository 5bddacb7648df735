/*
 * Checks stored view layouts: the order of grid columns, a record read into a grid that already
 * has columns, and the layout of a project that is deleted and restored. The document test changes
 * projects through the kernel and then inspects the bytes the layout would write, since an entry
 * can stay in memory while being left out of the output.
 */
#include "DocumentFixture.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

using ::testing::ElementsAre;

std::vector<LONG> Order(CKTDskStore_GridViewBase& grid) {
    std::list<CKTDskStore_GridColumn*> columns;
    grid.GetSortedColumns(columns);
    std::vector<LONG> ids;
    for (const auto* column : columns) {
        ids.push_back(column->columnId);
    }
    return ids;
}

// Reads the count from the written bytes, low byte first. The two records before it take 25 bytes
// each, so it starts at offset 50; this holds just while both grids have no columns. The lower 16
// bits are enough for the counts of 0 and 1 expected here.
LONG WrittenGanttCount(CKTDskStoreManager& layout) {
    const Bytes bytes = ItemBytes(layout);
    // Two empty grid records come first.
    const std::size_t at = 2 * (4 + 1 + 20);
    return static_cast<LONG>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(KTDskStoreManagerTest, ColumnsComeOutByPosition) {
    CKTDskStore_GridViewBase grid;
    std::list<CKTDskStore_GridColumn*> columns;
    // An empty grid reports false.
    EXPECT_FALSE(grid.GetSortedColumns(columns));
    // GetColumn creates a column for an id it does not have yet, so these lines add three columns
    // with ids in a different order than their positions.
    grid.GetColumn(5)->position = 2;
    grid.GetColumn(9)->position = 0;
    grid.GetColumn(1)->position = 1;
    EXPECT_THAT(Order(grid), ElementsAre(9, 1, 5));
}

TEST(KTDskStoreManagerTest, DeletedProjectsLayoutIsNotWrittenUntilTheDeletionIsUndone) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    CKTDskStoreManager& layout = *document.GetDskStoreManager();
    IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    // Asking for a project's item creates it when needed, marked as default.
    EXPECT_TRUE(layout.GetGanttItem(project->GetId())->IsDefault());
    layout.GetGanttItem(project->GetId())->GetColumn(3)->width = 50;
    EXPECT_EQ(WrittenGanttCount(layout), 1);
    {
        CKTUpdateGuard update(kernel);
        kernel.GetProjectManager()->DeleteProject(project);
    }
    // The count follows the project through the undo history: 1, 0 after deletion, 1 after Undo, 0
    // after Redo. The changed entry therefore has to outlive the deletion.
    EXPECT_EQ(WrittenGanttCount(layout), 0);
    document.GetUndoManager()->Undo();
    EXPECT_EQ(WrittenGanttCount(layout), 1);
    document.GetUndoManager()->Redo();
    EXPECT_EQ(WrittenGanttCount(layout), 0);
}

TEST(KTDskStoreManagerTest, ReadingAGridRecordReplacesItsColumns) {
    CKTDskStore_GridViewBase written;
    written.GetColumn(2)->width = 30;
    written.SetDefault(false);
    written.GetWindow()->values = {7, 6, 5, 4, 3};
    Archive out(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch outStream(&out);
    written.Serialize(outStream);
    const BYTE* block = nullptr;
    std::size_t size = 0;
    out.GetMemoryBlock(block, size);
    Bytes bytes(block, block + size);

    CKTDskStore_GridViewBase read;
    // Creates column 8 before loading, so that a read which merged instead of replacing would
    // leave two ids.
    read.GetColumn(8);
    Archive in(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    read.Serialize(stream);
    EXPECT_THAT(Order(read), ElementsAre(2));
    EXPECT_EQ(read.GetColumn(2)->width, 30);
    EXPECT_FALSE(read.IsDefault());
    EXPECT_THAT(read.GetWindow()->values, ElementsAre(7, 6, 5, 4, 3));
}

} // namespace
} // namespace apptest
