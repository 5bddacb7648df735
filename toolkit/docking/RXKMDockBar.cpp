/*
 * Keeps docked control bars in rows along one edge of a parent window. m_rows holds the rows in
 * order from the top or left and is owned here, while m_bars is a flat list of the docked bars.
 * Bars enter through DockControlBar or InsertBarBefore, MoveControlBar carries them between rows
 * during a drag, and RemoveControlBar takes them out. A change in a row's thickness has two halves
 * that must agree: the rows behind it are shifted with Move, and the window is resized by
 * ResizeDockBar, which can then ask the frame for a new layout.
 */
#include "toolkit/docking/RXKMDockBar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CRXKMDockBar, CRXKMBaseControlBar)

BEGIN_MESSAGE_MAP(CRXKMDockBar, CRXKMBaseControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRXKMDockBar::~CRXKMDockBar() {
    // The rows belong to the dock bar and are deleted with it; the bars in m_bars are only pointed
    // to and are left alone.
    for (CRXKMDockBarRow* row : m_rows) {
        delete row;
    }
}

// The test is on the run-time type, so a null pointer, or a base control bar that is not a
// CRXKMControlBar, gives FALSE.
BOOL CRXKMDockBar::CanAcceptBar(const CRXKMBaseControlBar* pBar) const {
    return dynamic_cast<const CRXKMControlBar*>(pBar) != nullptr;
}

BOOL CRXKMDockBar::Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwControlBarStyle) {
    return CreateEx(0, dwAlignment, rect, pParentWnd, dwControlBarStyle);
}

BOOL CRXKMDockBar::CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& /*rect*/,
                            CWnd* pParentWnd, DWORD dwControlBarStyle) {
    // Only the alignment bits count. They are added to the enabled alignments but replace the
    // current one in m_dwStyle.
    dwAlignment &= CBRS_ALIGN_ANY;
    m_dwEnabledAlignment |= dwAlignment;
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | dwAlignment;
    // The bar starts with no thickness, flat against its edge of the parent's client area; the
    // rectangle argument is not used. In a client area of 800 by 600 a left bar starts 0 wide and
    // 600 high, and grows as rows are added.
    CRect edge;
    pParentWnd->GetClientRect(edge);
    switch (dwAlignment) {
    case CBRS_ALIGN_LEFT:
        edge.right = edge.left;
        m_nDockBarID = RXKM_IDW_DOCKBAR_LEFT;
        break;
    case CBRS_ALIGN_RIGHT:
        edge.left = edge.right;
        m_nDockBarID = RXKM_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        edge.top = edge.bottom;
        m_nDockBarID = RXKM_IDW_DOCKBAR_BOTTOM;
        break;
    // Top is also the result when the masked alignment is zero or a mix of edges.
    default:
        edge.bottom = edge.top;
        m_nDockBarID = RXKM_IDW_DOCKBAR_TOP;
        break;
    }
    // The cast is valid only after IsFrameWnd has confirmed the type; with another kind of parent
    // there is no dock site.
    m_pDockSite = pParentWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pParentWnd) : nullptr;
    const CString className = RXKMRegisterBarClass(L"RXKDockBar");
    return CreateBar(dwStyleEx, className, nullptr,
                     WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | dwAlignment, edge, pParentWnd,
                     m_nDockBarID, dwControlBarStyle);
}

// Thickness is measured across the rows: the height in a horizontal dock bar, the width in a
// vertical one.
int CRXKMDockBar::BarThickness(CRXKMControlBar* pBar) const {
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    return IsHorizontal() ? size.cy : size.cx;
}

// A row that is not in the list gives m_rows.size(), which RemoveRow and FindRowIndex test for.
// Loops that start at the next position then do nothing.
size_t CRXKMDockBar::PositionOf(const CRXKMDockBarRow* pRow) const {
    return static_cast<size_t>(std::find(m_rows.begin(), m_rows.end(), pRow) - m_rows.begin());
}

