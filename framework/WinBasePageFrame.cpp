/*
 * Creates a frame's two scroller bars and destroys their windows along with the frame.
 */
#include "framework/WinBasePageFrame.h"

#include "platform/afx/FrameWnd.h"

CVNWinBasePageFrame::~CVNWinBasePageFrame() {
    // Tested bar by bar, since creation can stop after the first.
    if (m_horzBar.m_hWnd)
        m_horzBar.DestroyWindow();
    if (m_vertBar.m_hWnd)
        m_vertBar.DestroyWindow();
}

bool CVNWinBasePageFrame::CreateScrollerBars(CFrameWnd* frame) {
    if (!m_vertBar.Create(frame, kVertBarStyle, kVertBarId))
        return false;
    return m_horzBar.Create(frame, kHorzBarStyle, kHorzBarId);
}
