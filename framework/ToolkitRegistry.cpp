#include "framework/ToolkitRegistry.h"

#include "platform/base/Registry.h"
#include "toolkit/bars/RXKMWorkspace.h"

CString GetToolkitSectionPath(const CString& section) {
    // The application is the workspace; without one (tools, tests of the registry alone) the
    // sections lie where the program keeps them.
    if (CRXKMWorkspace* workspace = RXKMGetWorkspace())
        return workspace->GetRegSectionPath(section);
    return CString(L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\") + section;
}

bool ToolkitSectionExists(const CString& sectionPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sectionPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
