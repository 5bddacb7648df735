#pragma once
// A docking pane around a window that is no docking pane, so any window can be a tab of a
// tabbed bar. The bodies come with tab windows.

#include "toolkit/docking/RXKMDockingControlBar.h"

class CRXKMDockingCBWrapper : public CRXKMDockingControlBar {
public:
    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;

protected:
    CRect m_rectInitial{30, 30, 180, 180};
    DWORD m_dwEnabledAlignmentInitial = 0xF000;
    CWnd* m_pWnd = nullptr;
};
