#pragma once
// The one place where text changes encoding. In memory text is wchar_t (UTF-32 here); every
// binary boundary speaks UTF-16LE; the "ANSI" code page is UTF-8, and bytes that are not
// valid UTF-8 are read as their Windows-1252 characters so that no input is lost.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-16LE code units as bytes, surrogate pairs above U+FFFF, no terminator.
std::vector<std::uint8_t> WideToUtf16LE(std::wstring_view text);
// The same into `out`, replacing what it held: a writer of many strings keeps one buffer.
void WideToUtf16LE(std::wstring_view text, std::vector<std::uint8_t>& out);
// Reads UTF-16LE bytes; an odd trailing byte is ignored, an unpaired surrogate becomes U+FFFD.
std::wstring Utf16LEToWide(const std::uint8_t* bytes, std::size_t count);
// The same into `out`, replacing what it held.
void Utf16LEToWide(const std::uint8_t* bytes, std::size_t count, std::wstring& out);

std::string WideToUtf8(std::wstring_view text);
// The same bytes added to the end of `out`: a file built in pieces is converted once.
void AppendUtf8(std::string& out, std::wstring_view text);
// Valid UTF-8 sequences decode as such; every other byte is taken as Windows-1252.
std::wstring Utf8ToWide(std::string_view bytes);

} // namespace platform
