#pragma once
// The tear-off id of a sub-menu travels in its item text: character 1, the decimal id,
// character 1, then the visible text.

#include "platform/base/String.h"

// 0 for a text without the leading mark (left unchanged); otherwise the id, and the text is
// cut to what follows the last mark.
UINT RXKMExtractTearOffId(CString& str);
void RXKMSetTearOffIdText(UINT uiTearOffId, CString& str);
