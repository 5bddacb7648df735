#pragma once
// Paths split at any of "\", ":" and "/": a path's folder part ends at its last separator.

#include "platform/base/String.h"

// The part before the last separator; empty when there is none or it is the first character.
CString ExtractFolderPath(const CString& path);
// The part after the last separator. Without `keepExtension` an extension of up to three
// characters (after the last "." of that part) is cut.
CString ExtractFileName(const CString& path, bool keepExtension);
// Any output may be null; false (nothing written) for an empty path or when neither the
// folder nor the name is asked for. The folder keeps its last separator; the extension
// follows the last "." of the whole path.
bool SplitPath(const CString& path, CString* folder, CString* name, CString* extension);
// The program file's folder with its trailing separator; empty when the path has no
// separator after its first character.
CString GetModuleFolder();
CString GetModuleFilePath();
