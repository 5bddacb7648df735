#pragma once
// A toolbar button that owns a menu: its sub-menu is a list of child buttons, imported from a
// menu handle and turned back into one, and its sub-menu can be torn off as a toolbar. What
// exists of it so far: its record, its copy, the ownership of its items and the conversion to
// and from menu handles; opening, drawing and sizing as a menu come with the popup menus.

#include "toolkit/bars/RXKMToolbarButton.h"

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
    // Same command, same number of sub-items, each the same command as its counterpart.
    BOOL IsSameCommand(const CRXKMToolbarButton& other) const override;
    void ResetImageToDefault() override;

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

    BOOL m_bDefault = FALSE;
    BOOL m_bMenuOnly = FALSE;
    BOOL m_bIsRadio = FALSE;
    CWnd* m_pWndMessage = nullptr;

protected:
    CObList m_listCommands;
    UINT m_uiTearOffBarID = 0;
};
