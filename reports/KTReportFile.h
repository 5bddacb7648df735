#pragma once
// The one place where a report reaches the disk. Every report file is written by
// WriteReportFile and by nothing else, so that how the bytes get there (a temporary file
// beside the target and a rename, keeping the old report until the new one is complete) is
// decided here alone.

#include <string>

namespace reports {

// Writes the bytes as the whole content of the file at the path; true when all of them were
// written.
bool WriteReportFile(const std::string& bytes, const std::string& path);

} // namespace reports
