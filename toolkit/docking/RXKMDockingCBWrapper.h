#pragma once
// A docking pane around a window that is no docking pane, so any window can be a tab of a
// tabbed bar, float and be saved. The wrapper keeps the tab's name in the registry.

#include "toolkit/docking/RXKMDockingControlBar.h"

class CRXKMDockingCBWrapper : public CRXKMDockingControlBar {
    DECLARE_DYNAMIC(CRXKMDockingCBWrapper)

public:
    // Takes the window as its only child; a toolkit bar lends the wrapper its docking sides,
    // visibility and restored state.
    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    // "%sRXKMDockingCBWrapper-%d" (the index appended in hexadecimal), value "BarName".
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;

    CRect GetInitialRect() const { return m_rectInitial; }
    // A wrapper a tab window made frees itself with its window.
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

protected:
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

protected:
    CRect m_rectInitial{30, 30, 180, 180};
    DWORD m_dwEnabledAlignmentInitial = CBRS_ALIGN_ANY;
    CWnd* m_pWnd = nullptr;
    BOOL m_bAutoDestroy = FALSE;
};
