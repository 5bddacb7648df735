#pragma once
// The one place where a report reaches the disk. Every report file is written by
// WriteReportFile and by nothing else, so that how the bytes get there (a temporary file
// beside the target and a rename, keeping the old report until the new one is complete) is
// decided here alone.

#include <string>
#include <vector>

namespace reports {

// Writes the blocks of bytes, one after another, as the whole content of the file at the path;
// true when all of them were written.
bool WriteReportFile(const std::vector<std::string>& blocks, const std::string& path);

} // namespace reports
