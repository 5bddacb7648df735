/*
 * Adds toolkit behaviour to a framework document in-place frame by splitting events between the
 * base class and two helpers. m_Impl handles popup messages, menu characters and closing;
 * m_inPlace handles activation, layout, idle update and destruction, working on the same m_Impl
 * and m_dockManager this frame owns. Activation, layout and idle update let the base act first,
 * whereas destruction, closing and message translation give the toolkit the first turn.
 */
#include "toolkit/bars/RXKMOleDocIPFrameWnd.h"

#include "platform/afx/PrintPreviewState.h"
#include "platform/user/User.h"

IMPLEMENT_DYNCREATE(CRXKMOleDocIPFrameWnd, COleDocIPFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMOleDocIPFrameWnd, COleDocIPFrameWnd)
ON_WM_ACTIVATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_MENUCHAR, &CRXKMOleDocIPFrameWnd::OnMenuChar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMOleDocIPFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRXKMOleDocIPFrameWnd::CRXKMOleDocIPFrameWnd()
    : m_Impl(this), m_inPlace(this, m_Impl, m_dockManager) {
    m_dockManager.SetFrameWnd(this);
}

BOOL CRXKMOleDocIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                      CCreateContext* pContext) {
    m_Impl.m_nIDDefaultResource = nIDResource;
    return COleDocIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CRXKMOleDocIPFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    // Set before the window exists, so m_Impl can reach the dock manager from the first window
    // message on.
    m_Impl.m_pDockManager = &m_dockManager;
    return COleDocIPFrameWnd::PreCreateWindow(cs);
}

void CRXKMOleDocIPFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
}

void CRXKMOleDocIPFrameWnd::RecalcLayout(BOOL bNotify) {
    // Read before the base call to tell a nested call from the outer one; only the outer call goes
    // on to the docking layout.
    const BOOL inside = m_bInsideRecalc;
    COleDocIPFrameWnd::RecalcLayout(bNotify);
    if (!inside) {
        m_inPlace.AfterRecalcLayout();
    }
}

void CRXKMOleDocIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.SetPrintPreviewMode(bPreview);
    const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
    COleDocIPFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != nullptr) {
        // Undoes what the base call wrote to dwStates, so the caller gets back the value it passed
        // in.
        pState->dwStates = dwStates;
    }
    RecalcLayout();
}

BOOL CRXKMOleDocIPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_Impl.PreTranslatePopupMessage(pMsg)) {
        return TRUE;
    }
    return COleDocIPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CRXKMOleDocIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/) {
    return m_inPlace.OnCreateControlBars(pWndFrame);
}

void CRXKMOleDocIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    COleDocIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    m_inPlace.OnActivate(nState);
}

void CRXKMOleDocIPFrameWnd::OnDestroy() {
    // Needs the child windows and the accelerator table, so it runs while the base has not yet
    // cleaned up.
    m_inPlace.OnDestroy();
    COleDocIPFrameWnd::OnDestroy();
}

void CRXKMOleDocIPFrameWnd::OnClose() {
    m_Impl.OnCloseFrame();
    COleDocIPFrameWnd::OnClose();
}

LRESULT CRXKMOleDocIPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM /*lParam*/) {
    if (m_Impl.ProcessMenuChar(LOWORD(wParam))) {
        // MNC_CLOSE in the high word tells the system to close the menu; a character m_Impl did
        // not handle gets the default treatment.
        return MAKELRESULT(0, MNC_CLOSE);
    }
    return Default();
}

LRESULT CRXKMOleDocIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    COleDocIPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    m_inPlace.AfterIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

BOOL CRXKMOleDocIPFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

void CRXKMOleDocIPFrameWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID,
                                           LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CRXKMOleDocIPFrameWnd::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}
