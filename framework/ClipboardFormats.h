#pragma once
// The program's own clipboard formats. Each is registered by name on first use; registering
// a name again answers the same id, so the application's start-up and these agree.

#include "platform/base/WinTypes.h"

UINT GetObjectIconClipboardFormat();
// A DragInfo record.
UINT GetDragInfoClipboardFormat();
// The dragged object's bytes.
UINT GetObjectClipboardFormat();
