/*
 * Lists the projects given through AddProject and hands back the chosen id and the subtask flag.
 * The projects and the subtask permission must be set before the dialog opens, since OnInitDialog
 * reads them once; OnOK copies the results into members, so they can be read after the controls
 * are gone.
 */
#include "dialogs/KTSelectProjectDlg.h"

#include "dialogs/DialogsRes.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTSelectProjectDlg, CVNDialog)

BEGIN_MESSAGE_MAP(CKTSelectProjectDlg, CVNDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKTSelectProjectDlg::CKTSelectProjectDlg(CWnd* parent) : CVNDialog(IDD_SELECT_PROJECT, parent) {}

BOOL CKTSelectProjectDlg::OnInitDialog() {
    CVNDialog::OnInitDialog();
    m_combo.Attach(GetDlgItemHwnd(this, IDC_SELECT_PROJECT));
    m_subtask.Attach(GetDlgItemHwnd(this, IDC_AS_SUBTASK));
    m_combo.ResetContent();
    for (const auto& [name, id] : m_projects) {
        const int index = m_combo.AddString(name.c_str());
        // The id travels with its entry, so the choice doesn't depend on the order in which the
        // list shows the names.
        m_combo.SetItemData(index, static_cast<DWORD>(id));
    }
    if (!m_projects.empty())
        m_combo.SetCurSel(0);
    m_subtask.Enable(m_subtaskAllowed);
    m_subtask.SetCheck(0);
    return TRUE;
}

void CKTSelectProjectDlg::OnOK() {
    // With nothing selected the earlier id stays.
    if (const int selected = m_combo.GetCurSel(); selected >= 0)
        m_chosenId = m_combo.GetItemData(selected);
    m_asSubtask = m_subtask.GetCheck() != 0;
    CVNDialog::OnOK();
}

void CKTSelectProjectDlg::OnDestroy() {
    m_combo.Detach();
    m_subtask.Detach();
    CVNDialog::OnDestroy();
}
