#pragma once
// The root of every toolkit bar. It carries the bar style (the class library's control-bar
// style word, kept in the object, not in the window), the docking permissions, the behaviour
// bits given at creation (1 can float, 2 can auto-hide, 4 dockable, 8 can be closed), the
// links to the owning frame and to the dock bar and row that hold the bar, and the registry
// state every bar shares. The virtual operations keep the order the docking code relies on.

#include "platform/afx/ControlBar.h"
#include "platform/afx/Wnd.h"
#include "platform/base/String.h"

class CRXKMDockBar;
class CRXKMDockBarRow;
class CRXKMDockManager;
class CRXKMMiniFrameWnd;

constexpr DWORD RXKM_CBRS_FLOAT = 0x1;
constexpr DWORD RXKM_CBRS_AUTOHIDE = 0x2;
constexpr DWORD RXKM_CBRS_RESIZE = 0x4;
constexpr DWORD RXKM_CBRS_CLOSE = 0x8;
constexpr DWORD RXKM_CBRS_ROLLUP = 0x10; // rolls up to its caption while floating

// How a bar enters a dock bar or a mini frame.
enum RXKM_DOCK_METHOD {
    RXKM_DOCK_METHOD_MOUSE = 1,
    RXKM_DOCK_METHOD_RECENT = 2,
    RXKM_DOCK_METHOD_PROGRAM = 3, // taken as the recent position
    RXKM_DOCK_METHOD_RECT = 4,
    RXKM_DOCK_METHOD_OUTLINE = 5,
};

class CRXKMBaseControlBar : public CWnd {
    DECLARE_DYNAMIC(CRXKMBaseControlBar)

public:
    CRXKMBaseControlBar() = default;
    ~CRXKMBaseControlBar() override;

