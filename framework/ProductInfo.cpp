/*
 * Reads the product version from the module file's version resource, and matches link prefixes at
 * the start of a text. The two functions share nothing. GetProductVersionString formats the 16-bit
 * halves of the fixed version block and, on request, turns the text into a number.
 */
#include "framework/ProductInfo.h"

#include "framework/FrameworkPaths.h"
#include "platform/base/StringFormat.h"
#include "platform/base/VersionInfo.h"

#include <algorithm>
#include <cwchar>
#include <vector>

CString GetProductVersionString(double* number) {
    CString text;
    const CString module = GetModuleFilePath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(module, &handle);
    // VerQueryValueW returns a pointer into this buffer, so the buffer must live as long as info
    // is read.
    std::vector<unsigned char> block(size);
    void* fixed = nullptr;
    UINT length = 0;
    if (size > 0 && GetFileVersionInfoW(module, handle, size, block.data()) &&
        VerQueryValueW(block.data(), L"\\", &fixed, &length) && fixed != nullptr) {
        const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
        // Each DWORD packs two parts, the upper 16 bits first: 0x00020005 gives "2.5".
        text.Format(L"%1d.%1d", HIWORD(info->dwProductVersionMS), LOWORD(info->dwProductVersionMS));
        if (info->dwProductVersionLS != 0) {
            CString tail;
            tail.Format(L".%1d.%1d", HIWORD(info->dwProductVersionLS),
                        LOWORD(info->dwProductVersionLS));
            text += tail;
        }
    }
    // Without version information the text is empty, has no point and converts to 0.
    if (number != nullptr) {
        std::wstring digits = text.Str();
        const auto point = digits.find(L'.');
        if (point != std::wstring::npos)
            digits.erase(std::remove(digits.begin() + static_cast<std::ptrdiff_t>(point) + 1,
                                     digits.end(), L'.'),
                         digits.end());
        *number = std::wcstod(digits.c_str(), nullptr);
    }
    return text;
}

const wchar_t* FindUrlPrefix(const wchar_t* text) {
    static const wchar_t* const kPrefixes[] = {L"http://", L"https://", L"www.",    L"mailto:",
                                               L"ftp://",  L"news:",    L"file://", L"gopher://",
                                               L"telnet:", L"wais:",    L"afp:"};
    if (text == nullptr || *text == L'\0')
        return nullptr;
    // No entry is the start of another, so their order does not affect the result. The pointer
    // returned is the table's own string, not a place in the text, and must not be freed.
    for (const wchar_t* prefix : kPrefixes) {
        if (std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0)
            return prefix;
    }
    return nullptr;
}
