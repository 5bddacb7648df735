#pragma once
// A toolkit button with a drop arrow that opens a popup menu (below it, or to its right) and
// reports the chosen command to its parent as its own click.

#include "toolkit/customize/RXKMButton.h"

class CRXKMMenuButton : public CRXKMButton {
    DECLARE_DYNCREATE(CRXKMMenuButton)

public:
    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Opens the menu; the chosen command is kept in m_nMenuResult and the parent hears a click.
    virtual void OnShowMenu();

    BOOL m_bRightArrow = FALSE;
    HMENU m_hMenu = nullptr;
    int m_nMenuResult = 0;
    BOOL m_bStayPressed = FALSE;
    // The toolkit's own menus are not there yet: menus are tracked by the system either way.
    BOOL m_bOSMenu = TRUE;

    BOOL IsMenuShowing() const { return m_bMenuIsActive; }

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bMenuIsActive = FALSE;
};
