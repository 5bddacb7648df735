#pragma once
// Mixed into the framework's child frames: two scroller bars, at the bottom and at the right
// edge, whose scroll-bar controls the frame's views scroll with.

#include "framework/ScrollerBar.h"

class CFrameWnd;

class CVNWinBasePageFrame {
public:
    static constexpr UINT kHorzBarId = 100;
    static constexpr UINT kVertBarId = 101;
    static constexpr DWORD kVertBarStyle = 0x50004108;
    static constexpr DWORD kHorzBarStyle = 0x50008208;

    virtual ~CVNWinBasePageFrame();

    virtual CScrollBar* GetHorzScrollBar() { return m_horzBar.GetScrollBar(); }
    virtual CScrollBar* GetVertScrollBar() { return m_vertBar.GetScrollBar(); }
    virtual int ReservedPageFrameValue() { return 0; }
    virtual void ReservedPageFrameHook(int) {}

    // The vertical bar first; false when either cannot be made.
    bool CreateScrollerBars(CFrameWnd* frame);

protected:
    CVNScrollerBar m_horzBar;
    CVNScrollerBar m_vertBar;
};
