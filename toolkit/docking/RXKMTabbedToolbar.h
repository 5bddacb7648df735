#pragma once
// A toolbar whose client area is a tab window of toolbars, tabs at the top. It docks only at
// the top or the bottom of its frame and sizes itself to its largest toolbar; floating, its
// frame cannot be resized.

#include "toolkit/bars/RXKMToolBar.h"

class CWnd;
class CRXKMTabWnd;

class CRXKMTabbedToolbar : public CRXKMToolBar {
public:
    CRXKMTabbedToolbar();
    ~CRXKMTabbedToolbar() override;

    static constexpr UINT kTabWndId = 101;

    // Bit 0 of dwGripper gives it a gripper; left and right alignments and borders go.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwGripper);
    // The toolbar becomes a tab without its gripper.
    virtual BOOL AddTab(CRXKMToolBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual CRXKMTabWnd* GetTabWnd() const { return m_pTabWnd; }

    void EnableDocking(DWORD dwAlignment) override;
    void AdjustLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    CRXKMTabWnd* m_pTabWnd = nullptr;
};
