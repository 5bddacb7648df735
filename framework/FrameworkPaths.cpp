#include "framework/FrameworkPaths.h"

#include "platform/base/Paths.h"

namespace {

constexpr const wchar_t* kSeparators = L"\\:/";
constexpr DWORD kModulePathLength = 1024;

int LastSeparator(const CString& path) {
    const auto found = path.Str().find_last_of(kSeparators);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

} // namespace

CString ExtractFolderPath(const CString& path) {
    const int separator = LastSeparator(path);
    return separator > 0 ? path.Left(separator) : CString();
}

CString ExtractFileName(const CString& path, bool keepExtension) {
    CString name = path.Mid(LastSeparator(path) + 1);
    if (!keepExtension) {
        const int dot = name.ReverseFind(L'.');
        if (dot >= 0 && name.GetLength() - dot <= 4)
            name = name.Left(dot);
    }
    return name;
}

bool SplitPath(const CString& path, CString* folder, CString* name, CString* extension) {
    if (path.IsEmpty() || (folder == nullptr && name == nullptr))
        return false;
    const int separator = LastSeparator(path);
    const int folderEnd = separator > 0 ? separator + 1 : 0;
    const int dot = path.ReverseFind(L'.');
    const int extensionPoint = dot >= 0 ? dot : path.GetLength();
    if (folder != nullptr)
        *folder = path.Left(folderEnd);
    if (name != nullptr)
        *name = extensionPoint > folderEnd ? path.Mid(folderEnd, extensionPoint - folderEnd)
                                           : CString();
    if (extension != nullptr)
        *extension = dot >= 0 ? path.Mid(dot + 1) : CString();
    return true;
}

CString GetModuleFilePath() {
    wchar_t buffer[kModulePathLength] = {};
    GetModuleFileNameW(nullptr, buffer, kModulePathLength);
    return CString(buffer);
}

CString GetModuleFolder() {
    const CString path = GetModuleFilePath();
    const int separator = LastSeparator(path);
    return separator > 0 ? path.Left(separator + 1) : CString();
}
