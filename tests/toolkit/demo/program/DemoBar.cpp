/*
 * Gives a bar one fixed size for either direction, paints it with the current look, and passes on
 * what the user does with it through two callbacks. Floating sets a flag, and docking reports only
 * when it finds that flag set, then clears it. The end of a drag goes through the other callback.
 * Either callback may be empty, so each is tested before it is called.
 */
#include "tests/toolkit/demo/program/DemoBar.h"

#include "platform/afx/Dc.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>

CDemoBar::CDemoBar(LPCWSTR lpszName, CSize size, std::function<void()> onDragEnd,
                   std::function<void(const CString&)> report)
    : m_name(lpszName), m_size(size), m_onDragEnd(std::move(onDragEnd)),
      m_report(std::move(report)) {}

void CDemoBar::OnAfterFloat() {
    CRXKMControlBar::OnAfterFloat();
    m_bFloated = true;
    CString line;
    line.Format(L"floating %d", GetDlgCtrlID());
    if (m_report) {
        m_report(line);
    }
}

void CDemoBar::OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) {
    CRXKMControlBar::OnAfterDock(pTarget, lpRect, nDockMethod);
    // Only a return from floating is news; moves within the rows are reported as rows.
    if (!m_bFloated) {
        return;
    }
    m_bFloated = false;
    CString line;
    line.Format(L"docked %d", GetDlgCtrlID());
    if (m_report) {
        m_report(line);
    }
}

// m_size is meant for a horizontal bar; a vertical one swaps the sides, so 200 × 26 becomes 26 ×
// 200.
CSize CDemoBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) {
    return bHorz ? m_size : CSize(m_size.cy, m_size.cx);
}

CSize CDemoBar::GetMinSize() const {
    return IsHorizontal() ? CSize(40, m_size.cy) : CSize(m_size.cy, 40);
}

void CDemoBar::DoPaint(CDC* pDC) {
    CRXKMControlBar::DoPaint(pDC);
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    CRect border = client;
    look->OnDrawBarBorder(pDC, this, border);
    CRect gripper = client;
    if (IsHorizontal()) {
        gripper.right = gripper.left + 8;
    } else {
        gripper.bottom = gripper.top + 8;
    }
    look->OnDrawBarGripper(pDC, gripper, IsHorizontal(), this);
    CRect text = client;
    CalcInsideRect(text, IsHorizontal());
    CFont* old = pDC->SelectObject(&RXKMGetGlobalData().fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RXKMGetGlobalData().clrText);
    pDC->DrawText(m_name, -1, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

LRESULT CDemoBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the base class handles the button release, which may end the drag. The callback
    // runs afterwards, so the owner describes the layout that the release left.
    const BOOL wasDragging = IsDragging();
    const LRESULT result = CRXKMControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONUP && wasDragging && m_onDragEnd) {
        m_onDragEnd();
    }
    return result;
}
