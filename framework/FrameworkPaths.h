#pragma once
// Paths split at "\" and "/" as the platform splits them (platform::SplitFilePath): a path's
// folder part ends at its last separator, and only the last name has an extension, so a dotted
// folder ("~/Plans.2027/") is never taken for one.

#include "platform/base/String.h"

// The part before the last separator; empty when there is none or it is the first character.
CString ExtractFolderPath(const CString& path);
// The part after the last separator. Without `keepExtension` an extension of up to three
// characters is cut.
CString ExtractFileName(const CString& path, bool keepExtension);
// Any output may be null; false (nothing written) for an empty path or when neither the
// folder nor the name is asked for. The folder keeps its last separator (none when that is
// the first character, whose separator then starts the name); the extension is the last
// name's, without its ".".
bool SplitPath(const CString& path, CString* folder, CString* name, CString* extension);
// The program file's folder with its trailing separator; empty when the path has no
// separator after its first character.
CString GetModuleFolder();
CString GetModuleFilePath();
