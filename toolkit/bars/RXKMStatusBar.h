#pragma once
// The status bar: a row of panes (id, style, width, text) along the bottom of a frame, with a
// size grip at the right end while the frame can be sized from there. The first separator
// pane shows the frame's message text.

#include "platform/afx/CmdUI.h"
#include "platform/controls/ControlTypes.h"
#include "toolkit/bars/RXKMControlBar.h"

constexpr UINT SBPS_NOBORDERS = 0x00000100;
constexpr UINT SBPS_POPOUT = 0x00000200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

struct RXKM_STATUSPANE {
    CRect rect;
    UINT nID;
    UINT nStyle;
    int cxText;
    COLORREF clrText;
    int cxIcon;
    int cyIcon;
    wchar_t* lpszText;
    wchar_t* lpszToolTip;
    HIMAGELIST hImage;
    int nFrameCount;
    int nCurrFrame;
    int nProgressCurr;
    int nProgressTotal;
    BOOL bProgressText;
    COLORREF clrProgressBar;
    COLORREF clrProgressBarDest;
    COLORREF clrProgressText;
};

class CRXKMStatusBar : public CRXKMControlBar {
    DECLARE_DYNAMIC(CRXKMStatusBar)

public:
    CRXKMStatusBar();
    ~CRXKMStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void SetPaneWidth(int nIndex, int cx);
    BOOL SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int CommandToIndex(UINT nIDFind) const;
    int GetCount() const { return m_nCount; }
    void InvalidatePane(int nIndex);
    BOOL IsGripVisible() const { return !m_bHideSizeBox && m_cxSizeBox > 0; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
    virtual void DrawPane(CDC* pDC, RXKM_STATUSPANE* pSBP);
    // The text of a pane (itemID: its index, itemData: its text, rcItem: inside its border),
    // a hook for a bar that draws its texts its own way.
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);

protected:
    RXKM_STATUSPANE* GetPane(int nIndex) const;
    void FreePaneTexts();
    void RecalcLayout();
    // The grip shows only where dragging it sizes the frame.
    void UpdateGrip();
    CFont* GetCurrentFont() const;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    DECLARE_MESSAGE_MAP()

protected:
    HFONT m_hFont = nullptr;
    int m_cxSizeBox = 0;
    BOOL m_bHideSizeBox = FALSE;
    BOOL m_bTemporaryFont = FALSE;
    CRect m_rectSizeBox;
    int m_cyText = -1;
};

// The command-state object of one pane.
class CRXKStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCWSTR lpszText) override;
};
