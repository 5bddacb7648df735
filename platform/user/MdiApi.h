#pragma once
// The MDI calls: the default procedures of the frame and of its child windows, and the
// keyboard commands of the child windows (Ctrl+F4, Ctrl+F6). The MDI client window itself is
// the class MDICLIENT, driven by the WM_MDI* messages.

#include "platform/user/MdiTypes.h"

LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TranslateMDISysAccel(HWND client, LPMSG msg);