CRXKMDockBarRow* CRXKMDockBar::NextVisibleRow(const CRXKMDockBarRow* pRow, BOOL bForward) const {
    const size_t at = PositionOf(pRow);
    if (bForward) {
        for (size_t i = at + 1; i < m_rows.size(); ++i) {
            if (m_rows[i]->IsVisible()) {
                return m_rows[i];
            }
        }
    } else {
        // The index is tested before it is decremented, so the unsigned counter ends at 0 without
        // wrapping: from position 2 it visits 1, then 0.
        for (size_t i = at; i-- > 0;) {
            if (m_rows[i]->IsVisible()) {
                return m_rows[i];
            }
        }
    }
    return nullptr;
}

CSize CRXKMDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // The walk uses a copy of the list, so a change to m_rows during the loop cannot invalidate
    // its iterators.
    for (CRXKMDockBarRow* row : std::vector<CRXKMDockBarRow*>(m_rows)) {
        if (!row->IsVisible()) {
            continue;
        }
        const CSize needed = row->CalcFixedSize(bStretch, bHorz);
        const int thickness = bHorz ? needed.cy : needed.cx;
        // A row that reports no thickness keeps its present one. FALSE stops ResizeRow from asking
        // the frame for another layout in the middle of this calculation.
        if (thickness > 0 && thickness != row->GetRowHeight()) {
            ResizeRow(row, thickness, FALSE);
        }
    }
    // The answer is the window's size after the resizes above, not a sum over the rows.
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

BOOL CRXKMDockBar::IsAnyBarDragged() const {
    return std::any_of(m_bars.begin(), m_bars.end(),
                       [](CRXKMControlBar* bar) { return bar->IsDragging(); });
}

// A row whose Create fails is deleted here, so the caller gets either a usable row or null.
CRXKMDockBarRow* CRXKMDockBar::CreateRow(CRXKMDockBar* pParent, int nOffset, int nRowHeight) {
    auto* row = new CRXKMDockBarRow(pParent, nOffset, nRowHeight);
    if (!row->Create()) {
        delete row;
        return nullptr;
    }
    return row;
}

CRXKMDockBarRow* CRXKMDockBar::AddRowAt(size_t nPosition, int nThickness) {
    // A position past the end means append.
    nPosition = std::min(nPosition, m_rows.size());
    // Hidden rows take up no space, so they are left out of the offset. With rows of 26, 30
    // (hidden) and 26, a row added at the end starts at 52.
    int offset = 0;
    for (size_t i = 0; i < nPosition; ++i) {
        if (m_rows[i]->IsVisible()) {
            offset += m_rows[i]->GetRowHeight();
        }
    }
    // The window grows before the row is created, so the row has room to go into; if creation
    // fails, the same amount is taken back.
    ResizeDockBar(nThickness, TRUE);
    CRXKMDockBarRow* row = CreateRow(this, offset, nThickness);
    if (row == nullptr) {
        ResizeDockBar(-nThickness, TRUE);
        return nullptr;
    }
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(nPosition), row);
    // The new row must already be in the list, because the shift starts at the position after it.
    OnRowInserted(nPosition, nThickness);
    return row;
}

void CRXKMDockBar::OnRowInserted(size_t nPosition, int nThickness) {
    for (size_t i = nPosition + 1; i < m_rows.size(); ++i) {
        m_rows[i]->Move(nThickness);
    }
}

// The row has already been erased, so nPosition now holds its follower and the shift starts there,
// one place earlier than in OnRowInserted.
void CRXKMDockBar::OnRowRemoved(size_t nPosition, int nThickness) {
    for (size_t i = nPosition; i < m_rows.size(); ++i) {
        m_rows[i]->Move(-nThickness);
    }
}

void CRXKMDockBar::RemoveRow(CRXKMDockBarRow* pRow) {
    const size_t at = PositionOf(pRow);
    if (at == m_rows.size()) {
        return;
    }
    // Both values are read now because the row is deleted before the window shrinks.
    const BOOL visible = pRow->IsVisible();
    const int thickness = pRow->GetRowHeight();
    // The row leaves the list before it is deleted, so the layout that ResizeDockBar sets off
    // cannot reach a dead pointer. A hidden row took no space, so removing it neither shifts rows
    // nor resizes the window.
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at));
    if (visible) {
        OnRowRemoved(at, thickness);
    }
    delete pRow;
    if (visible) {
        ResizeDockBar(-thickness, TRUE);
    }
}

