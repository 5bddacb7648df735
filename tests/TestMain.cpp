// The entry point of every test program. Tests never touch the user's own settings, display
// or running program: each process gets a temporary folder, a settings folder and a runtime
// folder of its own (every program a test starts inherits them, so none reaches a Pellmark the
// user has open), removed when it ends, no message bus, and the headless display unless the
// environment asks for another.

#include "Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef PELLMARK_ASAN
// Leaks inside system libraries only, which keep caches for the life of the process:
// fontconfig's pattern and language caches, made while Pango loads fonts, and the message
// buffer D-Bus keeps from the connection SDL opens to the session's bus; and the search path
// the C library's newlocale builds from LOCPATH (as a test of locales sets it) and never
// frees. Ours still fail.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:__argz_add_sep\n";
}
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
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("pellmark tests: no temporary folder of their own");
        return 1;
    }
    scratch = pattern;
    setenv("TMPDIR", pattern.c_str(), 1);
    // The folders the program keeps its settings and its single-instance channel in.
    const struct {
        const char* variable;
        const char* name;
    } folders[] = {{"PELLMARK_CONFIG_DIR", "config"}, {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& folder : folders) {
        const std::filesystem::path path = scratch / folder.name;
        std::error_code error;
        std::filesystem::create_directory(path, error);
        if (error) {
            std::fprintf(stderr, "pellmark tests: %s: %s\n", path.c_str(), error.message().c_str());
            return 1;
        }
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
        setenv(folder.variable, path.c_str(), 1);
    }
    // Nor the session's message bus: a bus address where none listens. With no address at all
    // the bus library forks a launcher at every start of the program, and a child forked while
    // another thread allocates hangs at its first allocation in the sanitizer build, holding
    // the start with it.
    const std::string bus = "unix:path=" + (scratch / "no-bus").string();
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
