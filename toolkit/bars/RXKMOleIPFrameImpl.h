#pragma once
// What the toolkit's two in-place frames (CRXKMOleIPFrameWnd, CRXKMOleDocIPFrameWnd) share
// beyond CRXKMFrameImpl: the frame override while one is active, their layout with the dock
// manager, their idle update, taking over the container's frame window, and the order in which
// they go.

#include "platform/base/WinTypes.h"

class COleIPFrameWnd;
class CFrameWnd;
class CRXKMDockManager;
class CRXKMFrameImpl;

class CRXKMOleIPFrameImpl {
public:
    CRXKMOleIPFrameImpl(COleIPFrameWnd* pFrame, CRXKMFrameImpl& impl,
                        CRXKMDockManager& dockManager);
    CRXKMOleIPFrameImpl(const CRXKMOleIPFrameImpl&) = delete;
    CRXKMOleIPFrameImpl& operator=(const CRXKMOleIPFrameImpl&) = delete;

    // After the framework's WM_ACTIVATE: activation makes the frame the override (remembering
    // the one before); deactivation gives the override back.
    void OnActivate(UINT nState);
    // Before the framework's WM_DESTROY.
    void OnDestroy();
    // After the framework's in-place layout: the docking layout, and a toolkit preview in the
    // dock manager's client rectangle.
    void AfterRecalcLayout();
    // After the framework's idle update: the mini frames, and a toolkit container frame with
    // its bars' windows.
    void AfterIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // A toolkit container frame takes over the container's window, once.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame);

private:
    // The override goes back to the frame recorded at activation, when it is this frame.
    void RestoreOverride();

    COleIPFrameWnd* m_pFrame;
    CRXKMFrameImpl& m_impl;
    CRXKMDockManager& m_dockManager;
    HWND m_hwndLastTopLevelFrame = nullptr;
};
