#pragma once
// The single-instance channel that stands in for DDE from the shell: the first instance of a
// program listens on a Unix domain socket in a folder only its user may enter; a later start
// connects and sends its command text ("[open(\"...\")]" and the like) and ends. The first
// instance reads the text on the user-interface thread (a timer of the window system polls
// the socket) and hands every well-formed command of the program to its handler; anything
// else is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::shell {

class InstanceChannel {
public:
    using Handler = std::function<void(const std::wstring& command)>;

    // Longest command text accepted, in bytes.
    static constexpr std::size_t kMaxCommand = 16 * 1024;

    explicit InstanceChannel(std::string program);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // The socket's path: $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp) / "<program>-<uid>" /
    // "instance". Empty when the name would not fit a socket address.
    std::string SocketPath() const;
    // Becomes the first instance: true when listening. False when another instance answers
    // (send it the command instead) or the folder is not safely ours. A socket file left by a
    // crashed instance is replaced.
    bool Listen();
    bool IsListening() const { return listener_ >= 0; }
    // Sends the text to the running instance; false when none answers.
    bool Send(const std::wstring& command) const;

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    // Accepts and reads what is waiting, without blocking; hands complete, well-formed
    // commands to the handler. Returns how many were handed on.
    int Poll();
    // Polls from a timer of the window system every `periodMs` while listening; one channel
    // at a time.
    void PollFromMessageLoop(unsigned periodMs = 100);

    // Whether the text is one of the commands: [open("p")], [print("p")] or
    // [printto("p","printer","driver","port")], quoted arguments with any quote inside doubled.
    static bool IsCommand(const std::wstring& command);

private:
    struct Connection {
        int fd;
        std::string bytes;
    };
    void Deliver(const std::string& bytes);
    std::string Folder() const;

    std::string program_;
    int listener_ = -1;
    std::vector<Connection> connections_;
    Handler handler_;
    std::uintptr_t timer_ = 0;
};

} // namespace platform::shell
