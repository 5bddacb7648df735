/*
 * Formats an error for display, leaving out the line number when it is 0.
 */
#include "tools/rc/RcError.h"

namespace rc {

std::string RcError::Describe() const {
    std::string text = m_where.file;
    if (m_where.line > 0) {
        text += ":" + std::to_string(m_where.line);
    }
    return text + ": error: " + what();
}

} // namespace rc
