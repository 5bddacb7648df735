#pragma once
// "Task Information": a modal sheet of four pages over one task's data object, opened on the
// page its command asked for. OK stores the pages that were shown and hands the data object
// to its controller, which writes the kernel in one update.

#include "dialogs/KTDialogManipulator.h"

#include "framework/VNPropertySheet.h"

#include <array>

class CKTTaskDlgDataObject;
class CKTTaskInfoDlgPage;
class IKTFormatManager;

class CKTTaskInfoDlg : public CVNPropertySheet, public CKTDialogManipulator {
    DECLARE_DYNAMIC(CKTTaskInfoDlg)

public:
    explicit CKTTaskInfoDlg(IKTFormatManager* formatManager);
    ~CKTTaskInfoDlg() override;

    // Every page gets the data object, shown or not.
    void SetDataObject(CKTBaseDlgDataObject* dataObject) override;
    void Show() override;
    void ReleaseResources() override;
    void DataToControls() override {}
    void ControlsToData() override {}
    void Close() override {}
    bool IsShown() override { return false; }

    // In the order of TaskInfoPage.
    CKTTaskInfoDlgPage* GetInfoPage(int index) const { return m_pages[index]; }

private:
    std::array<CKTTaskInfoDlgPage*, 4> m_pages;
};
