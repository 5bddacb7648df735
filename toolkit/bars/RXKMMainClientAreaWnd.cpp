#include "toolkit/bars/RXKMMainClientAreaWnd.h"

#include "platform/user/User.h"

#include <algorithm>

void CRXKMMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    CRect old;
    GetClientRect(old);
    const CRect rect(lpClientRect);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    CRect now;
    GetClientRect(now);
    const int change = now.Height() - old.Height();
    if (change != 0) {
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
             child = child->GetWindow(GW_HWNDNEXT)) {
            if (child->IsZoomed()) {
                break;
            }
            if (!child->IsIconic()) {
                continue;
            }
            CRect icon;
            child->GetWindowRect(icon);
            ScreenToClient(icon);
            const int top = std::max(0, static_cast<int>(icon.top + change));
            child->SetWindowPos(nullptr, icon.left, top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}
