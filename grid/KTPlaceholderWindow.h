#pragma once
// What the self-drawn child windows of dialogs (the grid pane, the month calendar) share when
// they take a dialog item's place: their window class, registered once, and the item's
// rectangle in the dialog.

#include "platform/base/WinTypes.h"

class CWnd;

// Double clicks, redrawn on resizing, the default procedure and the button-face background;
// false when the class cannot be registered.
bool RegisterPlaceholderClass(const wchar_t* className);
// The dialog item's rectangle in its dialog's client area; false without such an item.
bool GetPlaceholderRect(CWnd* parent, UINT placeholderId, RECT& rect);
