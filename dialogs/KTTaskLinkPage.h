#pragma once
// "Predecessors": the links ending at the task in a grid of predecessor, type and lag, with
// New and Delete. Rows are checked by the kernel only when the sheet is applied.

#include "dialogs/KTLinkGridItem.h"
#include "dialogs/KTTaskGridPage.h"

#include "grid/KTGridCrossComboEdit.h"
#include "grid/KTInplaceEditDurationControl.h"

#include "framework/ButtonControl.h"

#include <memory>

class CKTTaskLinkPage : public CKTTaskGridPage {
    DECLARE_DYNAMIC(CKTTaskLinkPage)

public:
    CKTTaskLinkPage();
    ~CKTTaskLinkPage() override;

    BOOL OnInitDialog() override;
    void DataToControls() override;
    void ControlsToData() override;
    void DetachControls() override;

    void OnAfterCommitEdit(CKTGridCross* grid, int row, int column) override;
    void OnDeletingRow(CKTGridCross* grid, CKTGridCrossRow* row) override;
    void OnCurrentCellChanged(CKTGridCross* grid) override;

    CKTGridCrossComboEdit<CKTLinkGridItem>* GetTaskEditor() const { return m_taskEdit.get(); }
    CKTGridCrossComboEdit<CKTLinkGridItem>* GetTypeEditor() const { return m_typeEdit.get(); }

protected:
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

    void SetupGrid(CKTGridCross& grid) override;
    void ReleaseEditors() override;

private:
    void FillRow(int row, CKTLinkGridItem* item);
    // The candidate's id at the item's index, or the id the row kept.
    int PredecessorIdOf(const CKTLinkGridItem& item) const;

    CVNButtonControl m_new;
    CVNButtonControl m_delete;
    std::unique_ptr<CKTGridCrossComboEdit<CKTLinkGridItem>> m_taskEdit;
    std::unique_ptr<CKTGridCrossComboEdit<CKTLinkGridItem>> m_typeEdit;
    std::unique_ptr<CKTInplaceEditDurationControl<CKTLinkGridItem>> m_lagEdit;
};
