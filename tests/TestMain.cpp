// The entry point of every test program. Tests never touch the user's own settings or
// display: each process gets a registry folder of its own, removed when it ends, and the
// headless display unless the environment asks for another.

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

int main(int argc, char** argv) {
    setenv("PELLMARK_DISPLAY", "headless", 0);
    std::filesystem::path configFolder;
    if (std::getenv("PELLMARK_CONFIG_DIR") == nullptr) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            configFolder = pattern;
            setenv("PELLMARK_CONFIG_DIR", pattern.c_str(), 1);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!configFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(configFolder, ignored);
    }
    return result;
}
