#pragma once
// A thin window along one edge of a frame's client area that holds bars in rows: a top or
// bottom dock bar stacks horizontal rows, a left or right one vertical columns. It grows and
// shrinks with its rows; the frame's dock manager then gives it that thickness.

#include "toolkit/bars/RXKMBaseControlBar.h"

#include <vector>

class CRXKMControlBar;
class CRXKMDockBarRow;

// The framework's ids of the four dock bars.
constexpr UINT RXKM_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT RXKM_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT RXKM_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT RXKM_IDW_DOCKBAR_BOTTOM = 0xE81E;

class CRXKMDockBar : public CRXKMBaseControlBar {
    DECLARE_DYNCREATE(CRXKMDockBar)

public:
    CRXKMDockBar() = default;
    ~CRXKMDockBar() override;

    BOOL IsSizeable() const override { return FALSE; }
    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    virtual BOOL IsAnyBarDragged() const;
    virtual CRXKMDockBarRow* CreateRow(CRXKMDockBar* pParent, int nOffset, int nRowHeight);
    virtual void DockControlBar(CRXKMControlBar* pBar, int nDockMethod, LPCRECT lpRect);
    virtual BOOL InsertBarBefore(CRXKMControlBar* pBar, CRXKMControlBar* pDockedBar);
    virtual void RemoveControlBar(CRXKMControlBar* pBar);
    // The drag offset of a bar moved by the mouse; TRUE when the bar left the dock bar.
    virtual BOOL MoveControlBar(CRXKMControlBar* pBar, int dx, int dy);
    virtual void OnRowInserted(size_t nPosition, int nThickness);
    virtual void OnRowRemoved(size_t nPosition, int nThickness);
    virtual int ResizeRowBy(CRXKMDockBarRow* pRow, int nDelta);
    virtual void OnResize(const CRect& rectNewClient);
    virtual void StoreRowRects();
    virtual BOOL ShowBarInRow(CRXKMControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual CRXKMControlBar* FindBarAtPoint(CPoint pt) const;
    virtual void RecalcFrameLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual HDWP SetWindowPosFromRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags,
                                      HDWP hdwp);
    virtual BOOL Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd,
                        DWORD dwControlBarStyle);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwControlBarStyle);

    CRXKMDockBarRow* FindRowOfBar(const CRXKMControlBar* pBar) const;
    int FindRowIndex(const CRXKMDockBarRow* pRow) const;
    CRXKMDockBarRow* FindRowBySerial(unsigned long long nSerial) const;
    CRXKMControlBar* FindBarById(UINT nID) const;
    CRXKMDockBarRow* RowFromPoint(CPoint ptScreen, BOOL& bBefore) const;
    CRXKMDockBarRow* AddRowAt(size_t nPosition, int nThickness);
    void RemoveRow(CRXKMDockBarRow* pRow);
    int ResizeRow(CRXKMDockBarRow* pRow, int nNewThickness, BOOL bRecalcFrame);
    void ShowRow(CRXKMDockBarRow* pRow, BOOL bShow, BOOL bRecalcFrame);
    BOOL SwapRows(CRXKMDockBarRow* pFirst, CRXKMDockBarRow* pSecond);
    void ResizeDockBar(int nDelta, BOOL bRecalcFrame);
    // The length the rows lay their bars along.
    int GetRowLength() const;
    const std::vector<CRXKMDockBarRow*>& GetRows() const { return m_rows; }
    const std::vector<CRXKMControlBar*>& GetDockedBars() const { return m_bars; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

protected:
    int BarThickness(CRXKMControlBar* pBar) const;
    size_t PositionOf(const CRXKMDockBarRow* pRow) const;
    CRXKMDockBarRow* NextVisibleRow(const CRXKMDockBarRow* pRow, BOOL bForward) const;

    std::vector<CRXKMControlBar*> m_bars;
    std::vector<CRXKMDockBarRow*> m_rows;
    UINT m_nDockBarID = 0;
    // The length along the rows seen by the last resize.
    int m_nLastLength = -1;
};
