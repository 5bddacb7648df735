#pragma once
// The floating frame of docking panes: a whole container tree of panes and sliders, so panes
// float beside one another or as tabs and dock back as a group. The bodies come with floating
// pane groups, and with them its overrides of the single frame's operations.

#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

class CRXKMDockingControlBar;

class CRXKMMultiMiniFrameWnd : public CRXKMMiniFrameWnd {
public:
    CRXKMMultiMiniFrameWnd();
    ~CRXKMMultiMiniFrameWnd() override;

    int GetControlBarCount() const override;

    virtual BOOL AddMiniFrameContents(CRXKMMiniFrameWnd* pWnd, DWORD dwAlignment);
    virtual BOOL DockBarAtCursor(CRXKMDockingControlBar* pBar);
    virtual void DockRecentBar(CRXKMDockingControlBar* pBar);
    virtual BOOL RedockBar(CRXKMBaseControlBar* pBar);
    virtual BOOL RegisterFloatingBar(CRXKMBaseControlBar* pBar);

    CRXKMBarContainerManager& GetContainerManager() { return m_barContainerManager; }

protected:
    CRXKMBarContainerManager m_barContainerManager;
};
