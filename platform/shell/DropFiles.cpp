/*
 * Reads the file names out of a dropped-files block. Names parses the whole list into strings,
 * checking each step against the block's size, and DragQueryFileW answers counts, lengths and
 * copies from that result. The block is parsed afresh on each call, so nothing is kept between
 * calls.
 */
#include "platform/shell/DropFiles.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The names of the block; empty when it is not a well-formed list (a name running past the
// end of the block ends the list there).
std::vector<std::wstring> Names(HDROP drop) {
    std::vector<std::wstring> names;
    const SIZE_T size = GlobalSize(drop);
    const auto* bytes =
        size >= sizeof(DROPFILES) ? static_cast<const BYTE*>(GlobalLock(drop)) : nullptr;
    if (!bytes)
        return names;
    DROPFILES header{};
    // Copied out, so the header is read without relying on the block's alignment.
    std::memcpy(&header, bytes, sizeof(header));
    const SIZE_T start = header.pFiles;
    // The names must begin behind the header and inside the block; otherwise the list is empty.
    if (start >= sizeof(DROPFILES) && start < size) {
        const BYTE* at = bytes + start;
        const BYTE* end = bytes + size;
        const std::size_t unit = header.fWide ? sizeof(wchar_t) : 1;
        while (at + unit <= end) {
            std::size_t length = 0;
            auto zeroAt = [&](std::size_t i) {
                // A wide unit is zero only if all its bytes are; comparing bytes also works at an
                // offset not aligned for wchar_t.
                return std::all_of(at + i * unit, at + (i + 1) * unit,
                                   [](BYTE b) { return b == 0; });
            };
            while (at + (length + 1) * unit <= end && !zeroAt(length))
                ++length;
            // An empty name ends the list, and so does one without its zero; names found earlier
            // are kept. Narrow "a\0bc\0\0" gives "a" and "bc".
            if (length == 0 || at + (length + 1) * unit > end)
                break;
            if (header.fWide) {
                std::wstring name(length, L'\0');
                std::memcpy(name.data(), at, length * unit);
                names.push_back(std::move(name));
            } else {
                names.push_back(platform::WidePath(
                    std::string_view(reinterpret_cast<const char*>(at), length)));
            }
            at += (length + 1) * unit;
        }
    }
    GlobalUnlock(drop);
    return names;
}

} // namespace

UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch) {
    const std::vector<std::wstring> names = Names(hDrop);
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(names.size());
    if (iFile >= names.size())
        return 0;
    const std::wstring& name = names[iFile];
    if (!lpszFile)
        return static_cast<UINT>(name.size());
    if (cch == 0)
        return 0;
    // A cch of 3 copies "ab" of "abc" and answers 2. The check for zero above keeps cch - 1 from
    // wrapping.
    const std::size_t copied = std::min<std::size_t>(name.size(), cch - 1);
    std::wmemcpy(lpszFile, name.data(), copied);
    lpszFile[copied] = L'\0';
    return static_cast<UINT>(copied);
}
