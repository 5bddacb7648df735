#pragma once
// A control bar docked at the bottom or right edge of a page frame that holds one scroll-bar
// control; the views scroll with it, so the bar stays outside their drawing area.

#include "platform/afx/ControlBar.h"

#include <memory>

class CScrollBar;

class CVNScrollerBar : public CControlBar {
    DECLARE_DYNAMIC(CVNScrollerBar)

public:
    // Room left empty on the left of a horizontal bar.
    static constexpr int kLeftGap = 118;

    CVNScrollerBar();
    ~CVNScrollerBar() override;

    virtual bool Create(CWnd* parent, DWORD style, UINT id);
    CScrollBar* GetScrollBar() const { return m_scrollBar.get(); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::unique_ptr<CScrollBar> m_scrollBar;
    RECT m_lastClient{};

    DECLARE_MESSAGE_MAP()
};
