#pragma once
// The tab window of the shortcut bar: full-width page buttons stacked vertically. The buttons
// of the pages up to the active one sit at the top, those after it at the bottom, and the
// active page fills the space between them. Buttons activate on release and light up under
// the mouse; they cannot be reordered by dragging.

#include "toolkit/docking/RXKMBaseTabWnd.h"

class CDC;

class CRXKMOutlookWnd : public CRXKMBaseTabWnd {
    DECLARE_DYNCREATE(CRXKMOutlookWnd)

public:
    CRXKMOutlookWnd();

    BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsPtInTabArea(CPoint point) const override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    void RecalcLayout() override;
    void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable; }
    void CalcRenameEditRect(CRect& rectEdit) override;
    BOOL SetActiveTab(int iTab) override;
    CWnd* FindTargetWnd(const CPoint& pt) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // −1 names the pressed button here, not the active page.
    int GetTabIndex(int iTab) const override { return iTab == -1 ? m_iPressed : iTab; }

    // In client coordinates: where the active page stands.
    CRect GetWndArea() const { return m_rectWndArea; }
    // The page buttons are hidden: one visible page with hide-single on.
    BOOL AreButtonsHidden() const;

protected:
    void DrawPageButton(CDC* pDC, int iTab);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

protected:
    CRect m_rectWndArea;
    int m_nBorderSize = 0;
};
