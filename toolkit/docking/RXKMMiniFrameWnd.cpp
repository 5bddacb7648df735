#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include "toolkit/bars/RXKMBaseControlBar.h"

#include <unordered_map>

namespace {

// Handles, not objects: a bar destroyed while it floats reads as none on the next lookup.
std::unordered_map<UINT, HWND>& FloatingBars() {
    static std::unordered_map<UINT, HWND> bars;
    return bars;
}

} // namespace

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
