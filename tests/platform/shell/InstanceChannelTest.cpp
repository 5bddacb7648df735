#include "platform/shell/InstanceChannel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::shell::InstanceChannel;

namespace {

class InstanceChannelTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellmark-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runtime = pattern;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(runtime); }

    std::vector<std::wstring> Received(InstanceChannel& channel) {
        std::vector<std::wstring> received;
        channel.SetHandler([&](const std::wstring& c) { received.push_back(c); });
        channel.Poll();
        channel.SetHandler({});
        return received;
    }

    std::string runtime;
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
        _exit(!listens && second.Send(command) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Received(first), std::vector<std::wstring>{command});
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
    for (const std::wstring& text : bad)
        sender.Send(text);
    for (const std::wstring& text : good)
        ASSERT_TRUE(sender.Send(text));
    EXPECT_EQ(Received(first), std::vector<std::wstring>(std::begin(good), std::end(good)));
}

TEST_F(InstanceChannelTest, InvalidUtf8IsIgnored) {
    InstanceChannel first("pellmark");
    ASSERT_TRUE(first.Listen());
    const std::string bad[] = {
        std::string("[open(\"/tmp/\xff.pmk\")]"),
        std::string("[open(\"/tmp/\xC0\xAF.pmk\")]"),     // overlong "/"
        std::string("[open(\"/tmp/\xED\xA0\x80.pmk\")]"), // surrogate
        std::string("[open(\"/tmp/a\0b.pmk\")]", 21),     std::string("[open(\"/tmp/\xE2\x82"),
    };
    for (const std::string& bytes : bad) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = first.SocketPath();
        std::copy(path.begin(), path.end(), address.sun_path);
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
    EXPECT_FALSE(next.Send(L"[open(\"/tmp/a.pmk\")]"));
    ASSERT_TRUE(next.Listen());
    InstanceChannel another("pellmark");
    EXPECT_FALSE(another.Listen());
    EXPECT_TRUE(another.Send(L"[open(\"/tmp/a.pmk\")]"));
    EXPECT_EQ(Received(next).size(), 1u);
    // Another program has a channel of its own.
    InstanceChannel other("otherprogram");
    EXPECT_TRUE(other.Listen());
}

} // namespace
