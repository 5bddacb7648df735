#pragma once
// The keyboard services that work without the keyboard manager: the shortcut text of a
// command in a frame's accelerator table, whether a key is an accelerator, and the character
// a virtual key stands for in mnemonics.

#include "platform/base/String.h"

class CFrameWnd;

// bIsDefaultFrame picks one of two caches (the main frame's, any other frame's); each is
// refilled only when asked about another table.
BOOL RXKMFindCommandKey(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
BOOL RXKMIsAcceleratorKey(WORD wKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
wchar_t RXKMCharFromVirtualKey(UINT uiVirtKey);