int CRXKMDockBar::ResizeRowBy(CRXKMDockBarRow* pRow, int nDelta) {
    // The row decides how much of the change it takes; the rows behind it move by that amount and
    // not by nDelta.
    const int applied = pRow->ResizeBy(nDelta);
    for (size_t i = PositionOf(pRow) + 1; i < m_rows.size(); ++i) {
        m_rows[i]->Move(applied);
    }
    return applied;
}

int CRXKMDockBar::ResizeRow(CRXKMDockBarRow* pRow, int nNewThickness, BOOL bRecalcFrame) {
    const int delta = nNewThickness - pRow->GetRowHeight();
    if (delta == 0) {
        return 0;
    }
    // A row with bars is not set below the thickness they need: with 26 needed, a request for 20
    // is refused and returns 0, while 28 is accepted. An empty row has no such limit.
    if (!pRow->IsEmpty()) {
        const CSize needed = pRow->CalcFixedSize(TRUE, IsHorizontal());
        if (nNewThickness < (IsHorizontal() ? needed.cy : needed.cx)) {
            return 0;
        }
    }
    ResizeRowBy(pRow, delta);
    // A hidden row has no share in the window's thickness, so only a visible one changes it.
    if (pRow->IsVisible()) {
        ResizeDockBar(delta, bRecalcFrame);
    }
    return delta;
}

// Makes or closes the gap for a row and leaves the row's own visibility to others. Hiding a row 26
// thick moves the later rows back by 26 and shrinks the window by 26.
void CRXKMDockBar::ShowRow(CRXKMDockBarRow* pRow, BOOL bShow, BOOL bRecalcFrame) {
    const int delta = bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight();
    for (size_t i = PositionOf(pRow) + 1; i < m_rows.size(); ++i) {
        m_rows[i]->Move(delta);
    }
    ResizeDockBar(delta, bRecalcFrame);
}

BOOL CRXKMDockBar::SwapRows(CRXKMDockBarRow* pFirst, CRXKMDockBarRow* pSecond) {
    // Only neighbours can trade places, hidden rows between them not counting. The order is noted
    // before the swap because the moves below depend on it.
    const BOOL secondFollows = NextVisibleRow(pFirst, TRUE) == pSecond;
    if (!secondFollows && NextVisibleRow(pFirst, FALSE) != pSecond) {
        return FALSE;
    }
    std::iter_swap(m_rows.begin() + static_cast<std::ptrdiff_t>(PositionOf(pFirst)),
                   m_rows.begin() + static_cast<std::ptrdiff_t>(PositionOf(pSecond)));
    const int first = pFirst->GetRowHeight();
    const int second = pSecond->GetRowHeight();
    // Each row moves by the other's thickness. If the first is 20 thick at offset 0 and the second
    // 30 thick at 20, the second moves by -20 to 0 and the first by 30 to 30.
    pSecond->Move(secondFollows ? -first : first);
    pFirst->Move(secondFollows ? second : -second);
    pFirst->StoreOrRestoreBarRects(FALSE, nullptr);
    pSecond->StoreOrRestoreBarRects(FALSE, nullptr);
    return TRUE;
}

void CRXKMDockBar::ResizeDockBar(int nDelta, BOOL bRecalcFrame) {
    CRect window;
    GetWindowRect(window);
    // GetWindowRect gives screen coordinates, but MoveWindow on a child expects the parent's
    // client coordinates.
    GetParent()->ScreenToClient(window);
    // The side on the frame's edge stays put and the opposite side moves. A right-hand bar with
    // its left side at 700 that grows by 26 gets its left side at 674; a negative delta shrinks
    // it.
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        window.right += nDelta;
        break;
    case CBRS_ALIGN_RIGHT:
        window.left -= nDelta;
        break;
    case CBRS_ALIGN_BOTTOM:
        window.top -= nDelta;
        break;
    default:
        window.bottom += nDelta;
        break;
    }
    MoveWindow(window, TRUE);
    if (bRecalcFrame) {
        RecalcFrameLayout();
    }
}

