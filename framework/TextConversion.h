#pragma once
// Conversions between the program's wide text, UTF-8 and multibyte code pages. Nothing here
// throws; failures answer null or leave the output as it was.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <string>

// The code page every conversion of a file or procedure name to narrow text uses, decided
// once on first use.
UINT GetStringConversionCodePage();
// A file or procedure name in that code page; empty when it does not convert.
std::string ToConversionCodePage(const wchar_t* text);
// The user's locale.
LCID GetUserLocale();
// The default "ANSI" code page of a locale; false when the locale gives none.
bool GetLocaleAnsiCodePage(LCID locale, UINT& codePage);
// A null text or a count of 0 empties the string; a negative count reads up to the
// terminator. Text that converts to nothing leaves the string as it was.
void MultiByteToString(CString& out, const char* text, int count, UINT codePage);
// Convert into the caller's buffer of `bufferSize` units (the terminator included) and
// answer it, or null when nothing was converted. A negative count reads up to the
// terminator.
char* ConvertWideToUtf8(char* buffer, const wchar_t* text, int count, int bufferSize);
wchar_t* ConvertUtf8ToWide(wchar_t* buffer, const char* text, int count, int bufferSize);
// Multibyte text in the "ANSI" code page (UTF-8, bytes that are not read as Windows-1252), to
// UTF-8.
char* ConvertMultiByteToUtf8(char* buffer, const char* text, int count, int bufferSize);
// Allocated with malloc (the caller frees); `length` (optional) is the converted count + 1,
// 0 when the answer is null. Text that converts to nothing gives an empty string.
wchar_t* AllocUtf8ToWide(const char* text, int count, int* length);
char* AllocWideToUtf8(const wchar_t* text, int count, int* length);
