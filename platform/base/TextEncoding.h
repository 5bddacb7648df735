#pragma once
// The one place where text changes encoding. In memory text is wchar_t (UTF-32 here); every
// binary boundary speaks UTF-16LE; the "ANSI" code page is UTF-8, and bytes that are not
// valid UTF-8 are read as their Windows-1252 characters so that no input is lost. File names
// keep such bytes as escapes instead (InvalidUtf8::Escape, through Paths.h's NativePath and
// WidePath), so that a name goes back to the system as the bytes it came as.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-16LE code units as bytes, surrogate pairs above U+FFFF, no terminator.
std::vector<std::uint8_t> WideToUtf16LE(std::wstring_view text);
// The same into `out`, replacing what it held: a writer of many strings keeps one buffer.
void WideToUtf16LE(std::wstring_view text, std::vector<std::uint8_t>& out);
// Reads UTF-16LE bytes; an odd trailing byte is ignored, an unpaired surrogate becomes U+FFFD
// unless it is an escape of a file name's byte (U+DC80..U+DCFF), which both directions keep:
// a name travels through the registry and the native file as it came.
std::wstring Utf16LEToWide(const std::uint8_t* bytes, std::size_t count);
// The same into `out`, replacing what it held.
void Utf16LEToWide(const std::uint8_t* bytes, std::size_t count, std::wstring& out);

// What a byte that is no part of valid UTF-8 becomes in wide text. Text (outline lines,
// strings from Windows machines) reads it as its Windows-1252 character. A file name is bytes
// to the system and must name the same file again, so each such byte is kept as one of the
// escapes U+DC80..U+DCFF (halves of surrogate pairs, which no decoded text holds) and turns
// back into the same byte on its way out.
enum class InvalidUtf8 { Windows1252, Escape };

// Characters that are no scalar value become U+FFFD; with InvalidUtf8::Escape an escape
// becomes its byte instead.
std::string WideToUtf8(std::wstring_view text, InvalidUtf8 invalid = InvalidUtf8::Windows1252);
// The same bytes added to the end of `out`: a file built in pieces is converted once.
void AppendUtf8(std::string& out, std::wstring_view text,
                InvalidUtf8 invalid = InvalidUtf8::Windows1252);
// Valid UTF-8 sequences decode as such; every other byte as `invalid` says.
std::wstring Utf8ToWide(std::string_view bytes, InvalidUtf8 invalid = InvalidUtf8::Windows1252);

} // namespace platform
