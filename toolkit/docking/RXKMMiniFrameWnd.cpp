#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Handles, not objects: a bar destroyed while it floats reads as none on the next lookup.
std::unordered_map<UINT, HWND>& FloatingBars() {
    static std::unordered_map<UINT, HWND> bars;
    return bars;
}

std::vector<HWND>& MiniFrameWindows() {
    static std::vector<HWND> windows;
    return windows;
}

} // namespace

BEGIN_MESSAGE_MAP(CRXKMMiniFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CRXKMMiniFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    MiniFrameWindows().push_back(GetSafeHwnd());
    return 0;
}

void CRXKMMiniFrameWnd::OnDestroy() {
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hParentWnd));
    if (CRXKMDockManager* manager =
            frame != nullptr ? CRXKMGlobalUtils::Instance().GetDockManager(frame) : nullptr) {
        manager->RemoveMiniFrame(this);
    }
    auto& windows = MiniFrameWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), GetSafeHwnd()), windows.end());
    CWnd::OnDestroy();
}

void CRXKMMiniFrameWnd::RedrawAll() {
    for (HWND hwnd : std::vector<HWND>(MiniFrameWindows())) {
        ::RedrawWindow(hwnd, nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

BOOL CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(CRXKMBaseControlBar* pBar, BOOL bAdd) {
    if (pBar == nullptr) {
        return FALSE;
    }
    // A bar without an id cannot be looked up by it. The tabs of a tabbed bar without an id
    // are entered one by one; tabbed bars come with the tab windows.
    const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
    if (nID == static_cast<UINT>(-1)) {
        return FALSE;
    }
    if (bAdd) {
        FloatingBars()[nID] = pBar->GetSafeHwnd();
    } else {
        FloatingBars().erase(nID);
    }
    return TRUE;
}

CRXKMBaseControlBar* CRXKMMiniFrameWnd::FindFloatingBarById(UINT nID) {
    const auto found = FloatingBars().find(nID);
    if (found == FloatingBars().end()) {
        return nullptr;
    }
    auto* bar = dynamic_cast<CRXKMBaseControlBar*>(CWnd::FromHandlePermanent(found->second));
    if (bar == nullptr) {
        // The bar's window is gone: its handle may later name another window.
        FloatingBars().erase(found);
    }
    return bar;
}