// Searches the rows' own lists, so it finds a bar that a row holds even if m_bars does not list it
// yet.
CRXKMDockBarRow* CRXKMDockBar::FindRowOfBar(const CRXKMControlBar* pBar) const {
    for (CRXKMDockBarRow* row : m_rows) {
        const auto& bars = row->GetBars();
        if (std::find(bars.begin(), bars.end(), pBar) != bars.end()) {
            return row;
        }
    }
    return nullptr;
}

int CRXKMDockBar::FindRowIndex(const CRXKMDockBarRow* pRow) const {
    const size_t at = PositionOf(pRow);
    // A row that is not in this dock bar gives 0, the same answer as the first row.
    return at == m_rows.size() ? 0 : static_cast<int>(at);
}

CRXKMDockBarRow* CRXKMDockBar::FindRowBySerial(unsigned long long nSerial) const {
    for (CRXKMDockBarRow* row : m_rows) {
        if (row->GetSerial() == nSerial) {
            return row;
        }
    }
    return nullptr;
}

CRXKMControlBar* CRXKMDockBar::FindBarById(UINT nID) const {
    for (CRXKMControlBar* bar : m_bars) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) {
            return bar;
        }
    }
    return nullptr;
}

// The point is in screen coordinates, and if windows overlap the bar that comes first in m_bars
// wins.
CRXKMControlBar* CRXKMDockBar::FindBarAtPoint(CPoint pt) const {
    for (CRXKMControlBar* bar : m_bars) {
        CRect window;
        bar->GetWindowRect(window);
        if (window.PtInRect(pt)) {
            return bar;
        }
    }
    return nullptr;
}

// bBefore has meaning only when null is returned: it tells whether the point lies above or left of
// the whole dock bar. A point on the border between two rows belongs to the later one, since
// PtInRect leaves out the right and bottom sides.
CRXKMDockBarRow* CRXKMDockBar::RowFromPoint(CPoint ptScreen, BOOL& bBefore) const {
    bBefore = FALSE;
    for (CRXKMDockBarRow* row : m_rows) {
        CRect rect;
        row->GetScreenRect(rect);
        if (row->IsVisible() && rect.PtInRect(ptScreen)) {
            return row;
        }
    }
    CRect window;
    GetWindowRect(window);
    bBefore = IsHorizontal() ? ptScreen.y < window.top : ptScreen.x < window.left;
    return nullptr;
}

