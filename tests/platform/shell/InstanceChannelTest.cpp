#include "platform/shell/InstanceChannel.h"
#include "platform/base/Paths.h"
#include "tests/ScopedVariable.h"
#include "tests/platform/base/ForeignNames.h"
#include "tests/platform/shell/SilentListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::shell::InstanceChannel;
using Delivery = InstanceChannel::Delivery;
using platform::shell::testing::SilentListener;

namespace {

// Waits short enough for a test, long enough for a listener that polls.
constexpr InstanceChannel::Waits kShortWaits{200, 200, 10 * 1000};

// A send run in a child process, so that one that would wait without end cannot hold the
// test.
class ChildSend {
public:
    explicit ChildSend(const std::function<Delivery()>& send) : m_pid(fork()) {
        if (m_pid == 0)
            _exit(static_cast<int>(send()));
    }
    // Its delivery, or nothing when the child still waits after ten seconds (it is killed).
    std::optional<Delivery> Delivered() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? std::optional(static_cast<Delivery>(WEXITSTATUS(status)))
                                 : std::nullopt;
    }

private:
    pid_t m_pid;
};

class InstanceChannelTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellmark-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runtime = pattern;
        channelFolder.emplace("XDG_RUNTIME_DIR", runtime);
        // Every channel of a test is on one display with one settings folder unless it says
        // otherwise.
        display.emplace("DISPLAY", ":90");
        noWayland.emplace("WAYLAND_DISPLAY");
        settings.emplace("PELLMARK_CONFIG_DIR", runtime + "/config");
    }
    void TearDown() override { std::filesystem::remove_all(runtime); }

    std::vector<std::wstring> Received(InstanceChannel& channel) {
        std::vector<std::wstring> received;
        channel.SetHandler([&](const std::wstring& c) {
            received.push_back(c);
            return true;
        });
        channel.Poll();
        channel.SetHandler({});
        return received;
    }
    // A sender waits for the answer, so the listener is polled while it sends, as the running
    // program's timer does; the handler's answer goes back to the sender.
    Delivery SendWhilePolling(InstanceChannel& listener, const InstanceChannel& sender,
                              const std::wstring& command,
                              const InstanceChannel::Handler& handler) {
        listener.SetHandler(handler);
        std::future<Delivery> sent =
            std::async(std::launch::async, [&] { return sender.Send(command); });
        while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            listener.Poll();
        listener.SetHandler({});
        return sent.get();
    }
    Delivery SendWhilePolling(InstanceChannel& listener, const InstanceChannel& sender,
                              const std::wstring& command, std::vector<std::wstring>& received) {
        return SendWhilePolling(listener, sender, command, [&](const std::wstring& c) {
            received.push_back(c);
            return true;
        });
    }

    std::string runtime;
    std::optional<ScopedVariable> channelFolder;
    std::optional<ScopedVariable> display;
    std::optional<ScopedVariable> noWayland;
    std::optional<ScopedVariable> settings;
};

TEST_F(InstanceChannelTest, SecondProcessDeliversItsOpenCommand) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    const std::wstring command = L"[open(\"/tmp/a b.pmk\")]";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceChannel second("pellmark");
        const bool listens = second.Listen();
        _exit(!listens && second.Send(command) == Delivery::Done ? 0 : 1);
    }
    std::vector<std::wstring> received;
    first.SetHandler([&](const std::wstring& c) {
        received.push_back(c);
        return true;
    });
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
        first.Poll();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "answered as carried out";
    EXPECT_EQ(received, std::vector<std::wstring>{command});
}

TEST_F(InstanceChannelTest, OnlyTheProgramsCommandsArePassedOn) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    InstanceChannel sender("pellmark");
    const std::wstring good[] = {
        L"[open(\"/tmp/a b.pmk\")]",
        L"[print(\"/home/u/Plan \u00e9t\u00e9.pmk\")]",
        L"[printto(\"/tmp/x.pmk\",\"Office\",\"driver\",\"port\")]",
    };
    const std::wstring bad[] = {
        L"",
        L"open(\"/tmp/a.pmk\")",
        L"[open(/tmp/a.pmk)]",
        L"[open(\"/tmp/a.pmk\")][open(\"/tmp/b.pmk\")]",
        L"[open(\"/tmp/a\"b.pmk\")]",
        L"[open(\"/tmp/a.pmk\",\"x\")]",
        L"[printto(\"/tmp/x.pmk\",\"Office\")]",
        L"[delete(\"/tmp/a.pmk\")]",
        L"[open(\"/tmp/a\nb.pmk\")]",
        L"[open(\"" + std::wstring(InstanceChannel::kMaxCommand, L'a') + L"\")]",
    };
    std::vector<std::wstring> received;
    for (const std::wstring& text : bad)
        EXPECT_EQ(SendWhilePolling(first, sender, text, received), Delivery::NotDone);
    for (const std::wstring& text : good)
        ASSERT_EQ(SendWhilePolling(first, sender, text, received), Delivery::Done);
    EXPECT_EQ(received, std::vector<std::wstring>(std::begin(good), std::end(good)));
}

