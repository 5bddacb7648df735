#pragma once
// The surroundings a fuzz target runs in: the headless display and a registry folder of its
// own, so no input ever reaches the user's settings. The folder is made on first use and
// removed when the process ends.

#include <filesystem>

const std::filesystem::path& FuzzScratchFolder();

// Aborts with the message unless the property holds, so the fuzzer reports the input.
void FuzzRequire(bool holds, const char* what);
