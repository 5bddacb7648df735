/*
 * Keeps the auto-hide strips of one frame edge in a single row and brings a whole group of panes
 * out of auto-hide. DockControlBar makes the row for the first strip and reuses it for later ones,
 * and OnResize then spaces the strips along it. UnsetAutoHideForGroup works from window handles,
 * because a strip destroys itself when its last pane leaves.
 */
#include "toolkit/docking/RXKMAutoHideDockBar.h"

#include "platform/afx/PaintDc.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRXKMAutoHideDockBar, CRXKMDockBar)

BEGIN_MESSAGE_MAP(CRXKMAutoHideDockBar, CRXKMDockBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CRXKMAutoHideDockBar::CanAcceptBar(const CRXKMBaseControlBar* pBar) const {
    return dynamic_cast<const CRXKMAutoHideToolBar*>(pBar) != nullptr;
}

void CRXKMAutoHideDockBar::DockControlBar(CRXKMControlBar* pBar, int /*nDockMethod*/,
                                          LPCRECT lpRect) {
    // For a strip this call also resizes its window to its button, so it comes before the early
    // return: docking a strip that is already here still refreshes its size.
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    const int thickness = IsHorizontal() ? size.cy : size.cx;
    if (std::find(m_bars.begin(), m_bars.end(), pBar) != m_bars.end()) {
        return;
    }
    CRXKMDockBarRow* row = m_rows.empty() ? nullptr : m_rows.front();
    if (row == nullptr) {
        row = AddRowAt(0, thickness + m_nExtraSpace);
        if (row == nullptr) {
            return;
        }
        row->m_nExtraSpace = m_nExtraSpace;
        // On the right and at the bottom the outer edge is the far one.
        row->m_bGapFirst = (GetCurrentAlignment() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) == 0;
    }
    // The row places the strip by rectangle whatever dock method the caller passed.
    row->AddControlBar(pBar, RXKM_DOCK_METHOD_RECT, lpRect, TRUE);
    ShowWindow(SW_SHOW);
    m_bars.push_back(pBar);
    RecalcFrameLayout();
    CRect client;
    GetClientRect(client);
    OnResize(client);
}

void CRXKMAutoHideDockBar::OnResize(const CRect& /*rectNewClient*/) {
    if (!m_rows.empty()) {
        const RXKMGlobalData& global = RXKMGetGlobalData();
        // The offset keeps the corner clear and the margin is added to it, so an offset of 20 and
        // a margin of 4 start the first strip at 24.
        m_rows.front()->ArrangeAutoHideBars(m_nOffsetLeft + global.autoHideMargin,
                                            global.autoHideSpacing);
    }
}

void CRXKMAutoHideDockBar::UnsetAutoHideForGroup(CRXKMAutoHideToolBar* pStrip) {
    std::vector<CRXKMControlBar*> group;
    if (CRXKMDockBarRow* row = FindRowOfBar(pStrip)) {
        row->CollectBarGroup(pStrip, group);
    }
    // A strip outside the row has no group; its own panes go back without a first pane to join.
    if (group.empty()) {
        pStrip->UnsetAutoHideForAll(nullptr);
        return;
    }
    // Each strip goes with its last pane: only strips whose windows still live are asked.
    std::vector<HWND> strips;
    // The handles are taken before a pane is restored, since afterwards the pointers in group may
    // refer to deleted strips.
    for (CRXKMControlBar* strip : group) {
        strips.push_back(strip->GetSafeHwnd());
    }
    CRXKMDockingControlBar* first = nullptr;
    for (size_t i = 0; i < strips.size(); ++i) {
        auto* strip = dynamic_cast<CRXKMAutoHideToolBar*>(CWnd::FromHandlePermanent(strips[i]));
        if (strip == nullptr || !::IsWindow(strips[i])) {
            continue;
        }
        // The first pane is fetched before its strip lets go of it, because the strip may no
        // longer exist after the call. Later strips hand their panes that one to join.
        if (i == 0) {
            first = strip->GetFirstPane();
            strip->UnsetAutoHideForAll(nullptr);
        } else {
            strip->UnsetAutoHideForAll(first);
        }
    }
}

void CRXKMAutoHideDockBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(&dc, this, client, client, FALSE);
}
