/*
 * Wraps the system rebar control as a toolkit control bar. Create makes the window and lists it
 * with the dock manager, and AddBar turns an existing window into a band and lays the parent out
 * again. The band methods are thin messages to the control, which holds all band state; no copy is
 * kept here.
 */
#include "toolkit/bars/RXKMReBar.h"

#include "platform/afx/Dc.h"
#include "platform/afx/ReBar.h"

#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

IMPLEMENT_DYNAMIC(CRXKMReBar, CRXKMControlBar)

BEGIN_MESSAGE_MAP(CRXKMReBar, CRXKMControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CRXKMReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (pParentWnd == nullptr) {
        return FALSE;
    }
    // Neither floats nor moves: the bands move inside it.
    if (!CRXKMControlBar::CreateEx(0, REBARCLASSNAMEW, dwStyle | dwCtrlStyle, CRect(), pParentWnd,
                                   nID, 0)) {
        return FALSE;
    }
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(pParentWnd)) {
        manager->AddControlBar(this);
    }
    return TRUE;
}

BOOL CRXKMReBar::AddBar(CWnd* pBar, LPCWSTR lpszText, DWORD dwStyle) {
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    CSize size;
    // A toolkit bar is asked for its unstretched horizontal size; any other window comes in at the
    // size it has now.
    if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pBar)) {
        size = bar->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    if (!CReBar::InsertChildBand(m_hWnd, pBar->GetSafeHwnd(), size, lpszText, dwStyle)) {
        return FALSE;
    }
    // A new band can change the rebar's height, so the parent has to make room for it.
    RecalcParentLayout();
    return TRUE;
}

UINT CRXKMReBar::GetBandCount() const {
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}

// The caller fills in cbSize and fMask first: they tell the control which structure and which
// fields are meant.
BOOL CRXKMReBar::GetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CRXKMReBar::SetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CRXKMReBar::MoveBand(UINT uFrom, UINT uTo) {
    return static_cast<BOOL>(SendMessage(RB_MOVEBAND, uFrom, uTo));
}

CSize CRXKMReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const int height = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    if (!bHorz) {
        return {height, bStretch ? 32767 : 0};
    }
    // 32767 stands for as long as possible: a rebar 28 high gives 32767 by 28 when stretched and 0
    // by 28 when not.
    return {bStretch ? 32767 : 0, height};
}

void CRXKMReBar::OnPaint() {
    // Default passes the current message on to the control's own window procedure, bypassing the
    // painting of the toolkit base class.
    Default();
}

BOOL CRXKMReBar::OnEraseBkgnd(CDC* /*pDC*/) {
    return static_cast<BOOL>(Default());
}
