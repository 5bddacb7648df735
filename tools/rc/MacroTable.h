#pragma once
// The #define symbols of a resource script and the headers it includes, over a built-in set
// of the platform's documented constants (window and control styles, virtual keys, dialog
// and menu constants), so that scripts can name them without the platform's headers.

#include "tools/rc/RcError.h"

#include <string>
#include <unordered_map>

namespace rc {

struct Macro {
    std::wstring body;
    bool functionLike = false; // recorded so that a use can be refused clearly
    SourceLocation where;
};

class MacroTable {
public:
    MacroTable();

    void Define(const std::wstring& name, Macro macro);
    void Undefine(const std::wstring& name);
    const Macro* Find(const std::wstring& name) const;

private:
    std::unordered_map<std::wstring, Macro> m_macros;
};

} // namespace rc
