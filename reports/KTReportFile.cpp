#include "reports/KTReportFile.h"

#include "platform/base/AtomicFile.h"

#include <cstdint>
#include <span>

namespace reports {

bool WriteReportFile(const std::string& bytes, const std::string& path) {
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    return platform::WriteFileAtomically(path, content);
}

} // namespace reports
