#include "framework/ToolkitRegistry.h"

#include "platform/base/Registry.h"

CString GetToolkitSectionPath(const CString& section) {
    return CString(L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\") + section;
}

bool ToolkitSectionExists(const CString& sectionPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sectionPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
