#pragma once
// A toolbar button that owns a menu: its sub-menu is a list of child buttons, and its sub-menu
// can be torn off as a toolbar. What exists of it so far is what every kind keeps: its record,
// its copy and the ownership of its items; opening, drawing and sizing as a menu come with the
// menus.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMToolbarMenuButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMToolbarMenuButton)

public:
    CRXKMToolbarMenuButton() = default;
    CRXKMToolbarMenuButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE)
        : CRXKMToolbarButton(uiID, iImage, lpszText, bUserButton) {}
    ~CRXKMToolbarMenuButton() override;

    // The button record, the tear-off id, then the sub-items as an object list; loading
    // accepts only menu buttons as sub-items.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    BOOL HasBorder() const override { return FALSE; }
    // Same command, same number of sub-items, each the same command as its counterpart.
    BOOL IsSameCommand(const CRXKMToolbarButton& other) const override;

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
