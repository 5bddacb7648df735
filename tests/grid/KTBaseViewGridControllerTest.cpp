/*
 * Drives the base grid controller over a real document and a grid of 3 rows by 6 columns, checking
 * how it restores, records or replaces a column layout and how it hands out undo changes. Each
 * test builds its own fixture. The layout tests give the controller its layout record first and
 * attach the grid second, then look at the grid, the record and the document's modified flag. That
 * flag separates a layout recorded on opening, which leaves it clear, from a width changed by the
 * user, which sets it.
 */
#include "RecordingHost.h"

#include "grid/KTBaseViewGridController.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"
#include "app/KTDskStore_GridViewBase.h"

#include "kernel/KTKernel.h"
#include "kernel/SUUndoManager.h"

#include <gtest/gtest.h>

#include <list>

namespace {

// Six columns with ids 10 to 15; it counts the undo changes it is handed.
class SixColumnController : public CKTBaseViewGridController {
public:
    using CKTBaseViewGridController::CKTBaseViewGridController;
    void GetColumnIds(std::vector<int>& ids) override { ids = {10, 11, 12, 13, 14, 15}; }
    void OnObjectChanged(ISUUndoObject*) override { ++changed; }
    void OnObjectVanished(ISUUndoObject*) override { ++vanished; }
    void OnObjectReappeared(ISUUndoObject*) override { ++reappeared; }
    int changed = 0;
    int vanished = 0;
    int reappeared = 0;
};

struct ControllerFixture {
    ControllerFixture() : sheet(3, 6), controller(document.GetUndoManager()) {
        controller.SetDocument(&document);
        controller.SetKernel(document.GetKernel());
    }
    // The controller is declared after the sheet and so is destroyed before it. Clearing the
    // listener here, while both still exist, keeps the grid from holding a pointer to a dead
    // controller during its own destruction.
    ~ControllerFixture() { sheet.grid.SetEventsListener(nullptr); }
    CKTDskStore_ResourceItem* Record() { return document.GetDskStoreManager()->GetResourceItem(); }

    // The document must stay the first member: the controller's constructor takes its undo
    // manager, and reverse destruction lets the document outlive the controller.
    CKTDocumentCore document;
    GridFixture sheet;
    SixColumnController controller;
};

// The columns a view starts with are recorded; the document, only opened, stays unmodified.
TEST(KTBaseViewGridController, AFreshRecordStoresTheDefaultColumnsWithoutMarkingTheDocument) {
    ControllerFixture f;
    f.controller.SetLayoutStore(f.Record());
    f.controller.AttachGrid(&f.sheet.grid);
    EXPECT_EQ(f.sheet.grid.GetEventsListener(), &f.controller);
    EXPECT_EQ(f.sheet.grid.GetColumn(2)->GetId(), 12);
    EXPECT_FALSE(f.Record()->IsDefault());
    EXPECT_EQ(f.Record()->GetColumnCount(), 6);
    EXPECT_EQ(f.Record()->GetColumn(13)->position, 3);
    EXPECT_DOUBLE_EQ(f.Record()->GetColumn(13)->width, 80);
    EXPECT_FALSE(f.document.IsModified());
}

TEST(KTBaseViewGridController, AStoredLayoutIsRestoredWithoutSavingAgain) {
    ControllerFixture f;
    CKTDskStore_ResourceItem* record = f.Record();
    for (int i = 0; i < 6; ++i) {
        CKTDskStore_GridColumn* column = record->GetColumn(10 + i);
        column->columnId = 10 + i;
        // Column 10 gets position 5 and width 40, column 15 gets position 0 and width 90, so a
        // restored grid starts with id 15 at width 90.
        column->position = 5 - i; // reversed
        column->width = 40 + 10 * i;
        column->shown = i != 2;
    }
    record->SetDefault(false);
    f.controller.SetLayoutStore(record);
    f.controller.AttachGrid(&f.sheet.grid);
    EXPECT_EQ(f.sheet.grid.GetColumn(0)->GetId(), 15);
    EXPECT_EQ(f.sheet.grid.GetColumn(5)->GetId(), 10);
    EXPECT_DOUBLE_EQ(f.sheet.grid.GetColumn(0)->GetWidth(), 90);
    EXPECT_FALSE(f.sheet.grid.GetColumnById(12)->IsVisible());
    EXPECT_FALSE(f.document.IsModified()) << "restoring saves nothing";

    // A column resized by the user is saved.
    f.controller.OnColumnWidthChanged(&f.sheet.grid, 0);
    EXPECT_TRUE(f.document.IsModified());
}

TEST(KTBaseViewGridController, ALayoutForOtherColumnsIsReplaced) {
    ControllerFixture f;
    CKTDskStore_ResourceItem* record = f.Record();
    // Only ids 10 to 14 are stored for a grid of six columns. Had this layout been applied, column
    // 14 would stand first with width 33; instead the record ends with its default position 4 and
    // width 80.
    for (int i = 0; i < 5; ++i) {
        CKTDskStore_GridColumn* column = record->GetColumn(10 + i);
        column->columnId = 10 + i;
        column->position = 4 - i;
        column->width = 33;
        column->shown = true;
    }
    record->SetDefault(false);
    f.controller.SetLayoutStore(record);
    f.controller.AttachGrid(&f.sheet.grid);
    EXPECT_EQ(f.sheet.grid.GetColumn(0)->GetId(), 10) << "not applied";
    EXPECT_EQ(record->GetColumnCount(), 6);
    EXPECT_EQ(record->GetColumn(14)->position, 4);
    EXPECT_DOUBLE_EQ(record->GetColumn(14)->width, 80);
    EXPECT_FALSE(f.document.IsModified());
}

TEST(KTBaseViewGridController, UndoChangesReachTheirHandlers) {
    ControllerFixture f;
    int object = 0;
    // The handlers only count, so any non-null address will do as the object; it must not be
    // dereferenced.
    ISUUndoObject* some = reinterpret_cast<ISUUndoObject*>(&object);
    // The suChangeNone entry and the null object reach no handler, which leaves one reappearance
    // and one data change. The repeated vanishing of the same object counts twice, as changes are
    // not merged.
    const SUChangeList changes = {{suChangeNone, some},      {suChangeReappears, nullptr},
                                  {suChangeReappears, some}, {suChangeData, some},
                                  {suChangeVanishes, some},  {suChangeVanishes, some}};
    f.controller.OnUndo(changes);
    EXPECT_EQ(f.controller.reappeared, 1);
    EXPECT_EQ(f.controller.changed, 1);
    EXPECT_EQ(f.controller.vanished, 2);
}

} // namespace
