#pragma once
// The toolbar inside a popup menu: its items are menu buttons made from a menu handle and turned
// back into one. Rarely used items of personalised menus stay hidden until the menu is shown
// whole, yet their mnemonics still run their commands. Sub-menus open and close after the
// system's menu-show delay.

#include "toolkit/bars/RXKMToolBar.h"

#include <map>
#include <vector>

class CRecentFileList;
class CRXKMPopupMenu;
class CRXKMToolbarMenuButton;

class CRXKMPopupMenuBar : public CRXKMToolBar {
    DECLARE_DYNCREATE(CRXKMPopupMenuBar)

public:
    CRXKMPopupMenuBar() = default;

    // Replaces the items by those of the menu; a free menu (top level) hides none. FALSE for a
    // null or destroyed menu, which leaves the bar empty.
    BOOL ImportFromMenu(HMENU hMenu, BOOL bTopLevel);
    // A new popup menu of the items, which the caller owns.
    HMENU ExportToMenu() const;

    // Replaces the "Recent File" item (the first recent-file command) by one item per entry
    // that has a name, numbered from 1, ampersands of the names shown as they are; with none,
    // a separator left next to another goes too.
    void InsertRecentFiles(const CRecentFileList& list);

    // Items in columns, one under the other: a column break starts the next column to the
    // right, separators are 8 pixels high and inset at both ends.
    CSize CalcSize(BOOL bVertDock) override;
    void RepositionButtons() override;
    // One menu image with a pixel around it, at least a line of text high.
    static CSize GetMenuRowSize();
    // The right edges of the columns placed last, in client coordinates.
    const std::vector<int>& GetColumnRights() const { return m_arColumns; }

    // Up, Down, Home and End move the highlight over the visible items that are not
    // separators, wrapping at both ends. Enter clicks the highlighted item; a mnemonic clicks
    // its item, closes the menu without a command when that item is disabled, and runs a
    // hidden item's command while the menu is shortened.
    BOOL ProcessKey(UINT nChar) override;
    // Runs a chosen item: disabled and sub-menu items are left to the toolbar, an item that
    // ignores menu clicks does nothing.
    BOOL HandlesClickItself(CRXKMToolbarButton* pButton) override;
    // Restores the idle status text, deactivates the bar that opened the chain and posts the
    // command (to the popup menu's message window, else to the owner), counting its use; a
    // context menu posts nothing. Then the whole chain closes. 0 closes without a command.
    void InvokeMenuCommand(UINT uiCmdId);
    // Sets or clears the flag on this bar and the bars of every parent popup menu.
    void SetChainFlag(BOOL bFlag);
    BOOL GetChainFlag() const { return m_bChainFlag; }
    // Opens the button's sub-menu after multiplier × the menu-show delay; a button whose
    // sub-menu is about to close is kept open instead.
    void SetDelayedOpen(CRXKMToolbarMenuButton* pButton, int nMultiplier = 1);
    // The sub-menu left by the mouse comes back: its item is highlighted again, the close off.
    void RestoreDelayedSubMenu();
    // Closes the sub-menu left by the mouse now.
    void CloseDelayedSubMenu();
    CRXKMToolbarMenuButton* GetDelayedOpenButton() const { return m_pDelayedPopupMenuButton; }
    CRXKMToolbarMenuButton* GetDelayedCloseButton() const { return m_pDelayedClosePopupMenuButton; }
    // The bar of a parent popup menu, or the toolbar that opened the chain, under the screen
    // point; null for none.
    CRXKMToolBar* FindBarAt(CPoint point) const;
    // The popup menu this bar fills, or null.
    CRXKMPopupMenu* GetPopupMenu() const;
    // The popup menu when it has a message window; none for a context menu.
    CWnd* GetCommandTarget() const override;
    void ChangeHotButton(int iHot) override;
    void SetButtonStyle(int nIndex, UINT nStyle) override;
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
    BOOL AllowsExtraButtonSize() const override { return FALSE; }
    BOOL IsListedOnToolbarsPage() const override { return FALSE; }
    int GetOffset() const { return m_iOffset; }
    void SetOffset(int iOffset);
    // Rows from the first visible one that the client area shows.
    int GetVisibleRows() const;
    // Whether the items go on below the client area.
    BOOL HasItemsBelow() const;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;

