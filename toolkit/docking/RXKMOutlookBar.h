#pragma once
// The shortcut bar: a tabbed docking bar whose pages are stacked under full-width page
// buttons (its tab window is a CRXKMOutlookWnd). Pages it makes from the saved state, its
// custom pages, are listed in the registry value "RXKMOutlookCustomPages" and owned by it.

#include "toolkit/docking/RXKMBaseTabbedBar.h"

#include <vector>

class CCreateContext;
class CRXKMOutlookBarPane;

class CRXKMOutlookBar : public CRXKMBaseTabbedBar {
    DECLARE_SERIAL(CRXKMOutlookBar)

public:
    CRXKMOutlookBar() : CRXKMBaseTabbedBar(FALSE) {}
    ~CRXKMOutlookBar() override;

    static constexpr UINT kTabWndId = 101;
    // The dock-style bit that lets the bar dock to every side and dock itself at creation.
    static constexpr DWORD kDockAnywhere = 0x4;

    // A hook for derived bars; nothing calls it here.
    virtual void OnBeforeAddPage(int /*nPage*/) {}
    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                        DWORD dwStyle, DWORD dwControlBarStyle = 0x8,
                        CCreateContext* pContext = nullptr);

    // Bars added in front of the floatable ones never go before a shortcut bar.
    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    // "%sRXKMOutlookBar-%d", or "%ssRXKMOutlookBar-%d%x" with an index: the pane's state,
    // each tab's bar, each custom page's buttons and the list of custom pages. FALSE when the
    // list could not be written.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    int HitTestDockZone(CPoint point, int nSensitivity) override;
    BOOL CanBeDestroyedWhenEmpty() const override { return CanFloat(); }

    const std::vector<CRXKMOutlookBarPane*>& GetCustomPages() const { return m_lstCustomPages; }

protected:
    CString OutlookStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const;
    // A page made from the saved list: a child of the bar, owned by the bar's owner, with its
    // buttons loaded, added as a detachable tab. Null when its window could not be made.
    CRXKMOutlookBarPane* AddCustomPage(LPCWSTR lpszProfileName, UINT uiID, const CString& title);

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<CRXKMOutlookBarPane*> m_lstCustomPages;
};
