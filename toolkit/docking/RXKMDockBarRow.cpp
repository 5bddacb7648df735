/*
 * Lays out the bars of one dock bar row along its length and keeps the row's thickness and
 * visibility in step with them. Where a bar stands is read from its window each time, in dock bar
 * client coordinates, while the bar's layout rectangle remembers the place and full length it
 * should get back when there is room. Inserting, moving and showing bars lead to ArrangeBars,
 * whose FitBars removes overlaps and keeps the bars inside the row. The row asks the parent dock
 * bar to resize, show or remove it, since such a change concerns the other rows too. The order of
 * m_bars is the order along the row, so code that moves a bar past another must change that order
 * as well.
 */
#include "toolkit/docking/RXKMDockBarRow.h"

#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <algorithm>

namespace {
// Incremented before use, so the first row gets 1 and 0 never denotes an early row.
unsigned long long g_nextRowSerial = 0;
} // namespace

// The parent must not be null, as the alignment is read from it here; the row keeps that copy and
// takes its direction from it.
CRXKMDockBarRow::CRXKMDockBarRow(CRXKMDockBar* pParent, int nOffset, int nHeight)
    : m_nRowHeight(nHeight), m_nRowOffset(nOffset),
      m_dwRowAlignment(pParent->GetCurrentAlignment()), m_pParentDockBar(pParent),
      m_nSerial(++g_nextRowSerial) {}

BOOL CRXKMDockBarRow::IsHorizontal() const {
    return (m_dwRowAlignment & CBRS_ORIENT_HORZ) != 0;
}

// With m_bShowAll set, hidden bars take up room in the row like visible ones.
BOOL CRXKMDockBarRow::Counts(const CRXKMControlBar* pBar) const {
    return m_bShowAll || pBar->IsBarVisible();
}

// Returns a separate list in row order, so a caller's index into it is not an index into m_bars
// once a bar is left out.
std::vector<CRXKMControlBar*> CRXKMDockBarRow::CountingBars() const {
    std::vector<CRXKMControlBar*> bars;
    for (CRXKMControlBar* bar : m_bars) {
        if (Counts(bar)) {
            bars.push_back(bar);
        }
    }
    return bars;
}

// Reads the live window, so the result already reflects a move or stretch made a step earlier.
CRect CRXKMDockBarRow::BarRect(const CRXKMControlBar* pBar) const {
    CRect rect;
    pBar->GetWindowRect(rect);
    m_pParentDockBar->ScreenToClient(rect);
    return rect;
}

int CRXKMDockBarRow::Start(const CRect& rect) const {
    return IsHorizontal() ? rect.left : rect.top;
}

int CRXKMDockBarRow::Length(const CRect& rect) const {
    return IsHorizontal() ? rect.Width() : rect.Height();
}

int CRXKMDockBarRow::RowLength() const {
    return m_pParentDockBar->GetRowLength();
}

// Only shifts the window, its size stays: in a horizontal row a bar at left 50 with nStart 80
// moves by 30.
void CRXKMDockBarRow::PlaceBar(CRXKMControlBar* pBar, int nStart) {
    CRect rect = BarRect(pBar);
    const int across = Across();
    if (IsHorizontal()) {
        rect.OffsetRect(nStart - rect.left, across - rect.top);
    } else {
        rect.OffsetRect(across - rect.left, nStart - rect.top);
    }
    pBar->SetWindowPosInParent(rect, TRUE);
}

// Cuts the row's band out of the dock bar's window rectangle: with the top at 100, an offset of 26
// and a height of 24, a horizontal row spans 126 to 150.
void CRXKMDockBarRow::GetScreenRect(CRect& rect) const {
    m_pParentDockBar->GetWindowRect(rect);
    if (IsHorizontal()) {
        rect.top += m_nRowOffset;
        rect.bottom = rect.top + m_nRowHeight;
    } else {
        rect.left += m_nRowOffset;
        rect.right = rect.left + m_nRowHeight;
    }
}

