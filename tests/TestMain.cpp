// The entry point of every test program. Tests never touch the user's own settings or
// display: each process gets a temporary folder and a registry folder of its own, removed
// when it ends, and the headless display unless the environment asks for another.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLMARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELLMARK_ASAN 1
#endif

#ifdef PELLMARK_ASAN
// Leaks inside system libraries only, which keep caches for the life of the process:
// fontconfig's pattern and language caches, made while Pango loads fonts. Ours still fail.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

std::filesystem::path scratch;

void RemoveScratch() {
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("PELLMARK_DISPLAY", "headless", 0);
    // Everything a test writes for a while (temporary files, settings, demo layouts) goes
    // below one folder of this process, so nothing is left behind however a test forgets.
    // The folder goes after every static object of the process: the settings store is one,
    // and it writes its file when it is destroyed.
    std::atexit(RemoveScratch);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
        scratch = pattern;
        setenv("TMPDIR", pattern.c_str(), 1);
        if (std::getenv("PELLMARK_CONFIG_DIR") == nullptr) {
            const std::filesystem::path configFolder = scratch / "config";
            std::error_code ignored;
            if (std::filesystem::create_directory(configFolder, ignored)) {
                setenv("PELLMARK_CONFIG_DIR", configFolder.c_str(), 1);
            }
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