// A file's name reaches the running program as the bytes it is on disk, whatever they are; a
// text with a NUL in it, or cut off, is no command.
TEST_F(InstanceChannelTest, NamesAreHandedOverByteForByte) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    InstanceChannel sender("pellmark");
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        const std::string path = "/tmp/" + name.bytes + ".pmk";
        const std::wstring command = L"[open(\"" + platform::WidePath(path) + L"\")]";
        std::vector<std::wstring> received;
        ASSERT_EQ(SendWhilePolling(first, sender, command, received), Delivery::Done);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(platform::NativePath(received[0]), "[open(\"" + path + "\")]");
    }
    const std::string bad[] = {
        std::string("[open(\"/tmp/a\0b.pmk\")]", 21),
        std::string("[open(\"/tmp/\xE2\x82"),
    };
    for (const std::string& bytes : bad) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = first.SocketPath();
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    EXPECT_TRUE(Received(first).empty());
}

TEST_F(InstanceChannelTest, OnlyTheUserMayReachTheSocket) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    const std::string path = first.SocketPath();
    ASSERT_EQ(path.rfind(runtime, 0), 0u);
    struct stat folder, socketFile;
    ASSERT_EQ(stat(std::filesystem::path(path).parent_path().c_str(), &folder), 0);
    ASSERT_EQ(stat(path.c_str(), &socketFile), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, getuid());
    EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
    EXPECT_EQ(socketFile.st_mode & 0077, 0u);
}

TEST_F(InstanceChannelTest, FolderOpenToOthersIsRefused) {
    InstanceChannel channel("pellmark");
    const std::string folder = std::filesystem::path(channel.SocketPath()).parent_path();
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    chmod(folder.c_str(), 0777);
    EXPECT_FALSE(channel.Listen());
}

TEST_F(InstanceChannelTest, StaleSocketIsReplacedAndARunningOneIsNot) {
    std::string path;
    {
        InstanceChannel crashed("pellmark");
        ASSERT_TRUE(crashed.Listen());
        path = crashed.SocketPath();
        // A crash leaves the file: make a dead socket file at the same place.
    }
    int dead = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(dead);
    ASSERT_TRUE(std::filesystem::exists(path));

    InstanceChannel next("pellmark");
    EXPECT_EQ(next.Send(L"[open(\"/tmp/a.pmk\")]"), Delivery::NoInstance);
    ASSERT_TRUE(next.Listen());
    InstanceChannel another("pellmark");
    EXPECT_FALSE(another.Listen());
    std::vector<std::wstring> received;
    EXPECT_EQ(SendWhilePolling(next, another, L"[open(\"/tmp/a.pmk\")]", received), Delivery::Done);
    EXPECT_EQ(received.size(), 1u);
    // Another program has a channel of its own.
    InstanceChannel other("otherprogram");
    EXPECT_TRUE(other.Listen());
}

// The sender reports a command as carried out only when the running instance says so.
TEST_F(InstanceChannelTest, OnlyACarriedOutCommandIsReportedDone) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    const InstanceChannel sender("pellmark");
    const std::wstring command = L"[print(\"/tmp/a.pmk\")]";
    EXPECT_EQ(SendWhilePolling(first, sender, command, [](const std::wstring&) { return true; }),
              Delivery::Done);
    EXPECT_EQ(SendWhilePolling(first, sender, command, [](const std::wstring&) { return false; }),
              Delivery::NotDone);
    EXPECT_EQ(SendWhilePolling(first, sender, command, InstanceChannel::Handler()),
              Delivery::NotDone)
        << "nobody to hand it to";

    // The refusal's reason, as the running instance told its user, reaches the sender; with
    // no control character to play tricks on its terminal.
    first.SetHandler([](const std::wstring&) {
        return InstanceChannel::Answer(false, L"Error while try reading file\n\x1b[2J\u00e9");
    });
    std::wstring reason;
    std::future<Delivery> sent =
        std::async(std::launch::async, [&] { return sender.Send(command, &reason); });
    while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        first.Poll();
    EXPECT_EQ(sent.get(), Delivery::NotDone);
    EXPECT_EQ(reason, L"Error while try reading file  [2J\u00e9");
}

