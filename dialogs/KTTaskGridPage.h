#pragma once
// A task-sheet page whose list is a grid: the pane is made anew over the template's
// placeholder each time the page's window is, its rows own their items, and the pane, its
// editors and the rows go when the page releases its resources.

#include "dialogs/KTTaskInfoDlgPage.h"

#include "grid/KTGridCrossEventsListener.h"

#include <memory>

class CKTGridCross;
class CKTGridPane;

class CKTTaskGridPage : public CKTTaskInfoDlgPage, public CKTGridCrossEventsListener {
    DECLARE_DYNAMIC(CKTTaskGridPage)

public:
    CKTTaskGridPage(UINT templateId, UINT placeholderId);
    // A derived page releases its resources in its own destructor, while its rows' items can
    // still be deleted as its own.
    ~CKTTaskGridPage() override;

    BOOL OnInitDialog() override;
    void ReleaseResources() override;

    // The grid while the page's window exists.
    CKTGridCross* GetGrid() const;

protected:
    CKTGridPane* GetPane() const { return m_pane.get(); }
    // Columns and editors of the new grid; the header row and its settings are done.
    virtual void SetupGrid(CKTGridCross& grid) = 0;
    // The editors go before their pane.
    virtual void ReleaseEditors() = 0;
    // Every row but the header, each item through OnDeletingRow.
    void DeleteRows();

private:
    std::unique_ptr<CKTGridPane> m_pane;
    UINT m_placeholderId;
};
