#pragma once
// Commands the toolkit never stores, customises or counts: recent files, system commands,
// OLE verbs and the MDI child range above 0xFEFF.

#include "platform/base/WinTypes.h"

BOOL RXKMIsSystemCommand(UINT uiCmd);
