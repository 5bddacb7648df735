#pragma once
// The single-instance channel that stands in for DDE from the shell: the first instance of a
// program on a display listens on a Unix domain socket in a folder only its user may enter; a
// later start on the same display, with the same settings folder, connects and sends its
// command text ("[open(\"...\")]" and the like) and ends. Each display and settings folder has
// a socket of its own, and a start without a display neither listens nor sends: it runs by
// itself. The first instance reads the text on the user-interface thread (a timer of the
// window system polls the socket), says at once that it took a well-formed command of the
// program, hands it to its handler and answers whether the handler carried it out, and why
// not; anything else is dropped unanswered. A start waits a bounded time for each step: an
// instance too busy to take a command in time never carries it out, so the start may. Neither
// side trusts the other: the folder must be the user's own, private, real folder, and each
// side speaks only to a peer of the same user.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::shell {

class InstanceChannel {
public:
    // What the running instance says of a command: carried out (or, for one that waits its
    // turn, taken), or not, and why not in the words it showed its user.
    struct Answer {
        Answer(bool isDone = false, std::wstring why = {}) : done(isDone), reason(std::move(why)) {}
        bool done;
        std::wstring reason;
    };
    using Handler = std::function<Answer(const std::wstring& command)>;

    // What became of a command sent to the running instance.
    enum class Delivery {
        NoInstance, // nobody of this user listens for this display and settings folder, or
                    // there is no display: nothing was sent
        Busy,       // an instance listens but did not take the command in time: it never
                    // carries it out
        Done,       // the running instance carried it out
        NotDone,    // it took the command and refused it, or did not answer in time
    };

    // How long a start waits: for a place in the running instance's queue, for the instance to
    // take the command (it polls its channel ten times a second while its loop runs), and for
    // the answer to a command it took (a print runs before it is answered).
    struct Waits {
        int connectMs = 5 * 1000;
        int takeMs = 10 * 1000;
        int answerMs = 60 * 1000;
    };

    // Longest command text accepted, in bytes.
    static constexpr std::size_t kMaxCommand = 16 * 1024;
    // Longest reason of a refusal passed back, in characters.
    static constexpr std::size_t kMaxReason = 1024;

    explicit InstanceChannel(std::string program);
    InstanceChannel(std::string program, Waits waits);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // The socket's path: $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp) / "<program>-<uid>" /
    // "instance-<key>", the key standing for the display and the settings folder the
    // environment names at the first call (the path stays for the channel's life). Empty
    // without a display, or when the name would not fit a socket address.
    std::string SocketPath() const;
    // The display the program shows on, as the environment names it: the X display
    // ("x11 host:N", the screen left out and "unix" taken as the local host) or else the
    // Wayland one ("wayland NAME"); empty when there is none.
    static std::string DisplayName();
    // Becomes the first instance: true when listening. False when another instance answers
    // (send it the command instead), there is no display, or the folder is not safely ours. A
    // socket file left by a crashed instance is replaced; one whose instance is too busy to
    // accept is not.
    bool Listen();
    bool IsListening() const { return listener_ >= 0; }
    // Sends the text to the running instance of this user, display and settings folder and
    // waits for its answer; a refusal's reason goes to `reason`.
    Delivery Send(const std::wstring& command, std::wstring* reason = nullptr) const;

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
    Waits waits_;
    // Fixed by the first call that needs it (see SocketPath).
    mutable std::optional<std::string> path_;
    int listener_ = -1;
    std::vector<Connection> connections_;
    Handler handler_;
    std::uintptr_t timer_ = 0;
};

} // namespace platform::shell
