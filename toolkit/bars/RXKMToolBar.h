#pragma once
// The toolkit's button bar: an ordered list of button objects loaded from a toolbar resource
// (type 241), laid out in rows (wrapping, the chevron for what does not fit), painted through
// the visual manager with images from the shared (or, when locked, its own) image strips,
// hot-tracked and pressed with the mouse, with tool tips that name the shortcut key and
// prompts in the status bar, the buttons' command state from the command handlers, and its
// buttons saved to and restored from the registry.
//
// The class-wide part: the user options every toolbar and popup menu follows (saved as one
// registry section), the sizes and shared image strips, the default image of each command,
// the usage counter, the lists of basic and forbidden commands, the customise mode, and the
// window messages through which bars, frames and the customise sheet talk.

#include "platform/afx/GdiObject.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/WinTypes.h"
#include "toolkit/bars/CmdUsageCount.h"
#include "toolkit/bars/RXKMBaseToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarDropSource.h"
#include "toolkit/bars/RXKMToolbarDropTarget.h"

#include <vector>

class CCustomizeButton;
class CMenu;
class COleDataObject;
class CRXKMRegistry;
class CRXKMToolbarButton;
class CRXKMToolbarMenuButton;
class CToolTipCtrl;

// Registered once at start-up under exactly these names (two of them misspelled, as every
// module of the process must spell them alike).
extern const UINT RXKTOOLBAR_POPUPMENU;
extern const UINT RXKTOOLBAR_CUSTOMIZE;
extern const UINT RXKTOOLBAR_CREATE;
extern const UINT RXKTOOLBAR_DELETE;
extern const UINT RXKTOOLBAR_CUSTOMIZEHELP;
extern const UINT RXKTOOLBAR_RESETTOOLBAR;
extern const UINT RXKTOOLBAR_RESETMENU;
extern const UINT RXKTOOLBAR_SHOWREGULARMENU;
extern const UINT RXKTOOLBAR_RESETCONTEXTMENU;
extern const UINT RXKTOOLBAR_RESETKEYBAORD;
extern const UINT RXKM_TOLBARCHANGEALIGN;

// The resource ids of a toolbar's bitmaps (0: none).
struct CRXKMToolBarParams {
    UINT m_uiColdResID = 0;
    UINT m_uiResID = 0;
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
};

// The header of the alignment notification a toolbar sends its main window.
struct RXKM_TOOLBAR_ALIGN_NOTIFY {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

class CRXKMToolBar : public CRXKMBaseToolBar {
    DECLARE_SERIAL(CRXKMToolBar)

public:
    CRXKMToolBar();
    ~CRXKMToolBar() override;

    // ---- The bar base's operations
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL CanBeClosed() const override { return !m_bPermament; }
    void OnAfterChangeAlignment(DWORD dwStyleOld) override;
    void EnableDocking(DWORD dwAlignment) override;
    CSize CalcLayoutForLength(int nLength, BOOL bByHeight) override;
    void AdjustLayout() override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    CSize GetMinSize() const override;
    CSize CalcSize(BOOL bVertDock) override;
    void OnAfterFloat() override;
    // Toolbars always move inside their rows.
    int GetDragMode() const override { return 1; }
    // The "Buttons" value: alignment, visibility, the stored buttons, the text-labels flag,
    // the window text and (for newer layouts) the remembered floating length.
    void Serialize(CArchive& ar) override;

