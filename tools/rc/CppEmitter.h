#pragma once
// Writes compiled resources as a C++ source file: one aligned byte array per resource, the
// table of entries, its registration with the process (platform/base/ResourceTable.h) and an
// anchor symbol that the link asks for, so that the table is linked in even from a static
// library whose other code nobody references.

#include "tools/rc/Resource.h"

#include <string>
#include <vector>

namespace rc {

std::string EmitCpp(const std::vector<CompiledResource>& resources, const std::string& anchor,
                    const std::string& scriptName);

} // namespace rc
