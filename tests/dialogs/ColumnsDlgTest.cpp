// The column dialog on a view's grid: the listed columns, moving them, hiding one, and the
// column after the fixed ones that is never listed.

#include "DialogFixture.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDlgGridColumnCustomizeController.h"
#include "dialogs/KTDlgGridColumnsCustomize.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"

#include "platform/user/DialogTypes.h"

#include <memory>

namespace {

// Shows the column dialog for a grid and checks what its list offers and what comes back. A grid
// goes to the controller with SetGrid, then ShowForEdit runs the dialog, and the script registered
// before that reads and changes the dialog's own list grid. The view's columns are compared only
// after the call returns.
class ColumnsDlgTest : public DialogTest {
protected:
    ColumnsDlgTest() {
        int id = 0;
        for (const wchar_t* caption : {L"#", L"Name", L"Type", L"Cost", L"E-Mail"})
            view.GetColumn(view.AppendColumn(60, caption))->SetId(id++);
        view.SetFixedColumnCount(1);
    }
    // A grid's owner destroys its rows and columns.
    ~ColumnsDlgTest() override { view.DestroyContents(); }
    CKTDlgGridColumnCustomizeController* Controller() {
        return factory.Get<CKTDlgGridColumnCustomizeController>(dckColumnCustomization);
    }
    CKTGridCross* ListGrid() {
        // The cast is unchecked: the controller's manipulator has to be of this dialog class.
        return static_cast<CKTDlgGridColumnsCustomize*>(Controller()->GetManipulator())->GetGrid();
    }
    // Row 0 is the header, so reading starts at 1. A checked first cell gives a plus, so a visible
    // Type column reads +Type.
    std::vector<std::wstring> ListRows() {
        std::vector<std::wstring> rows;
        for (int row = 1; row < ListGrid()->GetRowCount(); ++row)
            rows.push_back((ListGrid()->GetCell(row, 0)->IsChecked() ? L"+" : L"-") +
                           ListGrid()->GetCell(row, 1)->GetText());
        return rows;
    }
    std::vector<std::wstring> ViewColumns() {
        std::vector<std::wstring> columns;
        for (int column = 0; column < view.GetColumnCount(); ++column)
            columns.push_back((view.GetColumn(column)->IsVisible() ? L"+" : L"-") +
                              view.GetColumn(column)->GetText());
        return columns;
    }

    CKTGridCross view;
};

TEST_F(ColumnsDlgTest, MovedAndHiddenColumnsKeepTheirPlacesAndTheNameColumnIsNeverListed) {
    scripts.OnDialog(L"Column Customization", [&](DialogDriver& dialog) {
        EXPECT_EQ(ListRows(), (std::vector<std::wstring>{L"+Type", L"+Cost", L"+E-Mail"}));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_MOVE_UP)));
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDC_MOVE_DOWN)));
        // The current row moves along with the column: Type goes from row 1 to 2, then 3, and back
        // to 2, which leaves Cost, Type, E-Mail. Unchecking row 1 then hides Cost.
        dialog.Press(IDC_MOVE_DOWN);
        EXPECT_EQ(ListGrid()->GetCurrentRow(), 2);
        dialog.Press(IDC_MOVE_DOWN);
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_MOVE_DOWN))) << "on the last row";
        dialog.Press(IDC_MOVE_UP);
        ListGrid()->GetCell(1, 0)->SetChecked(false);
        EXPECT_EQ(ListRows(), (std::vector<std::wstring>{L"-Cost", L"+Type", L"+E-Mail"}));
        dialog.Press(IDOK);
    });
    Controller()->SetGrid(&view);
    Controller()->ShowForEdit();
    // The hidden column keeps its new place, and the two unlisted columns stay in front.
    EXPECT_EQ(ViewColumns(),
              (std::vector<std::wstring>{L"+#", L"+Name", L"-Cost", L"+Type", L"+E-Mail"}));

    // OK without edits applies the same order again; Cancel applies nothing.
    for (const int button : {IDOK, IDCANCEL}) {
        scripts.OnDialog(L"Column Customization", [&](DialogDriver& dialog) {
            EXPECT_EQ(ListRows(), (std::vector<std::wstring>{L"-Cost", L"+Type", L"+E-Mail"}));
            // Gives Cancel a change to discard; without it both rounds would look the same.
            if (button == IDCANCEL)
                dialog.Press(IDC_MOVE_DOWN);
            dialog.Press(button);
        });
        Controller()->SetGrid(&view);
        Controller()->ShowForEdit();
        EXPECT_EQ(ViewColumns(),
                  (std::vector<std::wstring>{L"+#", L"+Name", L"-Cost", L"+Type", L"+E-Mail"}));
    }
}

TEST_F(ColumnsDlgTest, WithOneListedColumnNeitherMoveButtonWorks) {
    CKTGridCross small;
    for (const wchar_t* caption : {L"#", L"Name", L"Cost"})
        small.AppendColumn(60, caption);
    small.SetFixedColumnCount(1);
    scripts.OnDialog(L"Column Customization", [&](DialogDriver& dialog) {
        // The first column is fixed and Name is left out, so the one remaining row is first and
        // last at once.
        EXPECT_EQ(ListRows(), (std::vector<std::wstring>{L"+Cost"}));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_MOVE_UP)));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_MOVE_DOWN)));
        dialog.Press(IDCANCEL);
    });
    Controller()->SetGrid(&small);
    Controller()->ShowForEdit();
    // The controller comes from the fixture's factory and outlasts this local grid, so it has to
    // let go of the grid first. The fixture's destructor destroys the contents of view only, hence
    // the separate call for this one.
    Controller()->SetGrid(nullptr);
    small.DestroyContents();
}

} // namespace
