#pragma once
// Runs part of a test in a child process whose address space may grow by at most a given
// amount (RLIMIT_AS), so an input that makes a reader allocate beyond it fails in the child
// instead of exhausting the machine, and the test sees the failure. Under the address
// sanitizer, which reserves terabytes of address space, the child runs without the limit.

#include "tests/Sanitizers.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>

// True when `body` ran to its end in the child and answered true.
inline bool RunsWithinMemory(std::size_t extraBytes, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
#ifndef PELLMARK_ASAN
        unsigned long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) {
                pages = 0;
            }
            std::fclose(statm);
        }
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extraBytes;
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
#endif
        bool held = false;
        try {
            held = body();
        } catch (...) {
        }
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
