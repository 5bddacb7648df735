/*
 * Builds the grid of a list page and takes it apart again, leaving columns, editors and row
 * contents to the derived page. OnInitDialog creates the pane, has SetupGrid furnish it, and ends
 * in the base call that runs DataToControls to fill the rows. ReleaseResources undoes this.
 */
#include "dialogs/KTTaskGridPage.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridPane.h"

IMPLEMENT_DYNAMIC(CKTTaskGridPage, CKTTaskInfoDlgPage)

namespace {

constexpr double kRowHeight = 22.0;

} // namespace

CKTTaskGridPage::CKTTaskGridPage(UINT templateId, UINT placeholderId)
    : CKTTaskInfoDlgPage(templateId), m_placeholderId(placeholderId) {}

CKTTaskGridPage::~CKTTaskGridPage() = default;

CKTGridCross* CKTTaskGridPage::GetGrid() const {
    return m_pane != nullptr ? m_pane->GetGrid() : nullptr;
}

BOOL CKTTaskGridPage::OnInitDialog() {
    // A pane left from an earlier window goes first, with its rows and editors.
    ReleaseResources();
    m_pane = std::make_unique<CKTGridPane>();
    CKTGridCross* grid = m_pane->Create(this, m_placeholderId);
    if (grid == nullptr) {
        // Without a pane GetGrid returns null, which callers must test for.
        m_pane.reset();
    } else {
        SetupGrid(*grid);
        grid->SetHighlightCurrentRow(false);
        grid->SetHighlightCurrentColumn(false);
        grid->SetDefaultRowHeight(kRowHeight);
        grid->SetFixedRowCount(1);
        grid->GetRow(0)->SetHeight(kRowHeight, false);
        grid->SetEventsListener(this);
    }
    return CKTTaskInfoDlgPage::OnInitDialog();
}

void CKTTaskGridPage::DeleteRows() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    while (grid->GetRowCount() > 1)
        grid->DeleteRow(grid->GetRowCount() - 1);
}

// May be called repeatedly: with no pane, the grid steps are skipped.
void CKTTaskGridPage::ReleaseResources() {
    // Rows let their items go through OnDeletingRow while the page still listens.
    DeleteRows();
    if (CKTGridCross* grid = GetGrid())
        grid->SetEventsListener(nullptr);
    ReleaseEditors();
    m_pane.reset();
}
