/*
 * Gives a plain in-place frame toolkit bars, popup menus and a docking layout. The frame owns the
 * dock manager and two helpers: m_Impl deals with popup messages, menu characters and closing,
 * m_inPlace with activation, layout, idle update and destruction. Handlers pair a helper call with
 * the base class's own, in an order that matters: destruction and closing start with the helper;
 * activation, idle update and layout start with the base.
 */
#include "toolkit/bars/RXKMOleIPFrameWnd.h"

#include "platform/afx/PrintPreviewState.h"
#include "platform/user/User.h"

IMPLEMENT_DYNCREATE(CRXKMOleIPFrameWnd, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMOleIPFrameWnd, COleIPFrameWnd)
ON_WM_ACTIVATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_MENUCHAR, &CRXKMOleIPFrameWnd::OnMenuChar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMOleIPFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRXKMOleIPFrameWnd::CRXKMOleIPFrameWnd() : m_Impl(this), m_inPlace(this, m_Impl, m_dockManager) {
    m_dockManager.SetFrameWnd(this);
}

BOOL CRXKMOleIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                   CCreateContext* pContext) {
    // Recorded before the base call, during which the window is created.
    m_Impl.m_nIDDefaultResource = nIDResource;
    return COleIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CRXKMOleIPFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    m_Impl.m_pDockManager = &m_dockManager;
    return COleIPFrameWnd::PreCreateWindow(cs);
}

void CRXKMOleIPFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
}

void CRXKMOleIPFrameWnd::RecalcLayout(BOOL bNotify) {
    // The base call may change the flag, so it is sampled first; a nested call skips the docking
    // layout and leaves it to the outer one.
    const BOOL inside = m_bInsideRecalc;
    COleIPFrameWnd::RecalcLayout(bNotify);
    if (!inside) {
        m_inPlace.AfterRecalcLayout();
    }
}

void CRXKMOleIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.SetPrintPreviewMode(bPreview);
    // Kept aside because the base call may change it: a value of 5 on entry is 5 again on return.
    // With no state object there is nothing to put back.
    const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
    COleIPFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != nullptr) {
        pState->dwStates = dwStates;
    }
    RecalcLayout();
}

BOOL CRXKMOleIPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // TRUE ends the handling of the message, so the base class never sees what a popup consumed.
    if (m_Impl.PreTranslatePopupMessage(pMsg)) {
        return TRUE;
    }
    return COleIPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CRXKMOleIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/) {
    return m_inPlace.OnCreateControlBars(pWndFrame);
}

void CRXKMOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    m_inPlace.OnActivate(nState);
}

void CRXKMOleIPFrameWnd::OnDestroy() {
    m_inPlace.OnDestroy();
    COleIPFrameWnd::OnDestroy();
}

void CRXKMOleIPFrameWnd::OnClose() {
    m_Impl.OnCloseFrame();
    COleIPFrameWnd::OnClose();
}

LRESULT CRXKMOleIPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM /*lParam*/) {
    // The low word of wParam holds the typed character.
    if (m_Impl.ProcessMenuChar(LOWORD(wParam))) {
        return MAKELRESULT(0, MNC_CLOSE);
    }
    return Default();
}

LRESULT CRXKMOleIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    COleIPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    m_inPlace.AfterIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

BOOL CRXKMOleIPFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

void CRXKMOleIPFrameWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID,
                                        LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CRXKMOleIPFrameWnd::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}
