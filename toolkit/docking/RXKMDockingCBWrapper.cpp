/*
 * Holds one window of another kind as a child and keeps it filling the client area, so the docking
 * code can treat it as a pane. SetWrappedWnd reparents the window, copies docking sides and
 * restored state from a toolkit bar, and fits it; OnSize repeats the fit. SaveState and LoadState
 * handle the window text under the wrapper's own registry key, then hand on to the base class.
 */
#include "toolkit/docking/RXKMDockingCBWrapper.h"

#include "platform/user/User.h"
#include "toolkit/bars/RXKMRegistry.h"

IMPLEMENT_DYNAMIC(CRXKMDockingCBWrapper, CRXKMDockingControlBar)

BEGIN_MESSAGE_MAP(CRXKMDockingCBWrapper, CRXKMDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CRXKMDockingCBWrapper::SetWrappedWnd(CWnd* pWnd) {
    pWnd->SetParent(this);
    m_pWnd = pWnd;
    if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pWnd)) {
        EnableDocking(bar->GetEnabledAlignment());
        m_bRecentVisibleState = bar->GetRestoredVisibility();
        SetStateRestored(bar->IsStateRestored());
        if (auto* controlBar = dynamic_cast<CRXKMControlBar*>(pWnd)) {
            m_recentDockInfo.m_rectRecentDocked =
                controlBar->GetRecentDockInfo().m_rectRecentDocked;
        }
    } else {
        EnableDocking(m_dwEnabledAlignmentInitial);
    }
    CRect client;
    GetClientRect(client);
    pWnd->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                       SWP_NOACTIVATE | SWP_NOZORDER);
    return TRUE;
}

void CRXKMDockingCBWrapper::PostNcDestroy() {
    CRXKMDockingControlBar::PostNcDestroy();
    if (m_bAutoDestroy) {
        // Nothing may touch the object after this, so it stays the last statement.
        delete this;
    }
}

void CRXKMDockingCBWrapper::OnSize(UINT nType, int cx, int cy) {
    CRXKMDockingControlBar::OnSize(nType, cx, cy);
    // Size messages can arrive before SetWrappedWnd has run or after the wrapped window has gone.
    if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr) {
        m_pWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

BOOL CRXKMDockingCBWrapper::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, FALSE);
    if (reg.CreateKey(StateKey(L"RXKMDockingCBWrapper", L"RXKMDockingCBWrappers", lpszProfileName,
                               nIndex, uiID))) {
        CString name;
        GetWindowText(name);
        reg.Write(L"BarName", name);
    }
    return CRXKMDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CRXKMDockingCBWrapper::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, TRUE);
    // A missing key ends loading here, and the base class does not load its state either;
    // SaveState, by contrast, goes on to the base even when its key cannot be created.
    if (!reg.Open(StateKey(L"RXKMDockingCBWrapper", L"RXKMDockingCBWrappers", lpszProfileName,
                           nIndex, uiID))) {
        return FALSE;
    }
    CString name;
    if (reg.Read(L"BarName", name) && !name.IsEmpty()) {
        SetWindowText(name);
    }
    return CRXKMDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
