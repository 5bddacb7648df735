// The single-instance channel (see InstanceChannel.h).

#include "platform/shell/InstanceChannel.h"

#include "platform/base/Registry.h"
#include "platform/base/TextEncoding.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr std::size_t kMaxWaitingConnections = 8;
// The running instance's answers to a command: one byte as soon as it takes it, then one byte
// for the outcome, a refusal followed by its reason (UTF-8).
constexpr char kTaken = '+';
constexpr char kDone = '1';
constexpr char kNotDone = '0';

InstanceChannel*& TimerChannel() {
    static InstanceChannel* channel = nullptr;
    return channel;
}

void PollTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (InstanceChannel* channel = TimerChannel())
        channel->Poll();
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Connects to the socket at the path, waiting at most `waitMs` for a place in its queue (the
// send timeout bounds a Unix socket's connect); -1 with errno EAGAIN when the queue stayed
// full. With 0 it does not wait at all.
int Connect(const std::string& path, int waitMs) {
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        errno = EINVAL;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (waitMs == 0 ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0)
        return -1;
    if (waitMs > 0) {
        const timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    int connected = 0;
    while ((connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address)) != 0 &&
           errno == EINTR) {
    }
    if (connected != 0) {
        const int error = errno;
        close(fd);
        errno = error == EWOULDBLOCK ? EAGAIN : error;
        return -1;
    }
    return fd;
}

// Waits until the socket has something to read or `until` passes; false at the limit.
bool WaitToRead(int fd, std::chrono::steady_clock::time_point until) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A reason as the other side may show it: no control characters, at most kMaxReason of them.
std::wstring PrintableReason(std::wstring reason) {
    if (reason.size() > InstanceChannel::kMaxReason)
        reason.resize(InstanceChannel::kMaxReason);
    for (wchar_t& c : reason)
        if (c < 0x20 || c == 0x7F)
            c = L' ';
    return reason;
}

// 64-bit FNV-1a: the channel's key need only part displays and folders, not hide them.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

InstanceChannel::InstanceChannel(std::string program) : InstanceChannel(std::move(program), {}) {}

InstanceChannel::InstanceChannel(std::string program, Waits waits)
    : program_(std::move(program)), waits_(waits) {}

InstanceChannel::~InstanceChannel() {
    if (timer_ != 0) {
        KillTimer(nullptr, timer_);
        if (TimerChannel() == this)
            TimerChannel() = nullptr;
    }
    for (const Connection& connection : connections_)
        close(connection.fd);
    if (listener_ >= 0) {
        close(listener_);
        unlink(SocketPath().c_str());
    }
}

std::string InstanceChannel::DisplayName() {
    if (const char* x = std::getenv("DISPLAY"); x != nullptr && *x) {
        std::string name = x;
        // ":0", ":0.1" and "unix:0" are one display: its screens share the session.
        const std::size_t colon = name.rfind(':');
        if (colon != std::string::npos) {
            if (const std::size_t dot = name.find('.', colon); dot != std::string::npos)
                name.erase(dot);
            if (name.compare(0, colon, "unix") == 0)
                name.erase(0, colon);
        }
        return "x11 " + name;
    }
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland)
        return std::string("wayland ") + wayland;
    return {};
}

std::string InstanceChannel::Folder() const {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    std::string base = runtime && *runtime ? runtime : temp && *temp ? temp : "/tmp";
    return base + "/" + program_ + "-" + std::to_string(getuid());
}

std::string InstanceChannel::SocketPath() const {
    if (!path_) {
        path_.emplace();
        const std::string display = DisplayName();
        if (!display.empty()) {
            // The settings folder as the file system knows it, however the environment
            // spells it.
            std::error_code ignored;
            const std::filesystem::path settings = std::filesystem::weakly_canonical(
                std::filesystem::absolute(RegistryFolderFromEnvironment(), ignored), ignored);
            char key[17];
            std::snprintf(
                key, sizeof key, "%016llx",
                static_cast<unsigned long long>(Fnv1a(display + '\0' + settings.string())));
            const std::string path = Folder() + "/instance-" + key;
            sockaddr_un address;
            if (FillAddress(path, address))
                *path_ = path;
        }
    }
    return *path_;
}

