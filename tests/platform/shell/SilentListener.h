#pragma once
// A socket where the single-instance channel's socket would be, that takes connections (up to
// `backlog` of them waiting, without blocking its owner) and never answers: what a start meets
// when the running program is too busy, or when something else listens there.

#include <algorithm>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::shell::testing {

// The listening socket; -1 when it cannot be made.
inline int SilentListener(const std::filesystem::path& path, int backlog = 4) {
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, backlog) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

} // namespace platform::shell::testing
