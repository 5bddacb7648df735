/*
 * Implements descriptor-level file calls over POSIX and does the text translation itself. _open
 * records a descriptor opened without _O_BINARY in a shared table; _read and _write look it up
 * there and either translate or pass the bytes straight through. _lseek clears the recorded end of
 * data, and _close drops the record. A descriptor without a record is treated as binary.
 */
#include "platform/base/LowIo.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

struct TextState {
    bool ended = false; // a Ctrl-Z was read
};

// The descriptors open in text mode.
struct TextFiles {
    std::mutex lock;
    std::unordered_map<int, TextState> files;
};

TextFiles& Texts() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* texts = new TextFiles;
    return *texts;
}

// Runs f on the descriptor's text state, or answers false for a binary descriptor.
template <class F> bool WithText(int fd, F f) {
    TextFiles& texts = Texts();
    // Held while f runs, so translated reads and writes take turns across all text descriptors. f
    // must not call anything that takes this lock again.
    std::lock_guard guard(texts.lock);
    const auto found = texts.files.find(fd);
    if (found == texts.files.end()) {
        return false;
    }
    f(found->second);
    return true;
}

// Repeats a read that a signal interrupted; end of file and other errors go back to the caller.
ssize_t ReadRaw(int fd, void* buffer, std::size_t count) {
    ssize_t result = 0;
    do {
        result = ::read(fd, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

// write may take only part of the data: if 60 of 100 bytes are taken, the next round offers the
// other 40. After a false answer some bytes may already be in the file.
bool WriteAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Translates in place: kept never runs ahead of i, so no unread byte is overwritten. The 4 bytes
// "a\r\nb" come back as 3, so a result below count does not mean the end of the data.
int ReadText(int fd, TextState& state, unsigned char* out, unsigned int count) {
    if (state.ended || count == 0) {
        return 0;
    }
    const ssize_t raw = ReadRaw(fd, out, count);
    if (raw <= 0) {
        return static_cast<int>(raw);
    }
    const auto length = static_cast<std::size_t>(raw);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = out[i];
        if (c == kCtrlZ) {
            // The data ends here; the file position stays on the Ctrl-Z.
            state.ended = true;
            ::lseek(fd, -static_cast<off_t>(length - i), SEEK_CUR);
            break;
        }
        if (c != '\r') {
            out[kept++] = c;
        } else if (i + 1 < length) {
            if (out[i + 1] == '\n') {
                ++i;
                out[kept++] = '\n';
            } else {
                out[kept++] = '\r';
            }
        } else {
            // A CR at the end of what was read: look at the next byte.
            unsigned char next = 0;
            // Without this look a CR LF pair split between two reads would arrive as CR and then
            // LF. Any byte other than LF is given back by seeking one byte back, so the next read
            // sees it.
            const ssize_t more = ReadRaw(fd, &next, 1);
            out[kept++] = (more == 1 && next == '\n') ? '\n' : '\r';
            if (more == 1 && next != '\n') {
                ::lseek(fd, -1, SEEK_CUR);
            }
        }
    }
    return static_cast<int>(kept);
}

int WriteText(int fd, const unsigned char* in, unsigned int count) {
    std::vector<unsigned char> translated;
    translated.reserve(count + count / 8 + 1);
    for (unsigned int i = 0; i < count; ++i) {
        // Every LF gets a CR, even one that already follows a CR: "\r\n" is written as "\r\r\n".
        if (in[i] == '\n') {
            translated.push_back('\r');
        }
        translated.push_back(in[i]);
    }
    return WriteAll(fd, translated.data(), translated.size()) ? static_cast<int>(count) : -1;
}

} // namespace

int _open(const char* filename, int oflag, int pmode) {
    if (!filename) {
        errno = EINVAL;
        return -1;
    }
    int flags = O_CLOEXEC;
    // The access mode is a two-bit value rather than separate flags, and read-only is 0, so it is
    // compared as a whole.
    switch (oflag & 3) {
    case _O_WRONLY:
        flags |= O_WRONLY;
        break;
    case _O_RDWR:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (oflag & _O_APPEND) {
        flags |= O_APPEND;
    }
    if (oflag & _O_CREAT) {
        flags |= O_CREAT;
    }
    if (oflag & _O_TRUNC) {
        flags |= O_TRUNC;
    }
    if (oflag & _O_EXCL) {
        flags |= O_EXCL;
    }
    // Used only when the call creates the file, and the umask still applies. Without _S_IWRITE, as
    // with the default pmode, later opens find a read-only file, but this descriptor can still
    // write.
    const mode_t mode = (pmode & _S_IWRITE) ? 0666 : 0444;
    const int fd = ::open(filename, flags, mode);
    if (fd >= 0 && !(oflag & _O_BINARY)) {
        TextFiles& texts = Texts();
        std::lock_guard guard(texts.lock);
        // Replaces any record left under the same number, so the new file starts with ended false.
        texts.files[fd] = TextState{};
    }
    return fd;
}

int _wopen(const wchar_t* filename, int oflag, int pmode) {
    if (!filename) {
        errno = EINVAL;
        return -1;
    }
    return _open(platform::NativePath(filename).c_str(), oflag, pmode);
}

int _read(int fd, void* buffer, unsigned int count) {
    if (!buffer && count > 0) {
        errno = EINVAL;
        return -1;
    }
    int result = 0;
    if (WithText(fd, [&](TextState& state) {
            result = ReadText(fd, state, static_cast<unsigned char*>(buffer), count);
        })) {
        return result;
    }
    return static_cast<int>(ReadRaw(fd, buffer, count));
}

int _write(int fd, const void* buffer, unsigned int count) {
    if (!buffer && count > 0) {
        errno = EINVAL;
        return -1;
    }
    int result = 0;
    if (WithText(fd, [&](TextState&) {
            result = WriteText(fd, static_cast<const unsigned char*>(buffer), count);
        })) {
        return result;
    }
    return WriteAll(fd, static_cast<const unsigned char*>(buffer), count) ? static_cast<int>(count)
                                                                          : -1;
}

long _lseek(int fd, long offset, int origin) {
    // Lets reading go on after a Ctrl-Z once the position is moved.
    WithText(fd, [](TextState& state) { state.ended = false; });
    return static_cast<long>(::lseek(fd, static_cast<off_t>(offset), origin));
}

int _commit(int fd) {
    return ::fsync(fd) == 0 ? 0 : -1;
}

int _close(int fd) {
    {
        TextFiles& texts = Texts();
        std::lock_guard guard(texts.lock);
        // Must come before the close: once the number is free, another thread's _open may receive
        // and record it, and erasing then would make that file binary.
        texts.files.erase(fd);
    }
    return ::close(fd);
}
