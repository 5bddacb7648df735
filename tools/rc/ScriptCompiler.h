#pragma once
// Compiles a resource script with everything it includes into resources: MENU, MENUEX,
// DIALOGEX, STRINGTABLE, ACCELERATORS, TOOLBAR, BITMAP, ICON, CURSOR, VERSIONINFO, RCDATA,
// HTML, MANIFEST and resources of custom types, from inline data or files. LANGUAGE,
// CHARACTERISTICS and VERSION statements and memory options are read and ignored: the
// program has one language. Files named by the script are looked for beside the file that
// names them, beside the script, then in the include folders.

#include "tools/rc/Resource.h"

#include <filesystem>
#include <vector>

namespace rc {

struct CompileOutput {
    std::vector<CompiledResource> resources;
    // Every file read: the script, what it includes and the files its resources are made of.
    std::vector<std::filesystem::path> dependencies;
};

// Throws RcError at the first error.
CompileOutput CompileScript(const std::filesystem::path& script,
                            const std::vector<std::filesystem::path>& includeDirs);

} // namespace rc