void CRXKMDockBarRow::GetRectInDockBar(CRect& rect) const {
    GetScreenRect(rect);
    m_pParentDockBar->ScreenToClient(rect);
}

void CRXKMDockBarRow::GetRemainingRect(CRect& rect) const {
    GetScreenRect(rect);
    for (CRXKMControlBar* bar : CountingBars()) {
        CRect window;
        bar->GetWindowRect(window);
        if (IsHorizontal()) {
            rect.left += window.Width();
            rect.right -= window.Width();
        } else {
            rect.top += window.Height();
            rect.bottom -= window.Height();
        }
    }
}

int CRXKMDockBarRow::CountVisible() const {
    return static_cast<int>(CountingBars().size());
}

// Lengths add up and the thickest bar decides the other side: bars of 100x22 and 60x26 give 160 by
// 26 plus the extra space. A hidden row takes no thickness but reports 32767 as its length.
CSize CRXKMDockBarRow::CalcFixedSize(BOOL bStretch, BOOL bHorz) const {
    if (!m_bVisible) {
        return bHorz ? CSize(32767, 0) : CSize(0, 32767);
    }
    int along = 0;
    int across = 0;
    for (CRXKMControlBar* bar : CountingBars()) {
        const CSize size = bar->CalcFixedLayout(bStretch, bHorz);
        along += bHorz ? size.cx : size.cy;
        across = std::max(across, static_cast<int>(bHorz ? size.cy : size.cx));
    }
    // A row whose bars have no thickness must not get one from the extra space alone.
    if (across > 0) {
        across += m_nExtraSpace;
    }
    return bHorz ? CSize(along, across) : CSize(across, along);
}

