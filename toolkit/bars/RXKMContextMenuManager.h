#pragma once
// Named context menus (menu resources whose first sub-menu is the context menu), shown as the
// toolkit's popup menus, also as a modal call that answers the chosen command, with their
// customised item sets kept in the registry. Optional: the workspace holds one only when the
// application enables it.

#include "platform/base/List.h"
#include "platform/base/String.h"

#include <map>
#include <string>

class CRXKMPopupMenu;
class CWnd;

class CRXKMContextMenuManager {
public:
    CRXKMContextMenuManager();
    virtual ~CRXKMContextMenuManager();
    CRXKMContextMenuManager(const CRXKMContextMenuManager&) = delete;
    CRXKMContextMenuManager& operator=(const CRXKMContextMenuManager&) = delete;

    // Registers the menu resource under the name; FALSE when the name or id is taken or the
    // resource holds no menu.
    BOOL AddMenu(LPCWSTR lpszName, UINT uiMenuResId);

    // The new popup menu, or null. Unless bOwnMessage (or while tracking), the commands go to
    // the window's first ancestor that is not a child window. An open popup menu closes first.
    virtual CRXKMPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                          BOOL bOwnMessage = FALSE, BOOL bAutoDestroy = TRUE);
    // The registered menu's context menu; (−1, −1) with a window: 5 pixels inside its client
    // area.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner,
                               BOOL bOwnMessage = FALSE);
    // Shows the menu and runs the messages until it closes; the command chosen, 0 for none.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner);

    HMENU GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID = nullptr) const;
    void GetMenuNames(CStringList& listOfNames) const;

    // Each registered menu's stored item set (the toolbar values under the menu's id) is kept
    // for its context menu's next popup.
    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr);
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr);

    // The popup menu bar of a tracked menu leaves its choice here instead of sending it.
    void SetChosenCommand(UINT uiCmd) { m_nLastCommandID = uiCmd; }
    BOOL IsTracking() const { return m_bTrackMode; }

private:
    std::map<UINT, HMENU> m_Menus;
    std::map<std::wstring, HMENU> m_MenuNames;
    BOOL m_bTrackMode = FALSE;
    UINT m_nLastCommandID = 0;
};

// The manager that exists now, or null.
CRXKMContextMenuManager* RXKMGetContextMenuManager();
