#pragma once
// A toolbar button that owns a menu: its sub-menu is a list of child buttons, imported from a
// menu handle and turned back into one, opened as a popup menu below, beside or above the
// button, and torn off as a toolbar. Inside a popup menu it is a menu item (image column,
// check or radio mark, text, shortcut, sub-menu arrow); on a toolbar a button with a drop-down
// part.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMPopupMenu;

class CRXKMToolbarMenuButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMToolbarMenuButton)

public:
    CRXKMToolbarMenuButton() = default;
    CRXKMToolbarMenuButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE)
        : CRXKMToolbarButton(uiID, iImage, lpszText, bUserButton) {}
    // Takes the items of the menu (a null or destroyed menu gives none).
    CRXKMToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE);
    ~CRXKMToolbarMenuButton() override;

    // The button record, the tear-off id, then the sub-items as an object list; loading
    // accepts only menu buttons as sub-items.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    BOOL HasBorder() const override { return FALSE; }
    // Left of the drop-down part a button with its own command lets the bar send it; on the
    // arrow, or for a button that is only a menu, the menu opens (or closes when open).
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    // Closes the open popup menu and forgets it.
    void OnCancelMode() override;
    BOOL OnContextHelp(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL OnContextChange() override;
    void SetRadio() override;
    // Same command, same number of sub-items, each the same command as its counterpart.
    BOOL IsSameCommand(const CRXKMToolbarButton& other) const override;
    void ResetImageToDefault() override;

    // Opens the menu below the button (horizontal bars), right of it (vertical menu bars and
    // menu items) or wherever layout moves it; no when one is open or there is nothing to show.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    // A new empty popup menu window object.
    virtual CRXKMPopupMenu* CreatePopupMenu();
    // Replaces the sub-items by the items of the menu, sub-menus as nested items.
    virtual void CreateFromMenu(HMENU hMenu);
    // A new popup menu of the sub-items that the caller owns; none for a button with a real
    // command and no sub-items, or when the menu cannot be built.
    virtual HMENU CreateMenu() const;
    // A new popup menu of the buttons: separators, sub-menus of menu buttons with command −1,
    // commands, column breaks and the last default item; none when an item cannot be added.
    static HMENU CreateMenuOf(const CObList& items);
    // Half the menu image width plus 3, and the width of the menu glyphs: how far a popup
    // menu's separators stay from its left and right edges.
    static void GetMenuMetrics(int& nImageInset, int& nGlyphWidth);
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    // Whether the popup it opens is drawn joined to it.
    virtual BOOL IsPopupAttached() const { return TRUE; }
    // Whether a click on the item in a popup menu is to do nothing.
    virtual BOOL IgnoresMenuClick() const { return FALSE; }
    virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }

    virtual void SetTearOffId(UINT uiBarID);
    UINT GetTearOffId() const { return m_uiTearOffBarID; }
    const CObList& GetCommands() const { return m_listCommands; }
    // Takes the item over.
    void AddSubItem(CRXKMToolbarMenuButton* pItem) { m_listCommands.AddTail(pItem); }
    void RemoveAllSubItems();
    CRXKMPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // The bar that holds the button.
    CWnd* GetParentWnd() const { return m_pWndParent; }
    // The popup menu it opened has closed.
    void OnPopupMenuClosed() { m_pPopupMenu = nullptr; }
    BOOL IsMenuItem() const { return m_bMenuMode; }
    BOOL HasArrow() const { return m_bDrawDownArrow; }
    // Whether the last click was on the drop-down part.
    BOOL WasArrowClicked() const { return m_bClickedOnMenu; }

    BOOL m_bDefault = FALSE;
    BOOL m_bMenuOnly = FALSE;
    BOOL m_bIsRadio = FALSE;
    CWnd* m_pWndMessage = nullptr;

protected:
    // Whether the command is real: not 0 or −1, and the button is not only a menu.
    BOOL HasRealCommand() const;
    // The drop-down part of a toolbar button.
    CRect GetArrowRect(const CRect& rect) const;
    void DrawMenuItem(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bCustomizeMode,
                      BOOL bHighlight);
    void DrawToolbarButton(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz,
                           BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                           BOOL bGrayDisabledButtons);

    CObList m_listCommands;
    BOOL m_bDrawDownArrow = FALSE;
    BOOL m_bMenuMode = FALSE;
    CRXKMPopupMenu* m_pPopupMenu = nullptr;
    CWnd* m_pWndParent = nullptr;
    BOOL m_bClickedOnMenu = FALSE;
    BOOL m_bMenuPaneMode = TRUE; // the drop-down part is at the right, not at the bottom
    BOOL m_bToBeClosed = FALSE;  // opening; cleared when the popup is cancelled
    UINT m_uiTearOffBarID = 0;
};
