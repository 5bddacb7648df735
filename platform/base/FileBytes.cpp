#include "platform/base/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileReadOutcome ReadFileBytes(const std::filesystem::path& file, std::uint64_t maxBytes,
                              std::vector<std::uint8_t>& bytes) {
    // Opened without waiting: a FIFO (or a device) at the path would otherwise hold the
    // open until someone writes to it. Nothing but a regular file is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? FileReadOutcome::Missing : FileReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileReadOutcome::Failed;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return FileReadOutcome::TooLarge;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return FileReadOutcome::Failed;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > maxBytes) {
            ::close(fd);
            return FileReadOutcome::TooLarge;
        }
    }
    ::close(fd);
    return FileReadOutcome::Read;
}

} // namespace platform
