#pragma once
// Locale-independent case mapping for text the system compares without regard to case:
// registry key and value names, resource names and types, CString's case functions. The same
// input gives the same answer on every machine, whatever the user's locale.

#include <string>
#include <string_view>

namespace platform {

wchar_t ToUpperInvariant(wchar_t c);
wchar_t ToLowerInvariant(wchar_t c);
std::wstring ToUpperInvariant(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

} // namespace platform