// lpRect is in screen coordinates; without one, the bar goes to the start of the row or behind the
// last bar. The window is placed before InsertBarByPosition, which reads the bar's position from
// it.
void CRXKMDockBarRow::AddControlBar(CRXKMControlBar* pBar, int /*nDockMethod*/, LPCRECT lpRect,
                                    BOOL bAfterLast) {
    int start = 0;
    if (lpRect == nullptr || ::IsRectEmpty(lpRect)) {
        if (bAfterLast) {
            // A last bar ending at 200 puts the new one at 214; with no bar in the row the start
            // stays 0.
            const int end = GetLastBarEnd();
            start = end > 0 ? end + 14 : 0;
        }
    } else {
        CRect row;
        GetScreenRect(row);
        start = IsHorizontal() ? lpRect->left - row.left : lpRect->top - row.top;
    }
    const CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    const int x = IsHorizontal() ? start : Across();
    const int y = IsHorizontal() ? Across() : start;
    pBar->SetWindowPos(nullptr, x, y, size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InsertBarByPosition(pBar);
    // Stored only after the insertion, so that the layout rectangle holds the place the bar got
    // once the row was arranged.
    pBar->UpdateLayoutRect();
}

// Docks a bar at its present size. Method 1 takes the place from the mouse, other methods keep the
// place along the row where the window already stands.
void CRXKMDockBarRow::AddControlBarByPosition(CRXKMControlBar* pBar, int nDockMethod) {
    CRect window = BarRect(pBar);
    int start = Start(window);
    if (nDockMethod == 1) {
        CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
        m_pParentDockBar->ScreenToClient(&cursor);
        // Subtracting the hot point keeps the grabbed spot of the bar under the cursor.
        const CPoint hot = pBar->GetHotPoint();
        start = IsHorizontal() ? cursor.x - hot.x : cursor.y - hot.y;
    }
    const int x = IsHorizontal() ? start : Across();
    const int y = IsHorizontal() ? Across() : start;
    pBar->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InsertBarByPosition(pBar);
    pBar->UpdateLayoutRect();
}

// The bar's window must already stand at its target place, because its rectangle decides the
// position in m_bars. When no bar satisfies IsRectBefore, it goes to the end.
void CRXKMDockBarRow::InsertBarByPosition(CRXKMControlBar* pBar) {
    const CRect rect = BarRect(pBar);
    auto at = std::find_if(m_bars.begin(), m_bars.end(), [&](CRXKMControlBar* other) {
        return other->IsRectBefore(rect.left, rect.top, FALSE);
    });
    m_bars.insert(at, pBar);
    UpdateVisibleState(TRUE);
    const int thickness = (IsHorizontal() ? rect.Height() : rect.Width()) + m_nExtraSpace;
    pBar->SetDockBarRow(this);
    // Only growth is handled here, and before ArrangeBars, which does nothing while the row's
    // rectangle is empty.
    if (thickness > m_nRowHeight) {
        m_pParentDockBar->ResizeRow(this, thickness, TRUE);
    }
    // As the anchor, the new bar keeps its place as far as the row allows and its neighbours give
    // way.
    ArrangeBars(pBar);
}

// Returns FALSE and changes nothing when the bar is not in this row. Otherwise the remaining bars
// go back to their layout rectangles, close the gap if there is one, and share out the freed
// length.
BOOL CRXKMDockBarRow::RemoveControlBar(CRXKMControlBar* pBar) {
    auto it = std::find(m_bars.begin(), m_bars.end(), pBar);
    if (it == m_bars.end()) {
        return FALSE;
    }
    // The place a user drags the bar away from, before it takes its full length back. A bar
    // only passing through the row in its drag had no place of its own here.
    const BOOL leavesGap =
        Counts(pBar) && pBar->IsDragging() && pBar->GetRecentDockInfo().IsRecentRow(this);
    // Measured before StretchBar, which can change the length and with it the gap the others have
    // to close.
    const int gap = Length(BarRect(pBar));
    const size_t position = static_cast<size_t>(it - m_bars.begin());
    pBar->StretchBar(0xFFFF);
    m_bars.erase(it);
    pBar->SetDockBarRow(nullptr);
    if (m_bars.empty()) {
        // The row must not be touched after this call, hence the immediate return.
        m_pParentDockBar->RemoveRow(this);
        return TRUE;
    }
    StoreOrRestoreBarRects(TRUE, pBar);
    if (leavesGap) {
        // After the erase, the same index names the bar that followed the removed one.
        CloseGap(position, gap);
    }
    StretchBarsToFitRow();
    UpdateVisibleState(TRUE);
    // Hidden bars count as well, so the row stays thick enough for a bar that is shown again
    // later.
    const int thickest = GetMaxBarThickness(FALSE);
    if (thickest < m_nRowHeight) {
        m_pParentDockBar->ResizeRow(this, thickest, TRUE);
    }
    return TRUE;
}

// Shifts the bars from nFirst on back by nLength, but never into the bar before. With a limit of
// 50 and a length of 100, bars at 150 to 250 and 300 to 360 go to 50 and 200, so the space of 50
// between them survives.
void CRXKMDockBarRow::CloseGap(size_t nFirst, int nLength) {
    int limit = 0;
    for (size_t i = 0; i < nFirst && i < m_bars.size(); ++i) {
        if (Counts(m_bars[i])) {
            const CRect rect = BarRect(m_bars[i]);
            limit = std::max(limit, Start(rect) + Length(rect));
        }
    }
    for (size_t i = nFirst; i < m_bars.size(); ++i) {
        CRXKMControlBar* bar = m_bars[i];
        if (!Counts(bar)) {
            continue;
        }
        const CRect rect = BarRect(bar);
        const int start = std::max(limit, Start(rect) - nLength);
        if (start != Start(rect)) {
            PlaceBar(bar, start);
            // Without this, the next restore would bring the bar back to its place before the gap
            // was closed.
            bar->UpdateLayoutRect();
        }
        limit = start + Length(rect);
    }
}

int CRXKMDockBarRow::ResizeBy(int nDelta) {
    // The bars stay where they are, and where the user put them; a bar stretched over the
    // whole row (the menu bar, whose menus wrap into more rows) is as thick as the row.
    m_nRowHeight += nDelta;
    // The front bar is taken as the exclusive one, although HasExclusiveBar looks at the whole
    // row.
    if (HasExclusiveBar()) {
        CRXKMControlBar* bar = m_bars.front();
        CRect rect = BarRect(bar);
        if (IsHorizontal()) {
            rect.bottom = rect.top + m_nRowHeight - m_nExtraSpace;
        } else {
            rect.right = rect.left + m_nRowHeight - m_nExtraSpace;
        }
        bar->SetWindowPosInParent(rect, TRUE);
    }
    return nDelta;
}

// nOffset is a distance, not a new position. Hidden bars move too, so they are in the right place
// when they appear again.
void CRXKMDockBarRow::Move(int nOffset) {
    if (nOffset == 0) {
        return;
    }
    m_nRowOffset += nOffset;
    for (CRXKMControlBar* bar : m_bars) {
        CRect rect = BarRect(bar);
        if (IsHorizontal()) {
            rect.OffsetRect(0, nOffset);
        } else {
            rect.OffsetRect(nOffset, 0);
        }
        bar->SetWindowPosInParent(rect, TRUE);
        // Along the row the bar keeps the place the user gave it, which a narrow frame may
        // have pushed it from.
        bar->OffsetLayoutRect(IsHorizontal() ? 0 : nOffset, IsHorizontal() ? nOffset : 0);
    }
}

// Sums lengths and ignores gaps: bars of 200 and 250 in a row of 500 leave 50 wherever they stand.
// With bFromLayout the bars count at their layout length. The result is negative when the bars are
// longer than the row.
int CRXKMDockBarRow::GetFreeLength(BOOL bFromLayout) const {
    int used = 0;
    for (CRXKMControlBar* bar : CountingBars()) {
        used += bFromLayout ? Length(bar->GetLayoutRect()) : Length(BarRect(bar));
    }
    return RowLength() - used;
}

BOOL CRXKMDockBarRow::HasExclusiveBar() const {
    return std::any_of(m_bars.begin(), m_bars.end(),
                       [](CRXKMControlBar* bar) { return bar->GetExclusiveRow(); });
}

int CRXKMDockBarRow::GetMaxBarThickness(BOOL bVisibleOnly) const {
    int thickest = 0;
    for (CRXKMControlBar* bar : m_bars) {
        if (bVisibleOnly && !Counts(bar)) {
            continue;
        }
        const CRect rect = BarRect(bar);
        thickest =
            std::max(thickest, static_cast<int>(IsHorizontal() ? rect.Height() : rect.Width()));
    }
    // An empty row yields 0, while a row with bars but none counted yields just the extra space.
    return m_bars.empty() ? 0 : thickest + m_nExtraSpace;
}

// Takes the last bar in row order, even a hidden one.
int CRXKMDockBarRow::GetLastBarEnd() const {
    if (m_bars.empty()) {
        return 0;
    }
    const CRect rect = BarRect(m_bars.back());
    return IsHorizontal() ? rect.right : rect.bottom;
}

// Offers the free length to the bars from first to last; each takes what it can, and the next is
// offered the rest. With nothing free, only the arranging takes place.
void CRXKMDockBarRow::StretchBarsToFitRow() {
    int free = GetFreeLength(FALSE);
    for (CRXKMControlBar* bar : CountingBars()) {
        if (free < 1) {
            break;
        }
        free -= bar->StretchBar(free);
    }
    ArrangeBars(nullptr);
}

// Restoring puts each bar back on its own, without regard to overlaps, so the row has to be
// arranged afterwards.
void CRXKMDockBarRow::StoreOrRestoreBarRects(BOOL bRestore, CRXKMControlBar* pSkip) {
    for (CRXKMControlBar* bar : CountingBars()) {
        if (bar == pSkip) {
            continue;
        }
        if (!bRestore) {
            // Where the bar stands, at its full length: a shrunk bar keeps what it may regain.
            bar->UpdateLayoutRect();
            continue;
        }
        const CRect layout = bar->GetLayoutRect();
        if (layout != BarRect(bar)) {
            bar->SetWindowPosInParent(layout, TRUE);
        }
    }
}

// Works on copies of starts and lengths and moves the windows at the end. In a row of 300, take A
// at 0 and B at 50, both 100 long, and C at 120, 80 long, with B as anchor. A goes to -50 and C to
// 150; the last pass then pushes them to 0, 100 and 200.
void CRXKMDockBarRow::FitBars(size_t anchor) {
    std::vector<CRXKMControlBar*> bars = CountingBars();
    if (bars.empty()) {
        return;
    }
    const int rowLength = RowLength();
    std::vector<int> starts;
    std::vector<int> lengths;
    for (CRXKMControlBar* bar : bars) {
        const CRect rect = BarRect(bar);
        starts.push_back(Start(rect));
        lengths.push_back(Length(rect));
    }
    const size_t n = bars.size();
    anchor = std::min(anchor, n - 1);
    // Overlaps go away from the anchor, backwards and then forwards.
    for (size_t i = anchor; i-- > 0;) {
        starts[i] = std::min(starts[i], starts[i + 1] - lengths[i]);
    }
    for (size_t i = anchor + 1; i < n; ++i) {
        starts[i] = std::max(starts[i], starts[i - 1] + lengths[i - 1]);
    }
    // Too long: the last bars give up length first, each down to its minimum.
    int total = 0;
    for (int length : lengths) {
        total += length;
    }
    // The request is negative: 350 in a row of 300 asks the last bar for -50, and if it yields
    // -30, the bar before it is asked for -20.
    for (size_t i = n; i-- > 0 && total > rowLength;) {
        const int applied = bars[i]->StretchBar(rowLength - total);
        lengths[i] += applied;
        total += applied;
    }
    // Inside the row: pulled back from the end, then pushed on from the start.
    int limit = rowLength;
    // The pass from the start must come second: if the bars are still too long at their minimum,
    // it keeps the first at 0 and lets the excess run over the end.
    for (size_t i = n; i-- > 0;) {
        starts[i] = std::min(starts[i], limit - lengths[i]);
        limit = starts[i];
    }
    limit = 0;
    for (size_t i = 0; i < n; ++i) {
        starts[i] = std::max(starts[i], limit);
        limit = starts[i] + lengths[i];
    }
    for (size_t i = 0; i < n; ++i) {
        const CRect rect = BarRect(bars[i]);
        // Bars already in place are left alone, which spares needless window moves; the offset
        // across the row is checked too.
        if (Start(rect) != starts[i] || (IsHorizontal() ? rect.top : rect.left) != m_nRowOffset) {
            PlaceBar(bars[i], starts[i]);
        }
    }
}

// A null anchor, or one that does not count, makes the first counted bar the anchor.
void CRXKMDockBarRow::ArrangeBars(CRXKMControlBar* pAnchor) {
    CRect row;
    GetRectInDockBar(row);
    if (m_bars.empty() || row.IsRectEmpty()) {
        return;
    }
    const std::vector<CRXKMControlBar*> bars = CountingBars();
    const auto at = std::find(bars.begin(), bars.end(), pAnchor);
    FitBars(at == bars.end() ? 0 : static_cast<size_t>(at - bars.begin()));
}

// Room is what remains up to the row's end once the bars on that side are pushed together, so gaps
// between them count. In a row of 500, a bar at 100 to 200 with 150 of other bars behind it has
// 150 forward. Backward room is negative: a start of 100 with 40 before it gives -60.
BOOL CRXKMDockBarRow::CanMoveBar(CRXKMControlBar* pBar, BOOL bForward, int& nRoom) const {
    const CRect rect = BarRect(pBar);
    int others = 0;
    for (CRXKMControlBar* bar : CountingBars()) {
        if (bar == pBar) {
            continue;
        }
        const CRect other = BarRect(bar);
        const BOOL before = Start(other) < Start(rect);
        // Compares the two BOOL values directly, so bForward has to be exactly TRUE or FALSE.
        if (before != bForward) {
            others += Length(other);
        }
    }
    nRoom =
        bForward ? RowLength() - (Start(rect) + Length(rect)) - others : -(Start(rect) - others);
    return bForward ? nRoom > 0 : nRoom < 0;
}

// Uses only the part of the movement along the row and limits it to the room from CanMoveBar. Only
// a mouse move can change the order of bars; otherwise ArrangeBars pushes the neighbours along.
void CRXKMDockBarRow::MoveBar(CRXKMControlBar* pBar, int dx, int dy, BOOL bByMouse) {
    int offset = IsHorizontal() ? dx : dy;
    if (offset == 0) {
        return;
    }
    const BOOL forward = offset > 0;
    int room = 0;
    if (!CanMoveBar(pBar, forward, room)) {
        return;
    }
    offset = forward ? std::min(offset, room) : std::max(offset, room);
    CRect moved = BarRect(pBar);
    const int start = Start(moved) + offset;
    const int end = start + Length(moved);
    // A neighbour the bar covers by more than half of its length changes places with it.
    for (size_t i = 0; bByMouse && i < m_bars.size(); ++i) {
        CRXKMControlBar* other = m_bars[i];
        if (other == pBar || !Counts(other)) {
            continue;
        }
        const CRect rect = BarRect(other);
        // A bar 100 long dragged from 0 to 80 covers 80 of a neighbour at 100 to 200; twice that
        // exceeds 100, so they swap, and arranging leaves the neighbour at 0 and the bar at 100.
        const int overlap =
            std::min(end, Start(rect) + Length(rect)) - std::max(start, Start(rect));
        if (overlap * 2 <= Length(rect)) {
            continue;
        }
        // Looked up anew each time, since an earlier swap in this loop changes the bar's index.
        const auto self = std::find(m_bars.begin(), m_bars.end(), pBar);
        const size_t selfIndex = static_cast<size_t>(self - m_bars.begin());
        if ((forward && i > selfIndex) || (!forward && i < selfIndex)) {
            std::swap(m_bars[i], m_bars[selfIndex]);
            PlaceBar(other, forward ? start - Length(rect) : end);
        }
    }
    PlaceBar(pBar, start);
    ArrangeBars(pBar);
}

// An exclusive bar simply takes the whole new length. When the row gets shorter, the final
// ArrangeBars alone shrinks the bars and pulls them back.
void CRXKMDockBarRow::OnDockBarResized(int nOldLength, int nNewLength) {
    if (CountVisible() == 0) {
        return;
    }
    if (HasExclusiveBar()) {
        CRXKMControlBar* first = m_bars.front();
        CRect rect = BarRect(first);
        if (IsHorizontal()) {
            rect.right = rect.left + nNewLength;
        } else {
            rect.bottom = rect.top + nNewLength;
        }
        first->SetWindowPosInParent(rect, TRUE);
        first->RedrawWindow();
        return;
    }
    if (nNewLength > nOldLength) {
        // Room came back: shrunk bars grow towards their layout length, then pushed bars
        // return towards their layout place, each into the gap its neighbour leaves: bars
        // going forward from the last, bars going back from the first.
        StretchBarsToFitRow();
        const std::vector<CRXKMControlBar*> bars = CountingBars();
        const int amount = nNewLength - nOldLength;
        for (size_t i = bars.size(); i-- > 0;) {
            const CRect rect = BarRect(bars[i]);
            const int limit = i + 1 < bars.size() ? Start(BarRect(bars[i + 1])) : RowLength();
            // The smallest of three distances wins: to the layout place, the growth of the row,
            // and the gap ahead. A bar 100 long at 300 with layout start 350, in a row grown from
            // 400 to 500, moves by 50.
            const int step = std::min({Start(bars[i]->GetLayoutRect()) - Start(rect), amount,
                                       limit - (Start(rect) + Length(rect))});
            if (step > 0) {
                PlaceBar(bars[i], Start(rect) + step);
            }
        }
        for (size_t i = 0; i < bars.size(); ++i) {
            const CRect rect = BarRect(bars[i]);
            const int limit =
                i > 0 ? Start(BarRect(bars[i - 1])) + Length(BarRect(bars[i - 1])) : 0;
            const int step = std::min(
                {Start(rect) - Start(bars[i]->GetLayoutRect()), amount, Start(rect) - limit});
            if (step > 0) {
                PlaceBar(bars[i], Start(rect) - step);
            }
        }
    }
    ArrangeBars(nullptr);
}

// The row is visible as soon as one bar is, and a row without bars is hidden. The style bit is
// tested because it holds even while a parent window is hidden. While the frame is not yet
// visible, a restored bar counts by its restored visibility.
void CRXKMDockBarRow::UpdateVisibleState(BOOL bDelay) {
    BOOL visible = FALSE;
    for (CRXKMControlBar* bar : m_bars) {
        if ((bar->GetStyle() & WS_VISIBLE) != 0 || m_bShowAll ||
            (bar->IsStateRestored() && bar->GetRestoredVisibility() &&
             !m_pParentDockBar->GetParent()->IsWindowVisible())) {
            visible = TRUE;
            break;
        }
    }
    if (visible != m_bVisible) {
        ShowRow(visible, bDelay);
    }
}

// The flag is set before the dock bar is called, so CalcFixedSize already answers for the new
// state. A delayed change means no frame recalculation now.
void CRXKMDockBarRow::ShowRow(BOOL bShow, BOOL bDelay) {
    m_bVisible = bShow;
    m_pParentDockBar->ShowRow(this, bShow, !bDelay);
}

// Returns FALSE for a bar of another row. Showing makes the bar the anchor; hiding hands its
// length to the remaining bars.
BOOL CRXKMDockBarRow::ShowBar(CRXKMControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) {
        return FALSE;
    }
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateVisibleState(bDelay);
    if (bShow) {
        pBar->AdjustLayout();
        ArrangeBars(pBar);
    } else {
        StretchBarsToFitRow();
    }
    return TRUE;
}

