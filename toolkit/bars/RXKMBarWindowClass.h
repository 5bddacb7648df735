#pragma once
// The window classes of bars: "<prefix>:%x:%x:%x:%x" from the instance, the class style
// (double clicks), the arrow cursor and the button-face background, registered on first use.
// A class that cannot be registered raises the resource exception.

#include "platform/base/String.h"

CString RXKMRegisterBarClass(LPCWSTR lpszPrefix);
