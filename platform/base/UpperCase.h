#pragma once
// Locale-independent upper-casing for names the system compares without regard to case:
// registry key and value names, resource names and types. The same input gives the same
// answer on every machine, whatever the user's locale.

#include <string>
#include <string_view>

namespace platform {

// Basic Latin, Latin-1, Latin Extended-A, Greek and Cyrillic letters; every other character
// is its own upper case.
wchar_t ToUpperInvariant(wchar_t c);
std::wstring ToUpperInvariant(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

} // namespace platform
