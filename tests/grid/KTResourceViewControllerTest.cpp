// The resource sheet's rows on the real kernel: filled, numbered, following kernel changes,
// undo and redo, and the currency format.

#include "RecordingHost.h"

#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTResourceViewController.h"

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/SUUndoManager.h"

#include <gtest/gtest.h>

namespace {

// Joins a real document, a grid without a window of the view, and the controller under test.
// Members are built in the order declared, so the document exists when the controller asks it for
// the undo manager.
struct SheetFixture {
    SheetFixture() : sheet(0, 0), controller(document.GetUndoManager()) {
        // The order of the captions fixes the column indexes the tests use: 0 for the number, 1
        // for the name, 2 for the type, 3 for the cost and 4 for the address.
        const wchar_t* captions[] = {L"#", L"Name", L"Type", L"Cost", L"E-Mail", L"Note"};
        for (const wchar_t* caption : captions)
            sheet.grid.AppendColumn(80, caption);
        sheet.grid.SetFixedColumnCount(1);
        controller.SetKernel(document.GetKernel());
        controller.SetFormatManager(document.GetFormatManager());
        controller.SetDocument(&document);
        controller.AttachGrid(&sheet.grid);
    }
    // The controller is destroyed before the grid, being declared after it, so the grid has to
    // drop its listener first or it would keep a pointer to a destroyed object.
    ~SheetFixture() { sheet.grid.SetEventsListener(nullptr); }

    void Add(const std::wstring& name, int type = 1, double rate = 10) {
        CKTResourceDlgData record;
        record.name = name;
        record.type = type;
        record.standardRate = rate;
        controller.AddResource(record);
    }
    std::wstring Text(int row, int column) { return sheet.grid.GetCell(row, column)->GetText(); }
    // Joins number and name as "1:Ann", leaving out header row 0, so one comparison catches a
    // wrong order, a wrong number and a row too many.
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (int row = 1; row < sheet.grid.GetRowCount(); ++row)
            names.push_back(Text(row, 0) + L":" + Text(row, 1));
        return names;
    }
    CSUUndoManager* Undo() { return document.GetUndoManager(); }

    CKTDocumentCore document;
    GridFixture sheet;
    CKTResourceViewController controller;
};

TEST(KTResourceViewController, AddingAppendsANumberedCurrentRowInOneUndoStep) {
    SheetFixture f;
    f.controller.FillRows();
    EXPECT_EQ(f.sheet.grid.GetRowCount(), 1) << "a new workspace shows the header row alone";
    f.Add(L"Ann");
    f.Add(L"Bob");
    ASSERT_EQ(f.Names(), (std::vector<std::wstring>{L"1:Ann", L"2:Bob"}));
    EXPECT_EQ(f.sheet.grid.GetCurrentRow(), 2);
    EXPECT_EQ(f.Text(2, 0), L"2");
    // A single undo takes away Bob's row only, so each addition is a step of its own. The redo
    // appends the row again and makes it current, as the first addition did.
    f.Undo()->Undo();
    EXPECT_EQ(f.Names(), (std::vector<std::wstring>{L"1:Ann"}));
    f.Undo()->Redo();
    EXPECT_EQ(f.Names(), (std::vector<std::wstring>{L"1:Ann", L"2:Bob"}));
    EXPECT_EQ(f.sheet.grid.GetCurrentRow(), 2);
}

TEST(KTResourceViewController, DeletingRowsTwoAndFourIsOneStepAndRenumbers) {
    SheetFixture f;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
        f.Add(name);
    CKTGridCrossSelectManager* selection = f.sheet.grid.GetSelectManager();
    f.sheet.grid.SetCurrentCell(2, 1, true);
    // Rows 2 and 4 are selected with row 3 between them, so the deletion has to handle two
    // separate places. C moves from 3 to 2 and E from 5 to 3.
    selection->AddRange(CKTGridCrossRange{4, 1, 4, 1});
    f.controller.DeleteSelectedResources();
    EXPECT_EQ(f.Names(), (std::vector<std::wstring>{L"1:A", L"2:C", L"3:E"}));
    f.Undo()->Undo();
    EXPECT_EQ(f.Names(), (std::vector<std::wstring>{L"1:A", L"2:B", L"3:C", L"4:D", L"5:E"}))
        << "one undo step brings both back at their places";
    f.Undo()->Redo();
    EXPECT_EQ(f.Names(), (std::vector<std::wstring>{L"1:A", L"2:C", L"3:E"}));
}

TEST(KTResourceViewController, CostCellsFollowTypeAndCurrency) {
    SheetFixture f;
    f.Add(L"Crane", krtMaterial, 12.5);
    f.Add(L"Ann", krtWorker, 40);
    CKTFormatManager* formats = f.document.GetFormatManager();
    // The type decides the format: the material shows a plain cost, while the worker shows a rate
    // for a day, with "/day" in its text.
    EXPECT_EQ(f.Text(1, 3), formats->FormatCost(12.5));
    EXPECT_EQ(f.Text(2, 3), formats->FormatRate(40, kduDay));
    EXPECT_NE(f.Text(2, 3).find(L"/day"), std::wstring::npos);
    EXPECT_EQ(f.Text(1, 2), L"Material");
    // Nothing is called on the controller between this change and the checks, so the cells must be
    // rewritten by the format manager's change reaching it.
    formats->SetCurrencySymbol(L"EUR");
    EXPECT_NE(f.Text(1, 3).find(L"EUR"), std::wstring::npos) << "a currency change rewrites";
    EXPECT_NE(f.Text(2, 3).find(L"EUR"), std::wstring::npos);
}

TEST(KTResourceViewController, EditingTheCurrentResourceRefillsItsRow) {
    SheetFixture f;
    f.Add(L"Ann");
    f.Add(L"Bob");
    f.sheet.grid.SetCurrentCell(1, 1, true);
    CKTResourceDlgData record;
    // The record is loaded before it is edited, so the fields left alone here go back with the
    // values the resource already had.
    f.controller.LoadCurrentResource(record);
    EXPECT_EQ(record.name, L"Ann");
    record.name = L"Anna";
    record.email = L"anna@example.org";
    f.controller.ApplyToCurrentResource(record);
    EXPECT_EQ(f.Text(1, 1), L"Anna");
    EXPECT_EQ(f.Text(1, 4), L"anna@example.org");
    f.Undo()->Undo();
    EXPECT_EQ(f.Text(1, 1), L"Ann") << "one step for name and address together";
    EXPECT_EQ(f.Text(1, 4), L"");
    std::vector<IKTResource*> selected;
    // The selection follows the current cell: after moving from row 1 to row 2 the first selected
    // resource is Bob, not the one just edited.
    f.sheet.grid.SetCurrentCell(2, 1, true);
    ASSERT_TRUE(f.controller.GetSelectedResources(selected));
    EXPECT_EQ(selected[0]->GetName(), L"Bob");
}

} // namespace
