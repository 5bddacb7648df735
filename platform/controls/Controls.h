#pragma once
// The calls of the controls library: registering the control classes, and the scroll bars
// of scroll bar controls.
//
// The classes of the standard and common controls are registered on the current desktop by
// InitCommonControls or InitCommonControlsEx (every class, whatever the flags ask for); a
// program calls one of them once at start-up, a test after making its desktop.

#include "platform/controls/CommonControlTypes.h"

void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
