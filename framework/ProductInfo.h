#pragma once
// The program's version as text and as a number, and the link prefixes recognised in text.

#include "platform/base/String.h"

// "major.minor" of the product version, then ".build.revision" when those are not both 0;
// empty without version information. `number` (optional) is the text with every "." after
// the first removed, read as a decimal number: 1.2.3.4 gives 1.234.
CString GetProductVersionString(double* number);
// The first of the link prefixes ("http://", "https://", "www.", ...) the text starts with,
// compared case-sensitively; null for none or an empty text.
const wchar_t* FindUrlPrefix(const wchar_t* text);
