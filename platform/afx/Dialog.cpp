/*
 * Runs dialogs from resource templates, modally through DoModal or modelessly through Create.
 * WM_INITDIALOG leads to OnInitDialog, which fills the controls from variables by UpdateData; OK
 * reads them back and closes only if that succeeds, while Cancel closes without reading.
 */
#include "platform/afx/Dialog.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinThread.h"
#include "platform/base/Resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd)
        DestroyWindow();
}

// The template lies in the module's own memory, so there is nothing to free. A null name or
// missing resource gives null.
LPCDLGTEMPLATEW CDialog::LoadTemplate() const {
    if (!m_lpszTemplateName)
        return nullptr;
    HINSTANCE instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC resource = ::FindResourceW(instance, m_lpszTemplateName, RT_DIALOG);
    if (!resource)
        return nullptr;
    return static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(instance, resource)));
}

INT_PTR CDialog::DoModal() {
    LPCDLGTEMPLATEW dialogTemplate = LoadTemplate();
    // -1 reports a dialog that never ran, distinct from IDOK and IDCANCEL.
    if (!dialogTemplate)
        return -1;
    return RunModalDialog(dialogTemplate, GetSafeOwner(m_pParentWnd));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template name doubles as the help ID, unless one is already set.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    return CreateIndirect(LoadTemplate(), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd) {
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd);
}

void CDialog::EndDialog(int nResult) {
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // The dialog manager's own handling calls the dialog procedure, and so OnInitDialog.
    CRect before;
    ::GetWindowRect(m_hWnd, &before);
    // Initialisation may move or even destroy the window, hence the position taken beforehand and
    // the IsWindow check after.
    const LRESULT result = Default();
    // A dialog that its initialisation left where the template put it shows centred on its
    // owner; one placed on purpose stays.
    CRect after;
    if (::IsWindow(m_hWnd) && ::GetWindowRect(m_hWnd, &after) && after == before &&
        !(GetStyle() & WS_CHILD))
        CenterWindow();
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // TRUE lets the dialog manager choose the first focus; an override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOK() {
    // On failure the dialog stays open for the user to correct the entry.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

// TRUE marks wParam as a window handle. With FALSE, as in the next two methods, 0 means the next
// control and 1 the previous.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 0, FALSE);
}

void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, FALSE);
}

void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

// Converts dialog units to pixels by the dialog's font: with base units of 8 by 16, a point at
// (40, 20) becomes (80, 40).
void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}
