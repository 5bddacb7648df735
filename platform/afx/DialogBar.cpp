/*
 * Builds a control bar from a dialog template, measures the new window once and answers the layout
 * from that stored size, so Create has to succeed before CalcFixedLayout means anything.
 */
#include "platform/afx/DialogBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Resources.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCEW(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCWSTR lpszTemplateName, UINT nStyle, UINT nID) {
    if (!pParentWnd)
        return FALSE;
    HINSTANCE instance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC resource = ::FindResourceW(instance, lpszTemplateName, RT_DIALOG);
    const auto* dialogTemplate =
        resource ? static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(instance, resource)))
                 : nullptr;
    if (!dialogTemplate)
        return FALSE;
    // Keeps just the CBRS_ bits; WS_VISIBLE is looked at separately, after the size has been
    // taken.
    m_dwStyle = nStyle & CBRS_ALL;
    if (!CreateDlgIndirect(dialogTemplate, pParentWnd))
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (!bStretch)
        return m_sizeDefault;
    // A template window of 200 by 30 answers 32767 by 30 when horizontal and 200 by 32767 when
    // vertical.
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
