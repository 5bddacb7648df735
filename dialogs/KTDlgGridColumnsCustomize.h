#pragma once
// "Column Customization": the listed columns in a grid with a visibility check box each,
// moved up and down with two buttons.

#include "dialogs/KTBaseDlg.h"

#include "framework/ButtonControl.h"
#include "grid/KTGridCrossEventsListener.h"

#include <memory>

class CKTGridPane;
class CKTGridCross;

class CKTDlgGridColumnsCustomize : public CKTBaseDlg, public CKTGridCrossEventsListener {
    DECLARE_DYNAMIC(CKTDlgGridColumnsCustomize)

public:
    explicit CKTDlgGridColumnsCustomize(CWnd* parent = nullptr);
    ~CKTDlgGridColumnsCustomize() override;

    void AttachControls() override;
    void DetachControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    bool Validate(std::wstring&) override { return true; }
    void OnCurrentCellChanged(CKTGridCross* grid) override;

    // The list's grid while the window exists.
    CKTGridCross* GetGrid() const;

protected:
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    DECLARE_MESSAGE_MAP()

private:
    void Move(int from, int to);

    CVNButtonControl m_moveUp;
    CVNButtonControl m_moveDown;
    std::unique_ptr<CKTGridPane> m_pane;
};
