#pragma once
// The single-instance channel that stands in for DDE from the shell: the first instance of a
// program listens on a Unix domain socket in a folder only its user may enter; a later start
// connects and sends its command text ("[open(\"...\")]" and the like) and ends. The first
// instance reads the text on the user-interface thread (a timer of the window system polls
// the socket), hands every well-formed command of the program to its handler and answers
// whether the handler carried it out; anything else is dropped unanswered. Neither side
// trusts the other: the folder must be the user's own, private, real folder, and each side
// speaks only to a peer of the same user.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::shell {

class InstanceChannel {
public:
    // Answers whether the command was carried out (or, for one that waits its turn, taken).
    using Handler = std::function<bool(const std::wstring& command)>;

    // What became of a command sent to the running instance.
    enum class Delivery {
        NoInstance, // nobody of this user listens: nothing was sent
        Done,       // the running instance carried it out
        NotDone,    // it was sent, but the instance refused it or did not answer
    };

    // Longest command text accepted, in bytes.
    static constexpr std::size_t kMaxCommand = 16 * 1024;
    // How long a sender waits for the answer: a print runs before it is answered.
    static constexpr int kAnswerWaitMs = 60 * 1000;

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
    // Sends the text to the running instance of this user and waits for its answer.
    Delivery Send(const std::wstring& command) const;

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
    // Whether the path is a real folder (no symbolic link) of that user that no one else may
    // enter, read or write.
    static bool IsPrivateFolder(const std::string& folder, uid_t user);
    // Whether the process at the other end of the connected socket runs as that user.
    static bool IsPeerUser(int fd, uid_t user);

private:
    struct Connection {
        int fd;
        std::string bytes;
    };
    std::string Folder() const;

    std::string program_;
    int listener_ = -1;
    std::vector<Connection> connections_;
    Handler handler_;
    std::uintptr_t timer_ = 0;
};

} // namespace platform::shell
