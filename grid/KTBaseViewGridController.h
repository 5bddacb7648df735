#pragma once
// A list view's controller with its grid: column ids, editors, and the column layout (order,
// visibility, widths) kept in the document's layout store.

#include "grid/KTBaseViewController.h"
#include "grid/KTGridCrossEventsListener.h"

#include "app/KTFormatManager.h"

#include <limits>
#include <vector>

class CKTDocumentCore;
class CKTDskStore_GridViewBase;
class CKTFontDataSrc;
class CKTGridCross;
class IKTSpaceConvert;

class CKTBaseViewGridController : public CKTBaseViewController,
                                  public CKTGridCrossEventsListener,
                                  public CKTFormatManagerListener {
public:
    explicit CKTBaseViewGridController(CSUUndoManager* undoManager);

    void FillRows() override {}
    // Ids, editors, the stored layout; then the controller listens to the grid.
    virtual CKTGridCrossEventsListener* AttachGrid(CKTGridCross* grid);
    virtual int FindColumnById(int id);
    virtual void AssignColumnIds();
    // One id per column, in column order.
    virtual void GetColumnIds(std::vector<int>& ids) = 0;
    virtual void AttachEditors() {}
    // The columns as they stand into the layout record, and the document marked modified.
    virtual void SaveColumnLayout();
    // The column dialog on this grid, then the layout saved when the dialog changed it;
    // nothing while the program has no dialogs.
    virtual void CustomizeColumns();
    virtual void RestoreColumnLayout();

    void SetFormatManager(CKTFormatManager* formatManager);
    CKTFormatManager* GetFormatManager() const { return m_formatManager; }
    void SetFontSource(CKTFontDataSrc* fonts) { m_fonts = fonts; }
    CKTFontDataSrc* GetFontSource() const { return m_fonts; }
    void SetSpaceConvert(IKTSpaceConvert* convert) { m_spaceConvert = convert; }
    IKTSpaceConvert* GetSpaceConvert() const { return m_spaceConvert; }
    // The document the layout belongs to: saving a layout marks it modified.
    void SetDocument(CKTDocumentCore* document) { m_document = document; }
    CKTDocumentCore* GetDocument() const { return m_document; }
    // Stores the record and applies it.
    void SetLayoutStore(CKTDskStore_GridViewBase* record);
    CKTGridCross* GetGrid() const { return m_grid; }

    // A resized column is saved unless the layout is being restored.
    void OnColumnWidthChanged(CKTGridCross* grid, int column) override;
    // Widens the number column when the last row's number would not fit in it, so that
    // a row past the numbers its width was chosen for shows its own number rather than its
    // first digits. Asked as the grid is about to paint, when text can be measured; the width
    // is shown, not saved.
    void FitNumberColumn();

protected:
    // The column of the row numbers, in every list view.
    static constexpr int kNumberColumnId = 0;

    void ApplyLayout();
    // The columns into the layout record alone; false without a record or a grid.
    bool RecordColumnLayout();
    // Rows keep their kernel object's id as their item.
    static void* ItemOfId(LONG id);
    LONG IdOfRow(int row);
    // The first row that is not a header and holds the id; -1 when none.
    int FindRowOfId(LONG id);
    // Into the column with the id, wherever the user moved it; nothing when it is gone.
    void SetColumnText(int row, int columnId, const std::wstring& text);
    // The number cells of the rows from `fromRow` on, before `endRow`, redrawn.
    void RenumberRows(int fromRow, int endRow = std::numeric_limits<int>::max());
    // The same for a grid whose rows are all made with their content pending: the rows on
    // screen are renumbered, and every other row read before is left to be filled again when
    // next read, so that a change in a large grid passes the rows it shows, not every row after
    // it.
    void RenumberFilledRows(int fromRow);

    CKTGridCross* m_grid = nullptr;

private:
    CKTFormatManager* m_formatManager = nullptr;
    CKTDocumentCore* m_document = nullptr;
    CKTDskStore_GridViewBase* m_layoutStore = nullptr;
    CKTFontDataSrc* m_fonts = nullptr;
    IKTSpaceConvert* m_spaceConvert = nullptr;
    bool m_restoringLayout = false;
};
