#pragma once
// What a mouse press or move outside the frame's routing means for the open popup menu: the
// frame and the toolkit dialogs both watch the mouse for the active menu and judge it alike.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

class CRXKMPopupMenu;
class CWnd;

// A press at the screen point: on a shadow strip of the menu (or of the menu it opened from)
// that menu closes and the focus goes to pWndOwner (TRUE); on the button that opened it the
// press is swallowed (TRUE; a toolbar's menu closes first unless its chain is locked); inside a
// menu it is the menu's own (FALSE); anywhere else the menu closes unless its chain is locked,
// a toolbar holding the focus gives it back to pWndOwner, and the press goes on (FALSE).
BOOL RXKMProcessPopupMenuClick(CRXKMPopupMenu* pMenu, CPoint point, CWnd* pWndOwner);

// Whether a move to the screen point lies on the menu, a menu it opened from or the bar that
// opened one of them; moves elsewhere are kept from the windows under them.
BOOL RXKMIsPointOnPopupChain(CRXKMPopupMenu* pMenu, CPoint point);

// The screen point of a client-area mouse message.
CPoint RXKMMessageScreenPoint(const MSG* pMsg);
