// The single-instance channel (see InstanceChannel.h).

#include "platform/shell/InstanceChannel.h"

#include "platform/base/TextEncoding.h"
#include "platform/user/User.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr std::size_t kMaxWaitingConnections = 8;
// The running instance's answer to a command: one byte.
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

int Connect(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InstanceChannel::InstanceChannel(std::string program) : program_(std::move(program)) {}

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

std::string InstanceChannel::Folder() const {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    std::string base = runtime && *runtime ? runtime : temp && *temp ? temp : "/tmp";
    return base + "/" + program_ + "-" + std::to_string(getuid());
}

std::string InstanceChannel::SocketPath() const {
    const std::string path = Folder() + "/instance";
    sockaddr_un address;
    return FillAddress(path, address) ? path : std::string();
}

bool InstanceChannel::Listen() {
    if (listener_ >= 0)
        return true;
    const std::string folder = Folder();
    const std::string path = SocketPath();
    sockaddr_un address;
    if (!FillAddress(path, address) || program_.empty() || program_.find('/') != std::string::npos)
        return false;
    if ((mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || !IsPrivateFolder(folder, getuid()))
        return false;

    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const mode_t oldMask = umask(0077);
    int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        if (int other = Connect(path); other >= 0) {
            close(other); // a running instance answers
        } else {
            unlink(path.c_str()); // left behind by an instance that is gone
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

InstanceChannel::Delivery InstanceChannel::Send(const std::wstring& command) const {
    // The command names files: their names travel as the bytes they are on disk.
    const std::string bytes = WideToUtf8(command, InvalidUtf8::Escape);
    if (bytes.size() > kMaxCommand)
        return Delivery::NotDone;
    // A socket in a folder someone else made, or held by another user's process, is not our
    // running instance: it learns nothing of the command.
    if (!IsPrivateFolder(Folder(), getuid()))
        return Delivery::NoInstance;
    int fd = Connect(SocketPath());
    if (fd < 0)
        return Delivery::NoInstance;
    if (!IsPeerUser(fd, getuid())) {
        close(fd);
        return Delivery::NoInstance;
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    char answer = kNotDone;
    if (sent == bytes.size() && shutdown(fd, SHUT_WR) == 0) {
        pollfd waiting{fd, POLLIN, 0};
        int ready = 0;
        while ((ready = poll(&waiting, 1, kAnswerWaitMs)) < 0 && errno == EINTR) {
        }
        if (ready > 0 && recv(fd, &answer, 1, 0) != 1)
            answer = kNotDone;
    }
    close(fd);
    return answer == kDone ? Delivery::Done : Delivery::NotDone;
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
            if (IsCommand(command) && handler_) {
                const char answer = handler_(command) ? kDone : kNotDone;
                // The sender may be gone already; nothing waits on a full socket either.
                send(connection.fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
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
