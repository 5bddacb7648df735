#pragma once
// Starting other programs: always a program and its arguments through posix_spawnp, never a
// command line through a shell. Tests replace the runner so that nothing is started.

#include <functional>
#include <string>
#include <vector>

namespace platform::shell {

struct ProcessResult {
    bool started = false;  // the program could be run at all
    bool finished = false; // it ended within the time allowed (only when waited for)
    int exitCode = -1;     // its exit status when it finished
    std::string output;    // what it wrote on its standard output (only when waited for)
};

struct ProcessRequest {
    std::vector<std::string> argv; // argv[0] is looked up on PATH
    std::string directory;         // the program's working folder; empty: this process's
    bool wait = false;             // wait for the end and collect the output
    int timeoutMs = 5000;          // when waiting: longer runs are killed and report unfinished
};

using ProcessRunner = std::function<ProcessResult(const ProcessRequest&)>;

// Runs a request through the installed runner (posix_spawnp unless a test installed another).
ProcessResult RunProcess(const ProcessRequest& request);
// Installs a runner; an empty one restores the real one.
void SetProcessRunner(ProcessRunner runner);
// The real runner.
ProcessResult SpawnProcess(const ProcessRequest& request);

} // namespace platform::shell