void CRXKMDockBar::DockControlBar(CRXKMControlBar* pBar, int nDockMethod, LPCRECT lpRect) {
    // Docking a bar that is already here does nothing, which keeps m_bars free of duplicates on
    // this path.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) != m_bars.end()) {
        return;
    }
    if (nDockMethod == RXKM_DOCK_METHOD_PROGRAM) {
        nDockMethod = RXKM_DOCK_METHOD_RECENT;
    }
    const int thickness = BarThickness(pBar);
    const CRXKMRecentDockInfo& recent = pBar->GetRecentDockInfo();
    BOOL before = FALSE;
    CRXKMDockBarRow* row = nullptr;
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        row = RowFromPoint(GetMessageCursor(), before);
        if (row == nullptr) {
            // With no row under the mouse, a point before the dock bar opens a new first row; any
            // other point opens a new last one.
            row = AddRowAt(before ? 0 : m_rows.size(), thickness);
        }
    } else {
        // The row the bar remembers comes first. Failing that, a restore or a recent dock uses the
        // saved index, and the other methods look for a visible row under the rectangle's top left
        // corner.
        for (CRXKMDockBarRow* candidate : m_rows) {
            if (nDockMethod == RXKM_DOCK_METHOD_RECENT && recent.IsRecentRow(candidate)) {
                row = candidate;
            }
        }
        const int index = recent.m_nRecentRowIndex;
        const BOOL indexInRows = index >= 0 && index < static_cast<int>(m_rows.size());
        if (row == nullptr) {
            if (CRXKMDockManager::m_bRestoringDockState || nDockMethod == RXKM_DOCK_METHOD_RECENT) {
                // A saved index outside the rows means one new row at the end.
                row = indexInRows ? m_rows[static_cast<size_t>(index)] : nullptr;
            } else if (lpRect != nullptr) {
                for (CRXKMDockBarRow* candidate : m_rows) {
                    CRect rect;
                    candidate->GetRectInDockBar(rect);
                    if (candidate->IsVisible() &&
                        rect.PtInRect(CPoint(lpRect->left, lpRect->top))) {
                        row = candidate;
                        break;
                    }
                }
            }
        }
        if (row == nullptr) {
            row = AddRowAt(m_rows.size(), thickness);
        }
    }
    if (row == nullptr) {
        return;
    }
    // An exclusive bar shares its row with no other bar. If the chosen row has one, or the new bar
    // is exclusive and the row is occupied, a fresh row is opened next to it.
    if (row->HasExclusiveBar() || (pBar->GetExclusiveRow() && !row->IsEmpty())) {
        const size_t at = PositionOf(row);
        row = AddRowAt(before ? at : at + 1, thickness);
        if (row == nullptr) {
            return;
        }
    }
    // The placement handed to the row is in screen coordinates. The mouse rectangle is passed as
    // it comes, while a given or remembered rectangle is relative to the dock bar and is
    // converted. An empty result goes on as null, meaning no wanted place.
    CRect placement;
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        if (lpRect != nullptr) {
            placement = *lpRect;
        }
    } else if (nDockMethod == RXKM_DOCK_METHOD_RECT && lpRect != nullptr) {
        // A bar docked at a given place goes there.
        placement = *lpRect;
        ClientToScreen(placement);
    } else {
        placement = recent.m_rectRecentDocked;
        ClientToScreen(placement);
    }
    row->AddControlBar(pBar, nDockMethod, placement.IsRectEmpty() ? nullptr : &placement);
    // The bar is measured again because joining the row can change its size. The row is only made
    // thicker here, never thinner.
    const int newThickness = BarThickness(pBar);
    if (newThickness != thickness && newThickness > row->GetRowHeight()) {
        ResizeRow(row, newThickness, TRUE);
    }
    // The bar is listed only once a row has taken it, so the early returns above leave m_bars
    // unchanged.
    m_bars.push_back(pBar);
    RecalcFrameLayout();
    ShowWindow(SW_SHOWNA);
}

BOOL CRXKMDockBar::InsertBarBefore(CRXKMControlBar* pBar, CRXKMControlBar* pDockedBar) {
    CRXKMDockBarRow* row = FindRowOfBar(pDockedBar);
    if (row == nullptr) {
        return FALSE;
    }
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    CRect docked;
    pDockedBar->GetWindowRect(docked);
    // The wanted place ends 10 pixels before the docked bar. If that bar starts at 200 and the new
    // one is 80 wide, the rectangle runs from 110 to 190.
    const CRect rect =
        IsHorizontal()
            ? CRect(docked.left - 10 - size.cx, docked.top, docked.left - 10, docked.bottom)
            : CRect(docked.left, docked.top - 10 - size.cy, docked.right, docked.top - 10);
    pBar->SetParentDockBar(this);
    pBar->SetParent(this);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_BORDER_ANY);
    pBar->SetAlignment(GetCurrentAlignment());
    // Show-all stays on through the insertion, the layout and the storing of the rectangles, and
    // is turned off only after that.
    row->SetShowAll(TRUE);
    row->AddControlBar(pBar, RXKM_DOCK_METHOD_RECT, &rect);
    m_bars.insert(std::find(m_bars.begin(), m_bars.end(), pDockedBar), pBar);
    RecalcFrameLayout();
    StoreRowRects();
    row->SetShowAll(FALSE);
    return TRUE;
}

