#pragma once
// Whole files read into memory with a cap on their size: a file larger than the cap is
// refused before (or, when it grows while being read, as soon as) more than the cap is held,
// so no file can make its reader allocate without bound.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

enum class FileReadOutcome { Read, Missing, TooLarge, Failed };

// Missing when there is no such file; Failed when it is not a regular file or cannot be read.
// Never waits for a FIFO or a device at the path.
FileReadOutcome ReadFileBytes(const std::filesystem::path& file, std::uint64_t maxBytes,
                              std::vector<std::uint8_t>& bytes);

} // namespace platform
