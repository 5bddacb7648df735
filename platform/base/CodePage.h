#pragma once
// Conversions between wide text and multibyte code pages. The "ANSI" code page of this
// platform is UTF-8 (GetACP answers CP_UTF8): CP_ACP, CP_THREAD_ACP and CP_UTF8 all convert
// through TextEncoding.h, where bytes that are not UTF-8 are read as Windows-1252. Other code
// pages fail with ERROR_INVALID_PARAMETER. Wide characters are wchar_t elements.

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

UINT GetACP();

// The locale's default "ANSI" code page is this platform's: "65001" for every locale.
constexpr DWORD LOCALE_IDEFAULTANSICODEPAGE = 0x00001004;
// The user's currency symbol and its ISO 4217 code ("EUR"), as the environment's monetary
// locale (LC_ALL, LC_MONETARY, LANG) gives them; empty for a locale without a currency.
constexpr DWORD LOCALE_SCURRENCY = 0x00000014;
constexpr DWORD LOCALE_SINTLSYMBOL = 0x00000015;
// The picture of the locale's short date, as GetDateFormatW's short form writes it
// ("M/d/yyyy" in US English; DateFormat.h).
constexpr DWORD LOCALE_SSHORTDATE = 0x0000001F;
constexpr LONG ERROR_INVALID_FLAGS = 1004;
// The user's locale (LOCALE_USER_DEFAULT's identifier for US English).
LCID GetUserDefaultLCID();
// Only the items above are known (others fail with ERROR_INVALID_FLAGS). Answers the
// characters with the terminator, the size needed when `capacity` is 0, or 0 with
// ERROR_INSUFFICIENT_BUFFER.
int GetLocaleInfoW(LCID locale, DWORD type, LPWSTR data, int capacity);

// cbMultiByte -1 converts up to and including the terminator. With cchWideChar 0 the answer
// is the size needed; otherwise the number of characters written, or 0 with
// ERROR_INSUFFICIENT_BUFFER when they do not fit (nothing is written then). Flags are ignored.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// The same in the other direction; no character is ever replaced by a default character.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar);
