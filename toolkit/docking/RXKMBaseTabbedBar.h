#pragma once
// A docking pane whose client area is a tab window holding other bars as tabs: adding,
// removing, showing and floating tabs. The caption follows the active tab.

#include "toolkit/docking/RXKMDockingControlBar.h"

#include <vector>

class CArchive;
class CRXKMBaseTabWnd;

class CRXKMBaseTabbedBar : public CRXKMDockingControlBar {
    DECLARE_DYNAMIC(CRXKMBaseTabbedBar)

public:
    explicit CRXKMBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CRXKMBaseTabbedBar() override;

    virtual CRXKMBaseTabWnd* GetTabWnd() const { return m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL CanBeDestroyedWhenEmpty() const { return TRUE; }
    // A tabbed bar given here hands over all its tabs and is destroyed (the answer is then 0).
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE);
    virtual BOOL DetachTabBar(CWnd* pBar, BOOL bHide);
    // The pane of the only tab left takes the bar's place (its node or floating frame, its side)
    // and stands where the bar stood; the bar hides. FALSE, changing nothing, when there is
    // not exactly one tab holding a pane or the bar has no place to give.
    BOOL GiveWayToLastTab();
    // When the last tab leaves, the bar leaves its place and its window goes (0).
    virtual BOOL RemoveTabBar(CWnd* pBar);
    virtual BOOL ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindTabBarById(UINT uiID) const;
    virtual CWnd* GetTabBar(int nTabNum) const;
    virtual void SaveTabIds(CArchive& ar) const;
    virtual void SetCaptionFollowsTab(BOOL bFollows) { m_bCaptionFollowsTab = bFollows; }
    virtual BOOL GetCaptionFollowsTab() const { return m_bCaptionFollowsTab; }
    virtual void OnActivateTab(int /*iTab*/) {}
    virtual void RecalcLayout();

    static void ReadTabIds(CArchive& ar, std::vector<int>& ids);

    BOOL CanFloat() const override;
    void StoreRecentDockInfo() override;
    // The tabs hide one by one as a group of strips: the first and last marked, the active tab
    // the active strip. Tabs that cannot leave stay, and the bar hides with them.
    CRXKMAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CRXKMAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                          BOOL bUseTimer = TRUE) override;
    void Serialize(CArchive& ar) override;

    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bAutoDestroy;
    CRXKMBaseTabWnd* m_pTabWnd = nullptr;
    BOOL m_bCaptionFollowsTab = TRUE;
};
