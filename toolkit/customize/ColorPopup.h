#pragma once
// The popup menu of a colour menu button: a toolkit popup menu holding one colour bar in popup
// form instead of menu items. Torn off, it leaves a floating colour bar of the button's command.

#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/customize/RXKMColorBar.h"

class CColorPopup : public CRXKMPopupMenu {
public:
    CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors,
                const std::vector<COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID);
    ~CColorPopup() override;

    CRXKMPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CRXKMToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;
    CRXKMColorBar& GetColorBar() { return m_wndColorBar; }

    // The popup opens in customisation mode too.
    BOOL m_bEnabledInCustomizeMode = FALSE;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CRXKMColorBar m_wndColorBar;
};