void CRXKMDockBar::RemoveControlBar(CRXKMControlBar* pBar) {
    // The two lists are searched separately, so a bar held by only one of them is still removed.
    const auto it = std::find(m_bars.begin(), m_bars.end(), pBar);
    if (it != m_bars.end()) {
        m_bars.erase(it);
    }
    if (CRXKMDockBarRow* row = FindRowOfBar(pBar)) {
        row->RemoveControlBar(pBar);
    }
}

// TRUE means the bar has left this dock bar during the move; a bar that has no row, or that stays
// here in whatever row, gives FALSE.
BOOL CRXKMDockBar::MoveControlBar(CRXKMControlBar* pBar, int dx, int dy) {
    CRXKMDockBarRow* row = pBar->GetDockBarRow();
    if (row == nullptr) {
        return FALSE;
    }
    // The layout rectangle follows the mouse across the row; along it the window follows.
    pBar->OffsetLayoutRect(dx, dy);
    CRect layout;
    pBar->GetLayoutRectOnScreen(layout);
    CRXKMDockBar* target = nullptr;
    if (pBar->IsDockTransitionNeeded(15, target) &&
        pBar->FloatControlBar(layout, RXKM_DOCK_METHOD_MOUSE) && pBar->GetParentDockBar() != this) {
        return TRUE;
    }
    CRect rowRect;
    row->GetScreenRect(rowRect);
    BOOL before = FALSE;
    CRXKMDockBarRow* targetRow = RowFromPoint(layout.CenterPoint(), before);
    const BOOL horz = IsHorizontal();
    // The drift across the row is positive towards the top or left. For a row from 100 to 130 and
    // a bar dragged to 125 to 155, both differences are -25, so the bar has gone 25 down.
    const int offset = horz ? std::min(rowRect.bottom - layout.bottom, rowRect.top - layout.top)
                            : std::min(rowRect.right - layout.right, rowRect.left - layout.left);
    const int magnitude = std::abs(offset);
    const int thickness = BarThickness(pBar);
    // The bar changes rows only after drifting more than two thirds of its thickness, in whole
    // numbers: at 26 the limit is 17, so 18 is enough.
    if (magnitude > thickness * 2 / 3) {
        // A bar that shares its row and has drifted less than the row's height gets a row of its
        // own. It opens before the present row when dragged up or left, otherwise before the next
        // visible row, or at the end if there is none.
        if (row->GetBars().size() > 1 && magnitude < row->GetRowHeight()) {
            const size_t at = PositionOf(row);
            size_t position = m_rows.size();
            if (offset >= 0) {
                position = at;
            } else if (CRXKMDockBarRow* next = NextVisibleRow(row, TRUE)) {
                position = PositionOf(next);
            }
            row->RemoveControlBar(pBar);
            if (CRXKMDockBarRow* newRow = AddRowAt(position, thickness)) {
                newRow->AddControlBarByPosition(pBar, RXKM_DOCK_METHOD_MOUSE);
            }
        } else if (targetRow != nullptr && targetRow != row) {
            // An exclusive bar cannot join another row, so the two rows trade places instead;
            // SwapRows leaves them alone if they are not neighbours.
            if (row->HasExclusiveBar() || targetRow->HasExclusiveBar()) {
                SwapRows(row, targetRow);
                pBar->UpdateLayoutRect();
            } else {
                row->RemoveControlBar(pBar);
                targetRow->AddControlBarByPosition(pBar, RXKM_DOCK_METHOD_MOUSE);
            }
        }
        RecalcFrameLayout();
        return FALSE;
    }
    if (magnitude < row->GetRowHeight()) {
        row->MoveBar(pBar, dx, dy, TRUE);
        // Along the row the layout rectangle keeps to the window; across it keeps the drift.
        CRect window;
        pBar->GetWindowRect(window);
        ScreenToClient(window);
        // Since the drift is kept, small moves add up over calls. With a thickness of 30 the limit
        // is 20: five moves of 4 down reach 20 and stay in the row, and the sixth makes 24 and
        // changes rows.
        const CRect kept = pBar->GetLayoutRect();
        pBar->OffsetLayoutRect(horz ? window.left - kept.left : 0,
                               horz ? 0 : window.top - kept.top);
    }
    return FALSE;
}

