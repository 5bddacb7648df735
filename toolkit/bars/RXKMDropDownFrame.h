#pragma once
// The popup frame a drop-down button opens: a borderless window with a raised frame that holds
// a drop-down toolbar over the source toolbar's buttons, kept on the screen and closed by a
// choice, a click outside it or the application's deactivation. It deletes itself.

#include "platform/afx/MiniFrameWnd.h"
#include "toolkit/bars/RXKMDropDownToolBar.h"

class CRXKMDropDownToolbarButton;

class CRXKMDropDownFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CRXKMDropDownFrame)

public:
    CRXKMDropDownFrame() = default;

    // x and y in screen coordinates; −1 and −1: 5 pixels inside the parent's client area.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, CRXKMDropDownToolBar* pWndOriginToolbar);

    CRXKMDropDownToolBar& GetToolBar() { return m_wndToolBar; }
    CRXKMDropDownToolbarButton* GetParentButton() const { return m_pParentBtn; }

    // Set by the button before Create.
    CRXKMDropDownToolbarButton* m_pParentBtn = nullptr;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CRXKMDropDownToolBar m_wndToolBar;
    CRXKMDropDownToolBar* m_pWndOriginToolbar = nullptr;
    int m_x = 0;
    int m_y = 0;
    CWnd* m_pParentWnd = nullptr;
};
