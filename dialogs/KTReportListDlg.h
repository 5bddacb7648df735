#pragma once
// "Reports": the groups and their reports in a tree, the selected entry's picture and
// description, and "Generate..." for a report, which runs its wizard and then the report.

#include "dialogs/KTBaseDlg.h"

#include "framework/ButtonControl.h"
#include "framework/ImageControl.h"
#include "framework/TreeControl.h"

struct NMHDR;

// What a tree item stands for: a report (its number, group index -1) or a group (number 0,
// its index). The tree owns these.
class CKTTreeItemUD : public CVNDBItemUserData {
public:
    CKTTreeItemUD(int number, int groupIndex) : m_number(number), m_groupIndex(groupIndex) {}

    int GetNumber() const { return m_number; }
    int GetGroupIndex() const { return m_groupIndex; }
    bool IsReport() const { return m_groupIndex < 0; }

private:
    int m_number;
    int m_groupIndex;
};

class CKTReportListDlg : public CKTBaseDlg, public CVNNotify {
    DECLARE_DYNAMIC(CKTReportListDlg)

public:
    explicit CKTReportListDlg(CWnd* parent = nullptr);

    void AttachControls() override;
    void DetachControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    bool Validate(std::wstring& error) override;

    // The tree while the window exists.
    CVNTreeControl& GetTree() { return m_tree; }

protected:
    afx_msg void OnGenerate();
    afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CKTTreeItemUD* SelectedData();
    // The selected entry's picture and description; "Generate..." only for a report.
    void ShowSelected();

    CVNTreeControl m_tree;
    CVNImageControl m_picture;
    CVNButtonControl m_generate;
    bool m_pictureBound = false;
};
