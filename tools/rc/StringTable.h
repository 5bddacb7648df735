#pragma once
// The strings of every STRINGTABLE of a script, compiled into blocks: block n holds strings
// (n - 1) * 16 to (n - 1) * 16 + 15 as sixteen counted UTF-16 strings (a 16-bit count of code
// units, then the units, no terminator; 0 for a missing string).

#include "tools/rc/Resource.h"
#include "tools/rc/TokenStream.h"

#include <map>
#include <string>
#include <vector>

namespace rc {

class StringTable {
public:
    // Reads from after the STRINGTABLE keyword to its END.
    void Read(TokenStream& tokens);
    // One RT_STRING resource per block that holds a string, in block order.
    std::vector<CompiledResource> Compile() const;

private:
    struct Entry {
        std::wstring text;
        SourceLocation where;
    };
    std::map<std::uint16_t, Entry> m_strings;
};

} // namespace rc