    // The toolbar stream's record: the alignment bits and whether the bar is visible.
    void Serialize(CArchive& ar) override;
    // The frames around the bar see its keys before dialog-style navigation could take their
    // accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const { return !IsDocked(); }
    virtual BOOL DocksToFrameEdge() const { return TRUE; }
    virtual BOOL IsBarVisible() const;
    virtual BOOL IsMovable() const { return CanFloat(); }
    // Docking panes and sliders change their size with the mouse; bars in rows do not.
    virtual BOOL IsSizeable() const { return TRUE; }
    virtual BOOL CanAcceptBar(const CRXKMBaseControlBar* /*pBar*/) const { return FALSE; }
    virtual BOOL CanDockTo(const CRXKMBaseControlBar* /*pDockBar*/) const { return FALSE; }
    virtual BOOL CanBeTabbed() const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual CFrameWnd* GetDockSiteFrame() const;
    virtual CRXKMDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual int GetRestoredVisibility() const { return m_bRecentVisibleState; }
    virtual BOOL IsStateRestored() const { return m_bIsRestoredFromRegistry; }
    virtual void SetStateRestored(BOOL bRestored) { m_bIsRestoredFromRegistry = bRestored; }
    virtual int GetDragMode() const;
    virtual HICON GetBarIcon(BOOL bBigIcon);
    virtual DWORD GetBarStyle() const { return m_dwStyle; }
    virtual DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & RXKM_CBRS_CLOSE) != 0; }
    virtual BOOL CanFloat() const;
    virtual BOOL IsDockable() const { return (m_dwControlBarStyle & RXKM_CBRS_RESIZE) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & RXKM_CBRS_AUTOHIDE) != 0; }
    virtual void SetAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    virtual void OnAfterChangeAlignment(DWORD /*dwStyleOld*/) {}
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    virtual void ShowCaption(BOOL /*bShow*/) {}
    virtual BOOL DockControlBar(CRXKMBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/,
                                int /*nDockMethod*/) {
        return FALSE;
    }
    virtual BOOL FloatControlBar(CRect /*rectFloat*/, int /*nDockMethod*/, bool /*bShow*/ = true) {
        return FALSE;
    }
    virtual BOOL DockToFrameEdge(DWORD /*dwAlignment*/, LPCRECT /*lpRect*/, int /*nDockMethod*/) {
        return FALSE;
    }
    virtual CSize CalcLayoutForLength(int /*nLength*/, BOOL /*bByHeight*/) { return {0, 0}; }
    virtual void AdjustLayout() {}
    virtual void UpdateLayout() {}
    virtual CRXKMMiniFrameWnd* CreateMiniFrame(CRect /*rect*/) { return nullptr; }
    // Called before the parent changes.
    virtual void RemoveFromDockBar(CWnd* /*pNewParent*/, BOOL /*bDelay*/) {}
    virtual void OnAfterReparent(CWnd* /*pOldParent*/) {}
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CRXKMMiniFrameWnd* GetParentMiniFrame() const;
    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                           UINT uiID = UINT(-1));
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                           UINT uiID = UINT(-1));
    virtual HDWP SetWindowPosInParent(CRect rect, BOOL bRepaint, HDWP hdwp = nullptr);
    virtual HDWP SetBarWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                 UINT nFlags, HDWP hdwp = nullptr);
    virtual void UndockControlBar(BOOL /*bDelay*/) {}
    virtual void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
    virtual BOOL CreateBar(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                           DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           DWORD dwControlBarStyle, CCreateContext* pContext = nullptr);
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    // The whole layout of the frame (or floating frame) the bar is in: bars, then the view.
    void RecalcParentLayout();

    // The operations below go to the dock manager of the owning toolkit frame; with none
    // they do nothing and answer no.
    BOOL AddBarToFrame(CRXKMBaseControlBar* pBar);
    void RemoveBarFromFrame(CRXKMBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                            BOOL bAutoHide);
    BOOL IsPointNearFrameDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuter) const;
    CRXKMBaseControlBar* ControlBarFromPointInFrame(CPoint point, int nSensitivity, BOOL bExact,
                                                    const CRuntimeClass* pRTCBarType) const;
    BOOL InsertBarInFrame(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pAnchor, BOOL bAfter);
    CRXKMDockManager* GetFrameDockManager() const;

    // The visual manager and the gallery set these directly.
    void SetControlBarStyle(DWORD dwStyle) { m_dwControlBarStyle = dwStyle; }
    void SetOwningFrame(CFrameWnd* pFrame) { m_pDockSite = pFrame; }
    // The dock bar and row set the links when they take the bar.
    void SetParentDockBar(CRXKMDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
    CRXKMDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CRXKMDockBarRow* pRow) { m_pDockBarRow = pRow; }

    // Where the cursor was when the message being handled was sent: a drag follows its own
    // messages, not wherever the mouse has gone since.
    static CPoint GetMessageCursor();

    // Set while a dialog parents bars: the frame operations then do nothing.
    static BOOL m_bBarsInDialog;
    // Drag mode of bars that leave theirs at 0: outline.
    static int m_nDefaultDragMode;

protected:
    // Commands, notifications and owner-drawn item messages the bar does not handle itself go
    // to its owner, whose answer is the bar's.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // "%sRXKMBaseControlBar-%d[%x]" under the section; id −1 is the window's control id.
    // Creates the window from the dialog template m_lpszTemplateName, under pParentWnd.
    BOOL CreateFromTemplate(CWnd* pParentWnd, UINT nID);

    CString StateKey(LPCWSTR lpszFormatPrefix, LPCWSTR lpszDefaultSection, LPCWSTR lpszProfileName,
                     int nIndex, UINT uiID) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    DWORD m_dwEnabledAlignment = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwControlBarStyle = 0;
    int m_bRecentVisibleState = 0;
    int m_bIsRestoredFromRegistry = 0;
    CRXKMDockBar* m_pParentDockBar = nullptr;
    CRXKMDockBarRow* m_pDockBarRow = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    int m_dragMode = 0;
    int m_bRegisterWithFrame = 1;
    // A bar whose class sets a template is made from that dialog template; the size the
    // template gave the window is kept.
    LPCWSTR m_lpszTemplateName = nullptr;
    CSize m_sizeDialog;
};
