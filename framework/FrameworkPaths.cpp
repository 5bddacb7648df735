/*
 * Cuts paths into folder, name and extension by the lengths platform::SplitFilePath reports, and
 * finds the program's own file and folder. FolderEnd supplies the cut position, so a path whose
 * only separator is its first character counts as having no folder.
 */
#include "framework/FrameworkPaths.h"

#include "platform/base/Paths.h"

namespace {

constexpr DWORD kModulePathLength = 1024;

// The end of the folder part: after its last separator, unless that separator is the path's
// first character.
int FolderEnd(const platform::PathParts& parts) {
    return parts.folder.size() > 1 ? static_cast<int>(parts.folder.size()) : 0;
}

} // namespace

CString ExtractFolderPath(const CString& path) {
    const int end = FolderEnd(platform::SplitFilePath(path.Str()));
    return end > 0 ? path.Left(end - 1) : CString();
}

CString ExtractFileName(const CString& path, bool keepExtension) {
    const platform::PathParts parts = platform::SplitFilePath(path.Str());
    // The size includes the dot, so ".txt" (4) is cut while ".html" (5) stays.
    if (!keepExtension && !parts.extension.empty() && parts.extension.size() <= 4)
        return CString(parts.stem);
    return CString(parts.name);
}

bool SplitPath(const CString& path, CString* folder, CString* name, CString* extension) {
    if (path.IsEmpty() || (folder == nullptr && name == nullptr))
        return false;
    const platform::PathParts parts = platform::SplitFilePath(path.Str());
    const int folderEnd = FolderEnd(parts);
    if (folder != nullptr)
        *folder = path.Left(folderEnd);
    // For "/a/b.txt" the folder ends at 3 and the name's length is 8 - 3 - 4 = 1, which leaves
    // "b".
    if (name != nullptr)
        *name = path.Mid(folderEnd,
                         path.GetLength() - folderEnd - static_cast<int>(parts.extension.size()));
    if (extension != nullptr)
        *extension = CString(parts.extension.substr(parts.extension.empty() ? 0 : 1));
    return true;
}

CString GetModuleFilePath() {
    wchar_t buffer[kModulePathLength] = {};
    // A null module asks for the program's own executable.
    GetModuleFileNameW(nullptr, buffer, kModulePathLength);
    return CString(buffer);
}

CString GetModuleFolder() {
    const CString path = GetModuleFilePath();
    return path.Left(FolderEnd(platform::SplitFilePath(path.Str())));
}
