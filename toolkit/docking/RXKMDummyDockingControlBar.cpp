/*
 * Keeps a single placeholder bar for the whole process and makes its hidden child window on
 * demand, again under the frame at hand once an earlier window is gone.
 */
#include "toolkit/docking/RXKMDummyDockingControlBar.h"

#include "platform/afx/Dc.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CRXKMDummyDockingControlBar, CRXKMDockingControlBar)

BEGIN_MESSAGE_MAP(CRXKMDummyDockingControlBar, CRXKMDockingControlBar)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRXKMDummyDockingControlBar& CRXKMDummyDockingControlBar::GetInstance() {
    static CRXKMDummyDockingControlBar placeholder;
    return placeholder;
}

// A live window is kept as it is, so pFrame counts just when a window has to be made.
BOOL CRXKMDummyDockingControlBar::EnsureWindow(CWnd* pFrame) {
    if (::IsWindow(GetSafeHwnd())) {
        return TRUE;
    }
    if (GetSafeHwnd() != nullptr) {
        // Its frame went and took the window along.
        Detach();
    }
    return pFrame != nullptr &&
           CreateEx(0, L"", pFrame, CRect(), FALSE, static_cast<UINT>(-2), WS_CHILD, 0xF, 0x20);
}

BOOL CRXKMDummyDockingControlBar::OnEraseBkgnd(CDC* /*pDC*/) {
    return FALSE;
}
