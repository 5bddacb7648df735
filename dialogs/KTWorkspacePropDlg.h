#pragma once
// "Workspace properties": a modal sheet of the General and Default calendar pages over the
// workspace's data object. OK stores both shown pages and hands the data object to its
// controller, which writes what changed in one update.

#include "dialogs/KTDialogManipulator.h"
#include "dialogs/KTWorkspacePropCalendarPage.h"
#include "dialogs/KTWorkspacePropGeneralPage.h"

#include "framework/VNPropertySheet.h"

class CKTWorkspacePropDlg : public CVNPropertySheet, public CKTDialogManipulator {
    DECLARE_DYNAMIC(CKTWorkspacePropDlg)

public:
    CKTWorkspacePropDlg();

    void SetDataObject(CKTBaseDlgDataObject* dataObject) override;
    void Show() override;
    void DataToControls() override {}
    void ControlsToData() override {}
    void Close() override {}
    bool IsShown() override { return false; }

private:
    CKTWorkspacePropGeneralPage m_general;
    CKTWorkspacePropCalendarPage m_calendar;
};