// A listener that takes the text and hangs up without an answer (a program of an older
// protocol, or one that crashed while carrying it out) has not done it.
TEST_F(InstanceChannelTest, AListenerThatHangsUpUnansweredHasNotDoneIt) {
    const InstanceChannel sender("pellmark");
    const std::filesystem::path path = sender.SocketPath();
    ASSERT_EQ(mkdir(path.parent_path().c_str(), 0700), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    std::future<std::string> taken = std::async(std::launch::async, [listener] {
        const int fd = accept(listener, nullptr, nullptr);
        std::string bytes;
        char buffer[256];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return bytes;
    });
    EXPECT_EQ(sender.Send(L"[open(\"/tmp/a.pmk\")]"), Delivery::NotDone);
    EXPECT_EQ(taken.get(), "[open(\"/tmp/a.pmk\")]");
    close(listener);
}

// The channel's folder is taken only when it is a real folder of the user that no one else may
// enter. Any other (a folder another user made first, open to others, a link to somewhere, a
// file) is neither listened in nor sent to, even when a socket answers there: the start runs by
// itself and the command stays with it.
TEST_F(InstanceChannelTest, AFolderThatIsNotPrivatelyOursIsNeitherUsedNorSentTo) {
    const std::filesystem::path elsewhere = std::filesystem::path(runtime) / "elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> make;
    } cases[] = {
        {"open to others",
         [](const std::filesystem::path& folder) {
             ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
             ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
         }},
        {"writable by the group",
         [](const std::filesystem::path& folder) {
             ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
             ASSERT_EQ(chmod(folder.c_str(), 0730), 0);
         }},
        {"a link to a private folder",
         [&](const std::filesystem::path& folder) {
             std::filesystem::create_directory_symlink(elsewhere, folder);
         }},
        {"a file", [](const std::filesystem::path& folder) { std::ofstream(folder) << "x"; }},
    };
    for (const auto& c : cases) {
        InstanceChannel channel("pellmark");
        const std::filesystem::path socketPath = channel.SocketPath();
        const std::filesystem::path folder = socketPath.parent_path();
        c.make(folder);
        // Someone listens where the socket would be (behind the link: in the folder it names).
        const std::filesystem::path listenedAt =
            std::filesystem::is_directory(folder) ? socketPath : elsewhere / socketPath.filename();
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(listenedAt.native().begin(), listenedAt.native().end(), address.sun_path);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << c.name;
        ASSERT_EQ(listen(listener, 1), 0);

        EXPECT_FALSE(channel.Listen()) << c.name;
        EXPECT_EQ(channel.Send(L"[open(\"/home/u/secret plan.pmk\")]"), Delivery::NoInstance)
            << c.name;
        EXPECT_LT(accept(listener, nullptr, nullptr), 0) << c.name << ": nothing connected";
        close(listener);
        std::filesystem::remove(listenedAt);
        std::filesystem::remove(folder);
    }
}

TEST_F(InstanceChannelTest, OnlyAPeerOfTheSameUserIsTalkedTo) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    EXPECT_TRUE(InstanceChannel::IsPeerUser(ends[0], getuid()));
    EXPECT_FALSE(InstanceChannel::IsPeerUser(ends[0], getuid() + 1));
    EXPECT_FALSE(InstanceChannel::IsPeerUser(-1, getuid())) << "no socket, no peer";
    close(ends[0]);
    close(ends[1]);
}

