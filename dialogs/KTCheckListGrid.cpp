/*
 * Turns an empty grid into a check list, setting the listener only after the layout is done; the
 * caller then appends the rows.
 */
#include "dialogs/KTCheckListGrid.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"

#include "framework/DoubleRect.h"

namespace {

constexpr double kCheckWidth = 45.0;
constexpr double kRowHeight = 22.0;

} // namespace

void SetupCheckListGrid(CKTGridCross& grid, const std::wstring& checkCaption,
                        const std::wstring& nameCaption, CKTGridCrossEventsListener* listener) {
    DoubleRect client;
    grid.GetClientRect(client);
    const int check = grid.AppendColumn(kCheckWidth, checkCaption);
    grid.GetColumn(check)->SetCheckBox(true);
    // 25 pixels stay free beside the two columns: a client 300 wide gives a name column of 300 -
    // 25 - 45 = 230.
    grid.AppendColumn(client.Width() - 25.0 - kCheckWidth, nameCaption);
    grid.SetHighlightCurrentRow(true);
    grid.SetHighlightCurrentColumn(false);
    grid.SetDefaultRowHeight(kRowHeight);
    // The pane's grid already has its header row.
    grid.SetFixedRowCount(1);
    // The header row existed before the default height was set, so it gets its height separately.
    grid.GetRow(0)->SetHeight(kRowHeight, false);
    grid.SetEventsListener(listener);
}
