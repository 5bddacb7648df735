#pragma once
// "Select Project": which project to insert into another, and whether as a subtask of the
// selected task (offered only when a task is selected).

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/VNDialog.h"

#include <string>
#include <utility>
#include <vector>

class CKTSelectProjectDlg : public CVNDialog {
    DECLARE_DYNAMIC(CKTSelectProjectDlg)

public:
    explicit CKTSelectProjectDlg(CWnd* parent = nullptr);

    void ClearProjects() { m_projects.clear(); }
    void AddProject(const std::wstring& name, int id) { m_projects.emplace_back(name, id); }
    void SetSubtaskAllowed(bool allowed) { m_subtaskAllowed = allowed; }

    BOOL OnInitDialog() override;

    // -1 until OK chose one.
    int GetChosenProjectId() const { return m_chosenId; }
    bool IsInsertAsSubtask() const { return m_asSubtask; }

protected:
    void OnOK() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::pair<std::wstring, int>> m_projects;
    int m_chosenId = -1;
    bool m_asSubtask = false;
    bool m_subtaskAllowed = false;
    CVNComboBoxControl m_combo;
    CVNButtonControl m_subtask;
};