    // ---- Its own operations
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x800,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    virtual void ResetAllImages();
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                            BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                            UINT uiMenuDisabledResID = 0);
    // The last argument names the normal bitmap (0: the resource's own id).
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                             BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                             UINT uiMenuDisabledResID = 0, UINT uiNormalResID = 0);
    virtual BOOL LoadBitmapEx(const CRXKMToolBarParams& params, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CRXKMToolBarParams& params,
                               BOOL bLocked = FALSE);
    // The index it got, or −1: a forbidden command, or an index outside 0..count (−1 and the
    // count append; −1 before the chevron).
    virtual int InsertButton(CRXKMToolbarButton* pButton, int iInsertAt = -1);
    virtual int InsertButtonCopy(const CRXKMToolbarButton& button, int iInsertAt = -1);
    virtual void RemoveAllButtons();
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL AllowsExtraButtonSize() const { return TRUE; }
    virtual void Deactivate();
    virtual void RestoreFocus();
    virtual BOOL WasChangedByMerge() const { return m_bChangedByMerge; }
    // The resource's items beside the saved buttons ("OriginalItems" in the bar's key), so
    // that a later resource can be merged in; nothing is written for a bar without a resource.
    virtual BOOL SaveOriginalItems(CRXKMRegistry& reg);
    // Merges the stored items with the present resource's; FALSE, and nothing merged, when
    // they cannot be read.
    virtual BOOL LoadOriginalItems(CRXKMRegistry& reg);
    // Brings the buttons up to date with the resource: commands the resource lost go, commands
    // it gained come in at their places. TRUE when the resource differs from the saved one.
    virtual BOOL MergeOriginalItems(CObList& lstOrigButtons);
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    virtual void GetInvalidateItemRect(int nIndex, LPRECT lpRect) const;
    virtual void SetButtonStyle(int nIndex, UINT nStyle);
    virtual BOOL AllowsTextLabels() const { return TRUE; }
    virtual BOOL RemoveStateFromRegistry(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                                         UINT uiID = UINT(-1));
    virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
    virtual BOOL RestoreOriginalState();
    virtual void OnReset() {}
    // The button under the point (client coordinates), −1 for none, a hidden button or a
    // separator.
    virtual int HitTest(CPoint point) const;
    virtual BOOL ProcessCommandKey(UINT nChar);
    // With a menu of the bar open: the previous (next) menu button that is not disabled, with
    // wrapping, opens its menu instead. FALSE with no menu open.
    virtual BOOL SelectPrevMenu() { return SelectNeighbourMenu(-1); }
    virtual BOOL SelectNextMenu() { return SelectNeighbourMenu(1); }
    // The frame's menu bar answers yes: its menus open below its items, or beside them when
    // it stands vertically.
    virtual BOOL IsMenuBar() const { return FALSE; }
    virtual BOOL SetDefaultButtonText(CRXKMToolbarButton* pButton);
    virtual void OnFillBackground(CDC* /*pDC*/) {}
    virtual void ChangeHotButton(int iHot);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual BOOL DrawButton(CDC* pDC, CRXKMToolbarButton* pButton, CRXKMToolBarImages* pImages,
                            BOOL bHighlighted, BOOL bDrawDisabledImages);
    virtual CWnd* GetCommandTarget() const;
    virtual void RepositionButtons();
    virtual BOOL HandlesClickItself(CRXKMToolbarButton* /*pButton*/) { return FALSE; }
    virtual BOOL AllowsHighlightDisabled() const { return FALSE; }
    virtual BOOL IsListedOnToolbarsPage() const { return TRUE; }
    // A toolbar the user made: its id lies in its frame's range of user toolbars.
    virtual BOOL IsUserDefined() const;
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual BOOL ProcessKey(UINT /*nChar*/) { return FALSE; }
    virtual BOOL IsMenuMode() const { return m_bMenuMode; }
    virtual void GetSeparatorRect(const CRXKMToolbarButton* pButton, CRect& rect, BOOL bHorz) const;
    virtual void ShowCommandPrompt(UINT uiCmdId);
    virtual int CalcMaxButtonHeight();
    virtual BOOL QueryFrameTooltip(CRXKMToolbarButton* pButton, CString& strTTText) const;

    // ---- Customisation: buttons dropped on the bar (its drop target calls these only in
    // customise mode, for data holding a button)
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    // dropEffect: what the last drag-over answered.
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Where a button dropped at the point goes (−1: nowhere) and the marker that shows it.
    virtual int FindDropIndex(CPoint point, CRect& rectDrag) const;
    virtual void DrawDropMarker(CDC* pDC);
    virtual CRXKMToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // The button the drag data holds, its text cut at a tab; null when it holds none.
    static CRXKMToolbarButton* ButtonFromDragData(COleDataObject* pDataObject);
    virtual void OnCustomizeMode(BOOL bSet);
    // Greys and checks the customise menu's items for the button.
    virtual BOOL UpdateButtonContextMenu(CRXKMToolbarButton* pButton, CMenu* pPopup);
    // A command of the customise menu on the selected button; FALSE for other commands.
    BOOL OnCustomizeCommand(UINT uiCmd);
    int GetCustomizeSelection() const { return m_iSelected; }
    void SetCustomizeSelection(int iSelected) { m_iSelected = iSelected; }
    int GetDropMarkerIndex() const { return m_iDragIndex; }
    const CRect& GetDropMarkerRect() const { return m_rectDrag; }
    // The button of this bar being dragged in customise mode, or null.
    const CRXKMToolbarButton* GetDraggedButton() const { return m_pDragButton; }
    // Whether dropped buttons go side by side (the marker a vertical strip between them) or
    // one under the other.
    virtual BOOL DropsAcross() const { return IsHorizontal(); }

    CRXKMToolbarButton* GetButton(int iIndex) const;
    int GetButtonCount() const { return static_cast<int>(m_Buttons.GetCount()); }
    int FindButtonIndex(const CRXKMToolbarButton* pButton) const;
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    int GetHotButtonIndex() const { return m_iHighlighted; }
    int GetPressedButtonIndex() const { return m_iButtonCapture; }
    void ActivateButton(CRXKMToolbarButton* pButton);
    // Opens the button's menu without animation, its first item selected.
    void OpenMenuButton(CRXKMToolbarMenuButton* pButton);
    // The menu button whose menu is open, or none.
    CRXKMToolbarMenuButton* FindOpenMenuButton() const;
    BOOL InvokeCommand(UINT uiCmdId);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bFromResource = FALSE);
    void InvalidateButton(int nIndex);
    void UpdateButtonCmdUI(int nIndex);
    BOOL SetButtonText(int nIndex, LPCWSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void SetButtonTextMode(int nIndex, LPCWSTR lpszText, BOOL bShowText, BOOL bShowImage);
    void UpdateTooltips();
    void RebuildMnemonics();
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAreEnbaled = bEnable; }
    void SetOwnSizes(SIZE sizeButton, SIZE sizeImage);
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    BOOL IsLocked() const { return m_bLocked; }
    // The bar's own normal strip, which the buttons of a locked bar draw their images from.
    CRXKMToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
    UINT GetResourceID() const { return m_uiOriginalResID; }
    int GetImagesOffset() const { return m_iImagesOffset; }
    CCustomizeButton* GetCustomizeButton() const { return m_pCustomizeBtn; }
    // Gives the bar a chevron (kept as its last button).
    void EnableCustomizeButton(BOOL bEnable);
    void SetMaxStretch(int nMax) { m_nMaxBtnStretch = nMax; }
    int WrapButtons(int nWidth, int nMaxHeight = 32767);
    int WrapToLength(int nLength, BOOL bByHeight);
    // The bar's size at its place: the stretched length turned into the parent's width or
    // height, the window resized when its thickness changed, the row and frame told.
    void AdjustSizeInParent();
    HWND GetToolTipWindow() const;

    // ---- Class-wide
    // "%sRXKToolbarParameters" under the profile path (section "RXKToolBars" by default).
    static BOOL SaveParameters(LPCWSTR lpszProfileName);
    static BOOL LoadParameters(LPCWSTR lpszProfileName);
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetMenuImageSize();
    static CSize GetMenuButtonSize();
    static void SetLargeIcons(BOOL bLargeIcons);
    static BOOL IsLargeIcons() { return m_bLargeIcons; }
    static BOOL IsCustomizeMode() { return m_bCustomizeMode; }
    // FALSE when the mode is unchanged.
    static BOOL SetCustomizeMode(BOOL bSet);
    static BOOL IsBasicCommand(UINT uiCmd);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    static BOOL IsCommandPermitted(UINT uiCmd);
    static void AddCommandUsage(UINT uiCommand);
    // The menu text colour (−1: the global text colour); not saved.
    static COLORREF GetMenuTextColor();
    // Every toolbar window, in creation order.
    static const std::vector<CRXKMToolBar*>& GetAllToolbars() { return AllToolbars(); }
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    // The command's default image (−1: none), filled by loading unlocked toolbars.
    static int GetDefaultImage(UINT uiCmd);
    // Records every default image in the command manager again (after it was cleared).
    static void RecordDefaultImages();
    static CRXKMToolBarImages* GetImages() { return &m_Images; }
    static CRXKMToolBarImages* GetColdImages() { return &m_ColdImages; }
    static CRXKMToolBarImages* GetDisabledImages() { return &m_DisabledImages; }
    // Installs (once) or removes the context-help mouse hook of the thread; every toolbar
    // leaves its mode either way.
    static void SetHelpModeHook(BOOL bSet = TRUE);
    static BOOL IsHelpModeHook() { return m_hookMouseHelp != nullptr; }
    // Empties the shared strips, the default images and the sizes, as at start.
    static void ResetClassState();
    // The text of the last tool tip the bars gave.
    static const CString& GetLastTooltipText() { return m_strToolbarTooltip; }

    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static int m_AnimationType;
    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bMenuShadows;
    static BOOL m_bShowAllMenusAfterDelay;
    static COLORREF m_clrMenuText;
    static CCmdUsageCount m_UsageCount;
    static CList<UINT, UINT> m_lstBasicCommands;
    static CList<UINT, UINT> m_lstUnpermittedCommands;
    // The strip of images the user drew, kept in its own file; none unless the application
    // sets one.
    static CRXKMToolBarImages* m_pUserImages;
    static CRXKMToolbarDropSource m_DropSource;
    // Alt-dragging a button customises outside customise mode; off unless the application
    // switches it on.
    static BOOL m_bAltCustomization;

    // How far a checked button's light interior stays inside its border, and the colour of a
    // hot button's text (−1: the global text colour).
    static constexpr int m_nInteriorInset = 1;
    static COLORREF m_clrTextHot;

    BOOL m_bDisableControlsIfNoHandler = TRUE;
    BOOL m_bRouteCommandsViaFrame = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bGrayDisabledButtons = TRUE;
    BOOL m_bLockedText = FALSE;
    BOOL m_bPermament = FALSE;
    BOOL m_bExcludeFromCustomizeDlg = FALSE;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnGetButtonCount(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetButtonText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    // The strips a paint uses: the bar's own when locked, else the shared ones; the large
    // ones while large icons are on and they hold images.
    void PickStrips(CRXKMToolBarImages*& pNormal, CRXKMToolBarImages*& pCold,
                    CRXKMToolBarImages*& pDisabled, CRXKMToolBarImages*& pMenu,
                    CRXKMToolBarImages*& pMenuDisabled);
    // A fresh chevron copied from the present one, or none.
    CCustomizeButton* PrepareCustomizeButton() const;
    void AppendCustomizeButton(CCustomizeButton* pChevron);
    void SetIndexAfterRemoval(int& index, int iRemoved, bool bThroughHot);
    BOOL SelectNeighbourMenu(int iStep);
    // A press on a button in customise mode (or an Alt-press): select it and drag it away.
    void DragButton(int index, UINT nFlags, CPoint point);
    void ResetHotButton();
    void UpdateBarLayoutAfterLoad();
    // The sizes of the class-wide set or of a locked bar's own, and the strips that follow them.
    struct SizeSet {
        CSize& button;
        CSize& image;
        CSize& currentButton;
        CSize& currentImage;
        std::vector<CRXKMToolBarImages*> normal;
        std::vector<CRXKMToolBarImages*> large;
    };
    static void ApplySizes(const SizeSet& set, SIZE sizeButton, SIZE sizeImage);
    // Every button's size in that orientation, in list order.
    std::vector<CSize> MeasureButtons(BOOL bHorz) const;
    CSize SizeOfMeasured(const std::vector<CSize>& sizes, BOOL bVertDock, BOOL bFloating) const;
    int WrapMeasuredToLength(const std::vector<CSize>& sizes, BOOL bFloating, int nLength,
                             BOOL bByHeight);
    int WrapMeasured(const std::vector<CSize>& sizes, BOOL bFloating, int nWidth,
                     int nMaxHeight = 32767);

    static LRESULT ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    // Never destroyed: a toolbar owned by a global object may go after the other globals.
    static std::vector<CRXKMToolBar*>& AllToolbars();

    CRXKMToolBarImages m_ImagesLocked;
    CRXKMToolBarImages m_ColdImagesLocked;
    CRXKMToolBarImages m_DisabledImagesLocked;
    CRXKMToolBarImages m_LargeImagesLocked;
    CRXKMToolBarImages m_LargeColdImagesLocked;
    CRXKMToolBarImages m_LargeDisabledImagesLocked;
    CRXKMToolBarImages m_MenuImagesLocked;
    CRXKMToolBarImages m_MenuImagesLockedDisabled;
    BOOL m_bLocked = FALSE;
    BOOL m_bLargeIconsAreEnbaled = TRUE;
    BOOL m_bTextLabels = FALSE;
    BOOL m_bTextLabelsHeight = FALSE;
    int m_nMaxBtnHeight = 0;
    CSize m_sizeButtonLocked{23, 22};
    CSize m_sizeImageLocked{16, 15};
    CSize m_sizeCurButtonLocked{23, 22};
    CSize m_sizeCurImageLocked{16, 15};
    int m_iButtonCapture = -1;
    int m_iHighlighted = -1;
    int m_iSelected = -1;
    int m_iHot = -1;
    CObList m_Buttons;
    CObList m_OrigButtons;
    BOOL m_bChangedByMerge = FALSE;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nTooltipsCount = 0;
    CPen m_penDrag;
    int m_iImagesOffset = -1;
    UINT m_uiOriginalResID = 0;
    BOOL m_bTracked = FALSE;
    CPoint m_ptLastMouse{-1, -1};
    BOOL m_bMenuMode = FALSE;
    CWnd* m_pWndLastCapture = nullptr;
    HWND m_hwndLastFocus = nullptr;
    CRect m_rectTrack;
    int m_nLastCx = 0;
    int m_nLastCy = 0;
    CMap<UINT, UINT, CRXKMToolbarButton*, CRXKMToolbarButton*> m_AcellKeys;
    int m_nMaxBtnStretch = 0;
    CCustomizeButton* m_pCustomizeBtn = nullptr;
    // The drop marker and the drag that started on this bar.
    int m_iDragIndex = -1;
    CRect m_rectDrag;
    CRXKMToolbarButton* m_pDragButton = nullptr;
    CPoint m_ptStartDrag;
    BOOL m_bIsDragCopy = FALSE;
    CRXKMToolbarDropTarget m_DropTarget;

    static CSize m_sizeButton;
    static CSize m_sizeImage;
    static CSize m_sizeCurButton;
    static CSize m_sizeCurImage;
    static CSize m_sizeMenuImage;
    static CSize m_sizeMenuButton;
    static CRXKMToolBarImages m_Images;
    static CRXKMToolBarImages m_ColdImages;
    static CRXKMToolBarImages m_DisabledImages;
    static CRXKMToolBarImages m_LargeImages;
    static CRXKMToolBarImages m_LargeColdImages;
    static CRXKMToolBarImages m_LargeDisabledImages;
    static CRXKMToolBarImages m_MenuImages;
    static CRXKMToolBarImages m_DisabledMenuImages;
    static CMap<UINT, UINT, int, int> m_DefaultImages;
    static HHOOK m_hookMouseHelp;
    static CRXKMToolBar* m_pLastHookedToolbar;
    static CString m_strToolbarTooltip;
    static BOOL m_bLargeIcons;
    static BOOL m_bCustomizeMode;
    // On for the length of one Alt-drag.
    static BOOL m_bAltCustomizeMode;
};