// One instance per display: a start hands its command over only to a program of the same
// display and settings folder (however the environment spells them); another display, another
// settings folder, or no display at all (a print from a script) reach no one, and a start
// without a display does not listen either. A program on another display is a first instance
// of its own.
TEST_F(InstanceChannelTest, OnlyAStartOnTheSameDisplayWithTheSameSettingsHandsOver) {
    const std::filesystem::path config = runtime + "/config";
    std::filesystem::create_directories(config);
    std::filesystem::create_directory_symlink(config, runtime + "/linked");
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    struct Case {
        const char* name;
        const char* display;
        const char* wayland;
        std::string settings;
        Delivery delivery;
    };
    const Case cases[] = {
        {"the same display", ":90", nullptr, config.string(), Delivery::Done},
        {"its first screen", ":90.0", nullptr, config.string(), Delivery::Done},
        {"its local socket named", "unix:90", nullptr, config.string(), Delivery::Done},
        {"its settings through a link", ":90", nullptr, runtime + "/linked/", Delivery::Done},
        {"another display", ":91", nullptr, config.string(), Delivery::NoInstance},
        {"another settings folder", ":90", nullptr, runtime + "/other", Delivery::NoInstance},
        {"a Wayland display", nullptr, "wayland-0", config.string(), Delivery::NoInstance},
        {"no display", nullptr, nullptr, config.string(), Delivery::NoInstance},
    };
    for (const Case& c : cases) {
        std::optional<ScopedVariable> x, wayland;
        if (c.display)
            x.emplace("DISPLAY", c.display);
        else
            x.emplace("DISPLAY");
        if (c.wayland)
            wayland.emplace("WAYLAND_DISPLAY", c.wayland);
        const ScopedVariable folder("PELLMARK_CONFIG_DIR", c.settings);
        InstanceChannel sender("pellmark");
        std::vector<std::wstring> received;
        EXPECT_EQ(SendWhilePolling(first, sender, L"[open(\"/tmp/a.pmk\")]", received), c.delivery)
            << c.name;
        EXPECT_EQ(received.size(), c.delivery == Delivery::Done ? 1u : 0u) << c.name;
        InstanceChannel own("pellmark");
        EXPECT_EQ(own.Listen(), c.delivery != Delivery::Done && (c.display || c.wayland)) << c.name;
    }
}

// A running instance too busy to take a command (its queue full of starts that wait, or a
// listener that accepts and never answers) holds a start only a moment: nothing reached it, or
// what reached it is never carried out there, so the start may carry it out itself. Its socket
// stays its own.
TEST_F(InstanceChannelTest, ABusyInstanceHoldsAStartOnlyAMomentAndNeverCarriesItOut) {
    const InstanceChannel sender("pellmark", kShortWaits);
    const std::filesystem::path path = sender.SocketPath();
    ASSERT_EQ(mkdir(path.parent_path().c_str(), 0700), 0);

    const int full = SilentListener(path, 0);
    ASSERT_GE(full, 0);
    const int waiting = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    ASSERT_EQ(connect(waiting, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(ChildSend([&] { return sender.Send(L"[open(\"/tmp/a.pmk\")]"); }).Delivered(),
              Delivery::Busy)
        << "the queue is full";
    EXPECT_EQ(ChildSend([] {
                  InstanceChannel another("pellmark");
                  return another.Listen() ? Delivery::Done : Delivery::NoInstance;
              }).Delivered(),
              Delivery::NoInstance)
        << "the busy instance keeps its socket";
    EXPECT_TRUE(std::filesystem::exists(path));
    close(waiting);
    close(full);
    std::filesystem::remove(path);

    const int silent = SilentListener(path);
    ASSERT_GE(silent, 0);
    ChildSend unanswered([&] { return sender.Send(L"[open(\"/tmp/a.pmk\")]"); });
    pollfd connecting{silent, POLLIN, 0};
    ASSERT_EQ(poll(&connecting, 1, 10 * 1000), 1);
    const int held = accept(silent, nullptr, nullptr);
    std::string bytes;
    char buffer[256];
    for (ssize_t n; (n = read(held, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(bytes, "[open(\"/tmp/a.pmk\")]");
    EXPECT_EQ(unanswered.Delivered(), Delivery::Busy) << "accepted, never answered";
    close(held);
    close(silent);
    std::filesystem::remove(path);

    // The program itself, busy while the start waited: when it comes to the command the start
    // has gone, and the command is dropped.
    InstanceChannel busy("pellmark");
    ASSERT_TRUE(busy.Listen());
    EXPECT_EQ(sender.Send(L"[open(\"/tmp/a.pmk\")]"), Delivery::Busy);
    EXPECT_TRUE(Received(busy).empty());
}

} // namespace
