#pragma once
// Starting other programs: always a program and its arguments through posix_spawnp, never a
// command line through a shell. A program whose answer is wanted is either waited for or
// left to answer while the message loop goes on. Tests replace the runner so that nothing is
// started.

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
using ProcessDone = std::function<void(const ProcessResult&)>;

// Runs a request through the installed runner (posix_spawnp unless a test installed another).
ProcessResult RunProcess(const ProcessRequest& request);
// Runs a request as one that is waited for (its output collected, its time limited) without
// waiting: the message loop goes on, and `done` gets the result on the user-interface thread
// from the loop once the program ended or its time was up. An installed runner answers at
// once, and `done` is called before this returns.
void RunProcessThen(ProcessRequest request, ProcessDone done);
// Installs a runner; an empty one restores the real one.
void SetProcessRunner(ProcessRunner runner);
// The real runner.
ProcessResult SpawnProcess(const ProcessRequest& request);

} // namespace platform::shell
