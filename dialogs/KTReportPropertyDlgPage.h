#pragma once
// A page of the report wizard: it shows one parameter item of the data object and takes it
// back when the wizard is finished. Grid pages list rows with a check box each, of which at
// least one always stays checked.

#include "framework/VNPropertyPage.h"
#include "grid/KTGridCrossEventsListener.h"

#include <memory>

class CKTGridPane;
class CKTReportParamDOItem;
class CKTReportPropertyDlg;
class CKTReportPropertyDlgDataObject;

class CKTReportPropertyDlgPage : public CVNPropertyPage {
    DECLARE_DYNAMIC(CKTReportPropertyDlgPage)

public:
    CKTReportPropertyDlgPage(UINT templateId, CKTReportPropertyDlg* sheet);

    void SetDataObject(CKTReportPropertyDlgDataObject* data) { m_data = data; }
    // The page's window exists and shows its item.
    bool IsInitialised() const { return m_initialised; }

    virtual int GetKind() const = 0;
    virtual void DataToPage() = 0;
    virtual void PageToData() = 0;
    // Auxiliary objects go, before the page is deleted.
    virtual void ReleaseHook() {}
    // False, after telling the user, when the page's values cannot be taken.
    virtual bool CheckPage() { return true; }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    virtual void AttachControls() {}
    virtual void DetachControls() {}
    CKTReportParamDOItem* GetItem() const;
    template <class Item> Item* ItemAs() const { return dynamic_cast<Item*>(GetItem()); }
    bool IsButtonChecked(int id);
    void CheckButton(int id, bool checked);

    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CKTReportPropertyDlg* m_sheet;
    CKTReportPropertyDlgDataObject* m_data = nullptr;
    bool m_initialised = false;
};

class CKTReportPropertyDlgGridPage : public CKTReportPropertyDlgPage,
                                     public CKTGridCrossEventsListener {
    DECLARE_DYNAMIC(CKTReportPropertyDlgGridPage)

public:
    CKTReportPropertyDlgGridPage(UINT templateId, CKTReportPropertyDlg* sheet);
    ~CKTReportPropertyDlgGridPage() override;

    virtual UINT GetGridPlaceholderId() const = 0;
    virtual int GetCheckColumn() const { return 0; }
    // A check column and a name column, rows 22 pixels high; the page hears the grid.
    virtual void SetupGrid();

    // The grid while the page's window exists.
    CKTGridCross* GetGrid() const;
    // Refuses to uncheck the last checked row.
    void OnCellCheckChanging(CKTGridCross* grid, int row, int column, bool oldState,
                             bool& newState) override;

protected:
    void AttachControls() override;
    void DetachControls() override;
    // Leaves the header row only.
    void ClearRows();
    // Appends a row and answers its index.
    int AddRow(bool checked, const std::wstring& name, int data);
    int CheckedCount() const;
    void CheckAll();
    bool IsRowChecked(int row) const;
    int RowData(int row) const;

private:
    std::unique_ptr<CKTGridPane> m_pane;
};
