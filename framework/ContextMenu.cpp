/*
 * Loads a menu for the length of one call, climbs past WS_CHILD windows to find an owner, and
 * tracks the first submenu at the given point.
 */
#include "framework/ContextMenu.h"

#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "platform/user/UserTypes.h"

void ShowContextMenu(UINT menuId, int x, int y, CWnd* window) {
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CWnd* owner = window;
    while (owner != nullptr && (owner->GetStyle() & WS_CHILD) != 0)
        owner = owner->GetParent();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, owner);
}
