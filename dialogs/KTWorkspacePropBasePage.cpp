/*
 * Ties control wrappers and data transfer to the life of the page's window. A derived page calls
 * Bind for its controls in its own OnInitDialog and only then calls this one, because it fills the
 * controls through DataToControls.
 */
#include "dialogs/KTWorkspacePropBasePage.h"

#include "framework/Control.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTWorkspacePropBasePage, CVNPropertyPage)

BEGIN_MESSAGE_MAP(CKTWorkspacePropBasePage, CVNPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKTWorkspacePropBasePage::CKTWorkspacePropBasePage(UINT templateId) : CVNPropertyPage(templateId) {
    // The sheet has no Help button, so no page asks for one.
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CKTWorkspacePropBasePage::Bind(CVNControl& control, int id) {
    control.Attach(GetDlgItemHwnd(this, id));
    // Only the pointer is kept, so a wrapper has to live until OnDestroy has detached it.
    m_bound.push_back(&control);
}

BOOL CKTWorkspacePropBasePage::OnInitDialog() {
    const BOOL result = CVNPropertyPage::OnInitDialog();
    DataToControls();
    return result;
}

BOOL CKTWorkspacePropBasePage::OnApply() {
    ControlsToData();
    // A page that can refuse sets m_applyResult in its ControlsToData; for the others it stays
    // true.
    return m_applyResult ? TRUE : FALSE;
}

void CKTWorkspacePropBasePage::OnDestroy() {
    for (CVNControl* control : m_bound)
        control->Detach();
    m_bound.clear();
    CVNPropertyPage::OnDestroy();
}
