#pragma once
// What the framework needs of the toolkit's registry persistence: the registry path of a
// section of the saved user-interface state, and whether a section exists. The running
// application's workspace names the path; without one the sections lie under
// HKEY_CURRENT_USER\SOFTWARE\Varnholt\Pellmark\Settings\.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The section's path below HKEY_CURRENT_USER; an empty section gives the base path, which
// ends in "\".
CString GetToolkitSectionPath(const CString& section);
// Whether the section's key can be opened for reading on the user branch.
bool ToolkitSectionExists(const CString& sectionPath);
