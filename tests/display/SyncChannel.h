#pragma once
// The test's side of the programs' sync channel on one X display: a number set on the root
// window's "_PELLMARK_SYNC_<pid>" property comes back on "_PELLMARK_SYNCED_<pid>" once the
// program with that pid has handled every input the server had before the request and shown
// what it painted. The input must have reached the server first: a tool that sent it has
// ended (xdotool flushes its requests as it closes its connection).

#include "tests/display/ChildProcess.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace pellmark::testing {

class SyncChannel {
public:
    explicit SyncChannel(std::string display);
    ~SyncChannel();
    SyncChannel(const SyncChannel&) = delete;
    SyncChannel& operator=(const SyncChannel&) = delete;

    // Whether the program answered before the deadline.
    bool Sync(pid_t pid, Clock::time_point deadline);
    // Whether the keyboard's focus is in a window of the program by the deadline: a window
    // manager gives it to a new window in its own time, and keys sent before that are lost.
    bool WaitForFocus(pid_t pid, Clock::time_point deadline);

private:
    bool Open();

    std::string m_name;
    void* m_display = nullptr; // the connection, opened on first use
    std::uint64_t m_last = 0;  // the number last asked for
};

} // namespace pellmark::testing
