#pragma once
// Where something is in a resource script, and the error the compiler stops with.

#include <stdexcept>
#include <string>

namespace rc {

struct SourceLocation {
    std::string file; // as given or found, for messages
    int line = 0;
};

class RcError : public std::runtime_error {
public:
    RcError(SourceLocation where, const std::string& message)
        : std::runtime_error(message), m_where(std::move(where)) {}

    const SourceLocation& Where() const { return m_where; }
    // "file:line: error: message"
    std::string Describe() const;

private:
    SourceLocation m_where;
};

} // namespace rc
