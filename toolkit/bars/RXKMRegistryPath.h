#pragma once
// Where a saver or loader of the toolkit keeps its state: the explicit path when one is given,
// else "SOFTWARE\<registry key>\<profile name>\<section>\" of the running application.

#include "platform/base/String.h"

CString RXKMGetRegistryPath(LPCWSTR lpszDefaultSection, LPCWSTR lpszPath = nullptr);

// A saver's key: that path followed by the key's own name ("%sRXKToolbarParameters").
CString RXKMGetRegistryKey(LPCWSTR lpszDefaultSection, LPCWSTR lpszPath, LPCWSTR lpszKeyName);
