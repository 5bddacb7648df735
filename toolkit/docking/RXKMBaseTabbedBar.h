#pragma once
// A docking pane whose client area is a tab window holding other bars as tabs: adding,
// removing, showing, detaching and floating tabs. The bodies come with tab windows.

#include "toolkit/docking/RXKMDockingControlBar.h"

class CArchive;
class CRXKMBaseTabWnd;

class CRXKMBaseTabbedBar : public CRXKMDockingControlBar {
public:
    explicit CRXKMBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CRXKMBaseTabbedBar() override;

    virtual CRXKMBaseTabWnd* GetTabWnd() const { return m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL CanBeDestroyedWhenEmpty() const { return TRUE; }
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE);
    virtual BOOL DetachTabBar(CWnd* pBar, BOOL bHide);
    virtual BOOL RemoveTabBar(CWnd* pBar);
    virtual BOOL ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindTabBarById(UINT uiID);
    virtual CWnd* GetTabBar(int nTabNum, BOOL bGetWrappedBar = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual void ApplyRestoredTabInfo();
    virtual void SerializeTabWnd(CArchive& ar);
    virtual void SaveTabIds(CArchive& ar);
    virtual void SetCaptionFollowsTab(BOOL bFollows) { m_bCaptionFollowsTab = bFollows; }
    virtual BOOL GetCaptionFollowsTab() const { return m_bCaptionFollowsTab; }
    virtual void OnActivateTab(int /*iTab*/) {}

    void Serialize(CArchive& ar) override;
    HICON GetBarIcon(BOOL bBigIcon) override;
    BOOL CanFloat() const override;
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod, bool bShow = true) override;
    virtual void RecalcLayout();
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    void StoreRecentDockInfo() override;
    CRXKMAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CRXKMAutoHideToolBar* pStrip = nullptr,
                                          BOOL bUseTimer = TRUE) override;

protected:
    BOOL m_bAutoDestroy;
    CRXKMBaseTabWnd* m_pTabWnd = nullptr;
    BOOL m_bCaptionFollowsTab = TRUE;
};