// Lines the bars up from nStart with nGap between groups, without FitBars, so nothing keeps them
// inside the row.
void CRXKMDockBarRow::ArrangeAutoHideBars(int nStart, int nGap) {
    CRect row;
    GetScreenRect(row);
    const BOOL horz = IsHorizontal();
    BOOL first = TRUE;
    int position = 0;
    for (CRXKMControlBar* bar : CountingBars()) {
        CRect window;
        bar->GetWindowRect(window);
        if (first) {
            position = (horz ? row.left : row.top) + nStart;
            first = FALSE;
        }
        // Within a group the gap is taken back plus one pixel: with a gap of 4, a bar 50 long at 0
        // puts the next position at 54, and 54 - 5 = 49 makes the two overlap by one.
        if (!bar->IsFirstInGroup()) {
            position -= nGap + 1;
        }
        if (horz) {
            window.OffsetRect(position - window.left, 0);
        } else {
            window.OffsetRect(0, position - window.top);
        }
        m_pParentDockBar->ScreenToClient(window);
        bar->SetWindowPos(nullptr, window.left, window.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const CSize size = bar->CalcFixedLayout(FALSE, horz);
        position += (horz ? size.cx : size.cy) + nGap;
    }
}

// Walks back to the bar that opens the group, then forward to the one that closes it. Bars are
// appended without clearing the list. FALSE means the bar is not here or the group lacks an end;
// when the closing bar is lacking, the list already holds the bars passed.
BOOL CRXKMDockBarRow::CollectBarGroup(CRXKMControlBar* pBar,
                                      std::vector<CRXKMControlBar*>& group) const {
    const auto at = std::find(m_bars.begin(), m_bars.end(), pBar);
    if (at == m_bars.end()) {
        return FALSE;
    }
    auto start = at;
    while (!(*start)->IsFirstInGroup()) {
        if (start == m_bars.begin()) {
            return FALSE;
        }
        --start;
    }
    for (auto it = start; it != m_bars.end(); ++it) {
        group.push_back(*it);
        if ((*it)->IsLastInGroup()) {
            return TRUE;
        }
    }
    return FALSE;
}
