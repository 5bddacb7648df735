#pragma once
// The shortcut bar: a tabbed bar whose pages are stacked under full-width page buttons. The
// bodies come with the shortcut bar.

#include "toolkit/docking/RXKMBaseTabbedBar.h"

#include <vector>

class CCreateContext;
class CRXKMOutlookBarPane;

class CRXKMOutlookBar : public CRXKMBaseTabbedBar {
public:
    CRXKMOutlookBar() : CRXKMBaseTabbedBar(FALSE) {}
    ~CRXKMOutlookBar() override;

    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                        DWORD dwStyle, DWORD dwControlBarStyle = 0x8,
                        CCreateContext* pContext = nullptr);

    BOOL IsMovable() const override;
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = (UINT)-1) override;
    void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    int HitTestDockZone(CPoint point, int nSensitivity) override;
    BOOL CanBeDestroyedWhenEmpty() const override;

protected:
    std::vector<CRXKMOutlookBarPane*> m_lstCustomPages;
};