void CRXKMDockBar::OnResize(const CRect& rectNewClient) {
    const int length = IsHorizontal() ? rectNewClient.Width() : rectNewClient.Height();
    // The first call has no earlier length, so old equals the new one and the rows are only
    // stretched to fit.
    const int old = m_nLastLength < 0 ? length : m_nLastLength;
    // The new length is recorded before the rows run, because GetRowLength answers from it.
    m_nLastLength = length;
    for (CRXKMDockBarRow* row : std::vector<CRXKMDockBarRow*>(m_rows)) {
        if (length == old) {
            row->StretchBarsToFitRow();
        } else {
            row->OnDockBarResized(old, length);
        }
    }
}

int CRXKMDockBar::GetRowLength() const {
    // Once OnResize has run, its recorded length is used; before that the client area is measured.
    if (m_nLastLength >= 0) {
        return m_nLastLength;
    }
    CRect client;
    GetClientRect(client);
    return IsHorizontal() ? client.Width() : client.Height();
}

void CRXKMDockBar::StoreRowRects() {
    for (CRXKMDockBarRow* row : m_rows) {
        row->StoreOrRestoreBarRects(FALSE, nullptr);
    }
}

BOOL CRXKMDockBar::ShowBarInRow(CRXKMControlBar* pBar, BOOL bShow, BOOL bDelay) {
    CRXKMDockBarRow* row = FindRowOfBar(pBar);
    if (row == nullptr || !row->ShowBar(pBar, bShow, bDelay)) {
        return FALSE;
    }
    // With bDelay the frame is not laid out here, so a caller can show several bars and lay out
    // once at the end.
    if (!bDelay) {
        RecalcFrameLayout();
    }
    return TRUE;
}

void CRXKMDockBar::RecalcFrameLayout() {
    if (CFrameWnd* frame = GetDockSiteFrame()) {
        frame->RecalcLayout();
    }
}

HDWP CRXKMDockBar::SetWindowPosFromRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags,
                                        HDWP hdwp) {
    return SetBarWindowPos(pWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(),
                           nFlags | SWP_NOACTIVATE, hdwp);
}

// The paint DC's constructor and destructor call BeginPaint and EndPaint, without which Windows
// would keep sending WM_PAINT.
void CRXKMDockBar::OnPaint() {
    // Only validates: the background is drawn on erase.
    CPaintDC dc(this);
}

BOOL CRXKMDockBar::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, client, FALSE);
    // TRUE tells Windows that the background is done, so it does not erase again.
    return TRUE;
}

void CRXKMDockBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    // No menu opens while toolbars are being customized or one of the bars here is being dragged.
    if (CRXKMToolBar::IsCustomizeMode() || IsAnyBarDragged()) {
        return;
    }
    if (CFrameWnd* frame = RXKMGetTopLevelFrame(this)) {
        // The two coordinates are packed into 16 bits each, so the receiver must read them as
        // signed values to handle screens left of or above the main one.
        frame->SendMessage(RXKTOOLBAR_POPUPMENU, 0, MAKELPARAM(point.x, point.y));
    }
}

// The dock manager drops this bar while the window still exists, before default handling goes on;
// PostNcDestroy deletes the object afterwards.
void CRXKMDockBar::OnDestroy() {
    if (CRXKMDockManager* manager = GetFrameDockManager()) {
        manager->RemoveControlBar(this, FALSE, FALSE, FALSE);
    }
    Default();
}

// The object must have been made with new, and no pointer to it may be used once its window is
// destroyed.
void CRXKMDockBar::PostNcDestroy() {
    // Made by the dock manager, the dock bar goes with its window.
    delete this;
}
