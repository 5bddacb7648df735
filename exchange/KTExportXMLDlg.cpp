/*
 * Asks whether an XML export takes every project or one picked from a list, and whether inserted
 * projects go along. OnInitDialog fills the controls from the kernel and the options, so
 * SetOptions has to come before the dialog is shown. The two radio handlers only switch the list
 * on and off; OnOK turns the final control states into the members that the getters return.
 */
#include "exchange/KTExportXMLDlg.h"

#include "exchange/resources/ExchangeResource.h"
#include "kernel/IteratorT.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CKTExportXMLDlg, CVNDialog)
ON_COMMAND(IDC_ALL_PROJECTS, &CKTExportXMLDlg::OnAllProjects)
ON_COMMAND(IDC_NAMED_PROJECT, &CKTExportXMLDlg::OnNamedProject)
END_MESSAGE_MAP()

CKTExportXMLDlg::CKTExportXMLDlg(CKTKernel* kernel, UINT dialogId, CWnd* parent)
    : CVNDialog(dialogId, parent), m_kernel(kernel) {}

BOOL CKTExportXMLDlg::OnInitDialog() {
    m_projects.Attach(::GetDlgItem(m_hWnd, IDC_PROJECT_COMBO));
    m_allProjects.Attach(::GetDlgItem(m_hWnd, IDC_ALL_PROJECTS));
    m_namedProject.Attach(::GetDlgItem(m_hWnd, IDC_NAMED_PROJECT));
    m_includeSubprojectsBox.Attach(::GetDlgItem(m_hWnd, IDC_INCLUDE_SUBPROJECTS));
    m_allProjects.SetCheck(BST_CHECKED);
    m_projects.Enable(false);
    m_projects.ResetContent();
    if (m_kernel != nullptr) {
        for (IteratorT<IKTProject*> projects = m_kernel->GetProjectManager()->GetProjects();
             !projects.IsDone(); projects.Next()) {
            IKTProject* project = projects.GetCurrent();
            // AddString answers the position the entry got, which in a sorted list need not be the
            // last, so the id is stored at that position.
            const int index = m_projects.AddString(CString(project->GetName().c_str()));
            m_projects.SetItemData(index, static_cast<DWORD>(project->GetId()));
        }
    }
    if (m_projects.GetCount() > 0) {
        m_projects.SetCurSel(0);
    }
    if ((m_options & kShowIncludeSubprojects) != 0) {
        m_includeSubprojectsBox.Show(true);
        m_includeSubprojectsBox.SetCheck(m_includeSubprojects ? BST_CHECKED : BST_UNCHECKED);
    }
    return CVNDialog::OnInitDialog();
}

void CKTExportXMLDlg::OnAllProjects() {
    m_projects.Enable(false);
}

void CKTExportXMLDlg::OnNamedProject() {
    m_projects.Enable(true);
}

void CKTExportXMLDlg::OnOK() {
    if (m_namedProject.GetCheck() != 0) {
        m_project = nullptr;
        const int selected = m_projects.GetCurSel();
        if (selected >= 0 && m_kernel != nullptr) {
            // The list holds ids, not pointers, so the project is looked up again here; an object
            // of another type becomes null through the cast.
            const LONG id = m_projects.GetItemData(selected);
            m_project = dynamic_cast<IKTProject*>(m_kernel->GetObjectManager()->FindById(id));
        }
    }
    // Without the option bit the box was never filled in, so it is not read and the flag keeps its
    // value.
    if ((m_options & kShowIncludeSubprojects) != 0) {
        m_includeSubprojects = m_includeSubprojectsBox.GetCheck() != 0;
    }
    CVNDialog::OnOK();
}
