#pragma once
// The options of the XML exports: all projects or the one named in the list, and whether
// inserted projects are included (shown only when the caller sets the option bit).

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/VNDialog.h"

class CKTKernel;
class IKTProject;

class CKTExportXMLDlg : public CVNDialog {
public:
    static constexpr UINT kShowIncludeSubprojects = 0x1;

    CKTExportXMLDlg(CKTKernel* kernel, UINT dialogId, CWnd* parent = nullptr);

    void SetOptions(UINT options) { m_options = options; }
    // After OK: the project named in the list, null for all projects.
    IKTProject* GetProject() const { return m_project; }
    bool GetIncludeSubprojects() const { return m_includeSubprojects; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnAllProjects();
    void OnNamedProject();

    DECLARE_MESSAGE_MAP()

private:
    CKTKernel* m_kernel;
    IKTProject* m_project = nullptr;
    UINT m_options = 0;
    bool m_includeSubprojects = true;
    CVNComboBoxControl m_projects;
    CVNButtonControl m_allProjects;
    CVNButtonControl m_namedProject;
    CVNButtonControl m_includeSubprojectsBox;
};
