#pragma once
// One row of a dock bar: bars laid out along the dock bar (x for a top or bottom dock bar,
// y for a left or right one), one thickness across. A bar counts while it is visible or while
// the row shows every bar. The row pushes neighbours out of a moving bar's way, shrinks bars
// from the last one when they no longer fit and lets them grow back to their layout length.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"

#include <cstddef>
#include <vector>

class CRXKMControlBar;
class CRXKMDockBar;

class CRXKMDockBarRow : public CObject {
public:
    CRXKMDockBarRow(CRXKMDockBar* pParent, int nOffset, int nHeight);
    ~CRXKMDockBarRow() override = default;

    virtual BOOL Create() { return TRUE; }
    virtual void GetRemainingRect(CRect& rect) const;
    virtual int CountVisible() const;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) const;
    virtual void AddControlBar(CRXKMControlBar* pBar, int nDockMethod, LPCRECT lpRect,
                               BOOL bAfterLast = FALSE);
    virtual void AddControlBarByPosition(CRXKMControlBar* pBar, int nDockMethod);
    virtual BOOL RemoveControlBar(CRXKMControlBar* pBar);
    virtual int ResizeBy(int nDelta);
    virtual void Move(int nOffset);
    virtual void ArrangeBars(CRXKMControlBar* pAnchor);
    virtual void OnDockBarResized(int nOldLength, int nNewLength);
    virtual BOOL IsEmpty() const { return m_bars.empty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ShowBar(CRXKMControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetFreeLength(BOOL bFromLayout) const;
    virtual BOOL HasExclusiveBar() const;
    virtual void InsertBarByPosition(CRXKMControlBar* pBar);
    // Auto-hide strips from start along the row: groups apart by the gap, the strips of a group
    // overlapping by one pixel.
    virtual void ArrangeAutoHideBars(int nStart, int nGap);
    // The group of strips the strip belongs to, in row order; TRUE when a whole group was found.
    virtual BOOL CollectBarGroup(CRXKMControlBar* pBar, std::vector<CRXKMControlBar*>& group) const;

    void GetScreenRect(CRect& rect) const;
    void GetRectInDockBar(CRect& rect) const;
    void StretchBarsToFitRow();
    void StoreOrRestoreBarRects(BOOL bRestore, CRXKMControlBar* pSkip);
    int GetMaxBarThickness(BOOL bVisibleOnly) const;
    int GetLastBarEnd() const;
    void MoveBar(CRXKMControlBar* pBar, int dx, int dy, BOOL bByMouse);
    BOOL CanMoveBar(CRXKMControlBar* pBar, BOOL bForward, int& nRoom) const;

    int GetRowOffset() const { return m_nRowOffset; }
    int GetRowHeight() const { return m_nRowHeight; }
    void SetRowHeight(int nHeight) { m_nRowHeight = nHeight; }
    const std::vector<CRXKMControlBar*>& GetBars() const { return m_bars; }
    BOOL IsHorizontal() const;
    CRXKMDockBar* GetDockBar() const { return m_pParentDockBar; }
    // Never reused: a row that replaces a deleted one never passes for it.
    unsigned long long GetSerial() const { return m_nSerial; }
    void SetShowAll(BOOL bShowAll) { m_bShowAll = bShowAll; }
    int m_nExtraSpace = 0;
    // The extra space lies before the bars across the row (bars against the far edge).
    BOOL m_bGapFirst = FALSE;

private:
    BOOL Counts(const CRXKMControlBar* pBar) const;
    std::vector<CRXKMControlBar*> CountingBars() const;
    // Along the row, in the dock bar's client coordinates.
    CRect BarRect(const CRXKMControlBar* pBar) const;
    int Start(const CRect& rect) const;
    // Where the bars lie across the row, in the dock bar's client coordinates.
    int Across() const { return m_nRowOffset + (m_bGapFirst ? m_nExtraSpace : 0); }
    int Length(const CRect& rect) const;
    int RowLength() const;
    void PlaceBar(CRXKMControlBar* pBar, int nStart);
    // The bars from position nFirst on move back by nLength towards the row start, never over
    // the bars before them: the place a bar dragged out of the row leaves is not left empty.
    void CloseGap(size_t nFirst, int nLength);
    // Lays the bars back to back wherever they overlap, keeps them inside the row and shrinks
    // them from the last one when the row is too short.
    void FitBars(size_t anchor);

    BOOL m_bShowAll = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nRowHeight;
    int m_nRowOffset;
    std::vector<CRXKMControlBar*> m_bars;
    DWORD m_dwRowAlignment;
    CRXKMDockBar* m_pParentDockBar;
    unsigned long long m_nSerial;
};
