#pragma once
// Where a top-level window opens beside its owner, as dialogs, message boxes and property
// sheets do: centred on the owner and whole on the owner's work area.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

// The work area of the monitor nearest the owner's top-level window; the primary monitor's
// without an owner.
CRect OwnerWorkArea(HWND owner);
// The position moved, where the size fits, so that the window lies whole on the owner's work
// area.
CPoint KeptOnWorkArea(HWND owner, CPoint position, CSize size);
// The top-left corner of a window of the size centred on the owner's top-level window while
// it shows (on its work area when hidden, minimised or absent), kept on the work area.
CPoint CentredOnOwner(HWND owner, CSize size);

} // namespace platform::user
