/*
 * Builds the registry paths under which toolkit state is stored, from an explicit path or from the
 * running application's names.
 */
#include "toolkit/bars/RXKMRegistryPath.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"

// With registry key "Reg", profile "App" and section "Bars" the result is
// "SOFTWARE\Reg\App\Bars\".
CString RXKMGetRegistryPath(LPCWSTR lpszDefaultSection, LPCWSTR lpszPath) {
    if (lpszPath != nullptr && *lpszPath != L'\0') {
        return CString(lpszPath);
    }
    CString path = L"SOFTWARE\\";
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pszRegistryKey != nullptr && *app->m_pszRegistryKey != L'\0') {
        path += app->m_pszRegistryKey;
        path += L'\\';
    }
    // Without an application (tools, tests) there is no profile level, never an empty one.
    if (app != nullptr && app->m_pszProfileName != nullptr && *app->m_pszProfileName != L'\0') {
        path += app->m_pszProfileName;
        path += L'\\';
    }
    path += lpszDefaultSection ? lpszDefaultSection : L"";
    path += L'\\';
    return path;
}

// An explicit path is used unchanged, so it must end in a backslash: "A\B" and "Key" would give
// "A\BKey".
CString RXKMGetRegistryKey(LPCWSTR lpszDefaultSection, LPCWSTR lpszPath, LPCWSTR lpszKeyName) {
    return RXKMGetRegistryPath(lpszDefaultSection, lpszPath) + lpszKeyName;
}
