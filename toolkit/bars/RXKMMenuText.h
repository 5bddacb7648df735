#pragma once
// Texts of menu items: read whole from a menu, and the mnemonic a text marks with "&".

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The text of the item at the position; empty for separators and missing items.
CString RXKMMenuItemText(HMENU hMenu, int position);
// The character after the first single "&", upper case; 0 when there is none ("&&" is a plain
// ampersand).
wchar_t RXKMMnemonicOf(const CString& text);
