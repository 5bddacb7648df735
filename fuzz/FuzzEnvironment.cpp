#include "fuzz/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::filesystem::path MakeScratchFolder() {
    setenv("PELLMARK_DISPLAY", "headless", 1);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    setenv("PELLMARK_CONFIG_DIR", pattern.c_str(), 1);
    return pattern;
}

// Removed by its own destructor: a cleanup registered before the path was made would run after
// the path was gone.
struct ScratchFolder {
    std::filesystem::path path = MakeScratchFolder();
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

// The font libraries keep their caches where the leak checker cannot follow them (patterns the
// font matcher holds by offsets, the results of its worker thread): what they allocate while a
// target draws text is theirs, not a reader's, as the display tests count it too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

const std::filesystem::path& FuzzScratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

void FuzzRequire(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}