bool InstanceChannel::Listen() {
    if (listener_ >= 0)
        return true;
    const std::string path = SocketPath();
    sockaddr_un address;
    if (!FillAddress(path, address) || program_.empty() || program_.find('/') != std::string::npos)
        return false;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if ((mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || !IsPrivateFolder(folder, getuid()))
        return false;

    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const mode_t oldMask = umask(0077);
    int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        // Asked without waiting: a running instance answers, or its queue is full while it is
        // busy; only a socket nobody listens on was left by an instance that is gone.
        if (int other = Connect(path, 0); other >= 0 || errno == EAGAIN) {
            if (other >= 0)
                close(other);
        } else {
            unlink(path.c_str());
            bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    umask(oldMask);
    if (bound != 0 || chmod(path.c_str(), 0600) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    listener_ = fd;
    return true;
}

InstanceChannel::Delivery InstanceChannel::Send(const std::wstring& command,
                                                std::wstring* reason) const {
    // The command names files: their names travel as the bytes they are on disk.
    const std::string bytes = WideToUtf8(command, InvalidUtf8::Escape);
    if (bytes.size() > kMaxCommand)
        return Delivery::NotDone;
    // A socket in a folder someone else made, or held by another user's process, is not our
    // running instance: it learns nothing of the command.
    const std::string path = SocketPath();
    if (path.empty() || !IsPrivateFolder(std::filesystem::path(path).parent_path(), getuid()))
        return Delivery::NoInstance;
    int fd = Connect(path, waits_.connectMs);
    if (fd < 0)
        return errno == EAGAIN ? Delivery::Busy : Delivery::NoInstance;
    if (!IsPeerUser(fd, getuid())) {
        close(fd);
        return Delivery::NoInstance;
    }
    // The connect's limit bounds each send too.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    // A text the instance has not had whole is never carried out there.
    if (sent != bytes.size() || shutdown(fd, SHUT_WR) != 0) {
        close(fd);
        return Delivery::Busy;
    }
    using Clock = std::chrono::steady_clock;
    char taken = 0;
    if (!WaitToRead(fd, Clock::now() + std::chrono::milliseconds(waits_.takeMs))) {
        // Taken later, the command finds this end gone and is dropped.
        close(fd);
        return Delivery::Busy;
    }
    if (recv(fd, &taken, 1, 0) != 1 || taken != kTaken) {
        close(fd);
        return Delivery::NotDone;
    }
    std::string answer;
    const auto until = Clock::now() + std::chrono::milliseconds(waits_.answerMs);
    char buffer[1024];
    while (answer.size() <= 1 + 4 * kMaxReason && WaitToRead(fd, until)) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    if (!answer.empty() && answer.front() == kDone)
        return Delivery::Done;
    if (reason != nullptr && answer.size() > 1 && answer.front() == kNotDone)
        *reason =
            PrintableReason(Utf8ToWide(std::string_view(answer).substr(1), InvalidUtf8::Escape));
    return Delivery::NotDone;
}

int InstanceChannel::Poll() {
    if (listener_ < 0)
        return 0;
    while (true) {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        if (!IsPeerUser(fd, getuid())) {
            close(fd);
            continue;
        }
        if (connections_.size() >= kMaxWaitingConnections) {
            close(connections_.front().fd);
            connections_.erase(connections_.begin());
        }
        connections_.push_back({fd, {}});
    }
    // Complete texts leave the list before any handler runs: a handler that shows a dialog
    // lets the timer poll again meanwhile.
    std::vector<Connection> complete;
    for (auto it = connections_.begin(); it != connections_.end();) {
        bool done = false;
        bool refused = false;
        char buffer[4096];
        while (true) {
            ssize_t n = recv(it->fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                it->bytes.append(buffer, static_cast<std::size_t>(n));
                if (it->bytes.size() > kMaxCommand) {
                    refused = true;
                    break;
                }
                continue;
            }
            if (n == 0)
                done = true;
            else if (errno == EINTR)
                continue;
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                refused = true;
            break;
        }
        if (done && !refused) {
            complete.push_back(std::move(*it));
        } else if (refused) {
            close(it->fd);
        } else {
            ++it;
            continue;
        }
        it = connections_.erase(it);
    }
    int handed = 0;
    for (Connection& connection : complete) {
        if (connection.bytes.find('\0') == std::string::npos) {
            const std::wstring command = Utf8ToWide(connection.bytes, InvalidUtf8::Escape);
            // A sender that gave up waiting is gone: its start carries the command out itself.
            if (IsCommand(command) && handler_ &&
                send(connection.fd, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                const Answer answer = handler_(command);
                std::string reply(1, answer.done ? kDone : kNotDone);
                // The reason may name the file: its name goes back as the bytes it came as.
                if (!answer.done)
                    reply += WideToUtf8(PrintableReason(answer.reason), InvalidUtf8::Escape);
                // The sender may be gone already; nothing waits on a full socket either.
                send(connection.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                ++handed;
            }
        }
        close(connection.fd);
    }
    return handed;
}

void InstanceChannel::PollFromMessageLoop(unsigned periodMs) {
    TimerChannel() = this;
    if (timer_ != 0)
        KillTimer(nullptr, timer_);
    timer_ = SetTimer(nullptr, 0, periodMs, PollTimer);
}

bool InstanceChannel::IsCommand(const std::wstring& command) {
    struct Form {
        const wchar_t* name;
        int arguments;
    };
    static constexpr Form kForms[] = {{L"open", 1}, {L"print", 1}, {L"printto", 4}};
    if (command.size() < 2 || command.front() != L'[' || command.back() != L']')
        return false;
    const std::wstring body = command.substr(1, command.size() - 2);
    const std::size_t paren = body.find(L'(');
    if (paren == std::wstring::npos || body.back() != L')')
        return false;
    const std::wstring name = body.substr(0, paren);
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if (name == f.name)
            form = &f;
    if (!form)
        return false;
    // "arg","arg",... up to the closing parenthesis.
    const std::wstring list = body.substr(paren + 1, body.size() - paren - 2);
    int count = 0;
    std::size_t i = 0;
    while (true) {
        if (i >= list.size() || list[i] != L'"')
            return false;
        // A quote inside an argument travels doubled.
        std::size_t close = list.find(L'"', i + 1);
        while (close != std::wstring::npos && close + 1 < list.size() && list[close + 1] == L'"')
            close = list.find(L'"', close + 2);
        if (close == std::wstring::npos)
            return false;
        for (std::size_t k = i + 1; k < close; ++k)
            if (list[k] < 0x20)
                return false;
        ++count;
        i = close + 1;
        if (i == list.size())
            break;
        if (list[i] != L',')
            return false;
        ++i;
    }
    return count == form->arguments;
}

bool InstanceChannel::IsPrivateFolder(const std::string& folder, uid_t user) {
    struct stat info;
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user &&
           (info.st_mode & 0077) == 0;
}

bool InstanceChannel::IsPeerUser(int fd, uid_t user) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == user;
}

} // namespace platform::shell
