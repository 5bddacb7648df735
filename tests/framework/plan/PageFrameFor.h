#pragma once
// A top-level page frame around one view of the given class, made when the frame's client
// is; the scroller bars' scrolling goes to that view.

#include "framework/WinBasePageFrame.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"

template <class View> class PageFrameFor : public CFrameWnd, public CVNWinBasePageFrame {
public:
    View* view = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        if (!CreateScrollerBars(this))
            return FALSE;
        view = new View;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && view)
            return view->SendMessage(message, wParam, lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};