    // ---- Customisation: a menu takes dropped commands between its items, each as a menu item
    // with its text; a menu is not dropped into itself or into a menu under it.
    BOOL DropsAcross() const override { return FALSE; }
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    CRXKMToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    // The menu window grows or shrinks with the items.
    void AdjustLayout() override;
    // The rectangles of the runs of rarely used items to mark in a personalised menu opened
    // from a button (none elsewhere or while customising); separators inside a run join it.
    std::vector<CRect> GetRarelyUsedRuns() const;

    UINT GetDefaultCommand() const { return m_uiDefaultMenuCmdId; }
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    // The command of a hidden item with this mnemonic (upper case), or 0.
    UINT GetHiddenMnemonicCommand(wchar_t mnemonic) const;

    // Milliseconds before a hovered sub-menu opens: read once from the user's desktop settings.
    static UINT GetMenuShowDelay();
    // Reads it again; 500 when the value is absent, at most 5000 (negative values too).
    static UINT ReadMenuShowDelay();
    // Milliseconds before a left sub-menu closes: at once with no delay, else just before the
    // delay runs out.
    static UINT GetSubMenuCloseDelay() {
        return GetMenuShowDelay() == 0 ? 0 : GetMenuShowDelay() - 1;
    }

    // Rarely used items are shown until the top-level menu closes.
    static BOOL m_bShowAllCommands;
    // The menu is a context menu: the chosen command is kept, not sent, and nothing is hidden.
    BOOL m_bTrackMode = FALSE;

protected:
    void OnFillBackground(CDC* pDC) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Hands a mouse message outside the client area to the bar of the chain under it; TRUE
    // when one took it.
    BOOL ForwardMouse(UINT message, UINT nFlags, CPoint point);
    // A sub-menu left for another item closes at once (keys, customising) or after the delay.
    void LeaveOpenSubMenu(CRXKMToolbarMenuButton* pOpen, BOOL bFromKey);

    UINT m_uiDefaultMenuCmdId = 0;
    // Imported for a button's menu, not a free one.
    BOOL m_bOpenedFromButton = FALSE;
    // Scroll offset of a menu taller than the screen, in items.
    int m_iOffset = 0;
    std::vector<int> m_arColumns;
    BOOL m_bAreAllCommandsShown = TRUE;
    std::map<wchar_t, UINT> m_HiddenItemsAccel;
    CRXKMToolbarMenuButton* m_pDelayedPopupMenuButton = nullptr;
    CRXKMToolbarMenuButton* m_pDelayedClosePopupMenuButton = nullptr;
    // The release of the press that opened the menu chooses the highlighted item.
    BOOL m_bFirstClick = TRUE;
    BOOL m_bFirstMove = TRUE;
    BOOL m_bChainFlag = FALSE;
    // Cleared at layout when the cursor lies over an item, so the release of the press that
    // opened the menu does not choose that item; a press arms it again.
    BOOL m_bReleaseArmed = TRUE;
    // Set while a key moves the highlight: an open sub-menu left that way closes at once.
    BOOL m_bKeyMove = FALSE;

private:
    struct Layout {
        std::vector<CRect> rects; // per item, relative to the first column's top left
        std::vector<int> columnRights;
        CSize size;
    };
    // Column breaks are kept apart only when bBreakColumns is set (customising lays every
    // item in one column so that items can be dragged between them).
    Layout LayOutItems(BOOL bBreakColumns) const;
    // The first item after iFrom going by nStep (±1) that can be highlighted, wrapping
    // around; -1 when there is none.
    int NextSelectableItem(int iFrom, int nStep) const;
    BOOL ProcessMnemonic(UINT nChar);
    // A letter that no item underlines; FALSE when no item's text starts with it either.
    BOOL ProcessFirstLetter(wchar_t key);
    // An item chosen by a key: a disabled one closes the menu without a command.
    void ChooseItem(CRXKMToolbarButton* pItem);
    void ClickItem(CRXKMToolbarButton* pItem);
    static BOOL IsSubMenuItem(const CRXKMToolbarButton* pItem);
    void ChangeHighlightedItem(int iNew);

    static UINT m_uiPopupTimerDelay;
};
