/*
 * Hands a report's blocks to the atomic file writer as byte views, in vector order, without
 * joining them into one buffer first.
 */
#include "reports/KTReportFile.h"

#include "platform/base/AtomicFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace reports {

bool WriteReportFile(const std::vector<std::string>& blocks, const std::string& path) {
    std::vector<std::span<const std::uint8_t>> content;
    content.reserve(blocks.size());
    for (const std::string& block : blocks) {
        // Each view borrows its block's memory, so nothing is copied here.
        content.emplace_back(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
    }
    return platform::WriteFileAtomically(path, content);
}

} // namespace reports
