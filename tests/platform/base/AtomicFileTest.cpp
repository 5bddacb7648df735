/*
 * Exercises atomic saving of a file: the new content goes to a temporary file in the target's
 * folder, which takes the target's name only after it is complete and synced. Each test saves
 * inside its own temporary folder, then reads back both the target and the full list of names, so
 * a leftover file counts as a failure too. Failures come from writers that return false or throw,
 * from a child process that exits midway, and from the replaced fsync, steered by one global. That
 * global must be back at None before other tests run, since the replacement serves the whole
 * program.
 */
#include "platform/base/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dlfcn.h>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Chooses which kind of descriptor fails to sync: File hits whatever is not a directory, Folder
// hits directories alone, and None lets every call through.
enum class SyncFailure { None, File, Folder };
SyncFailure g_syncFailure = SyncFailure::None;

} // namespace

// Syncing fails on demand: this definition stands in for the system's in the whole test
// program and passes every call through to it unless a test asks for a failure.
extern "C" int fsync(int fd) {
    struct stat info {};
    // The comparison is true when the descriptor's kind matches the requested failure: with File,
    // a plain file gives false == false and fails, while a directory gives true == false and
    // passes. A descriptor that fstat rejects goes on to the system's fsync, which reports the
    // error itself.
    if (g_syncFailure != SyncFailure::None && ::fstat(fd, &info) == 0 &&
        S_ISDIR(info.st_mode) == (g_syncFailure == SyncFailure::Folder)) {
        errno = EIO;
        return -1;
    }
    // RTLD_NEXT finds the definition after this one in the search order; calling fsync by name
    // here would recurse without end. The static keeps the lookup to one per run.
    static const auto system = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return system(fd);
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'p', 'l', 'a', 'n'};

// The stream is flushed and closed by its destructor, so the bytes are in the file once this
// returns.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // The mask drops the file type bits, so the result compares directly with values such as 0600.
    return info.st_mode & 07777;
}

// Every file in the folder, by name, in no particular order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so the names are sorted to let tests compare
    // whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Covers a test that ends early while a failure is still requested; otherwise later tests
    // would inherit it.
    void TearDown() override { g_syncFailure = SyncFailure::None; }

    fs::path Target() const { return m_folder.Path() / "plan.pmk"; }

    TempFolder m_folder;
};

TEST_F(AtomicFileTest, TheContentIsWrittenIntoAPrivateRecognisableFileBesideTheTarget) {
    // Through a link into another folder: the temporary file goes beside the linked file.
    const fs::path elsewhere = m_folder.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    m_folder.Write("elsewhere/plan.pmk", kOld);
    ::chmod((elsewhere / "plan.pmk").c_str(), 0664);
    fs::create_symlink(elsewhere / "plan.pmk", m_folder.Path() / "link.pmk");

    fs::path seen;
    // The mode has to be captured inside the writer, because the temporary name no longer exists
    // once the save returns.
    mode_t modeWhileWriting = 0;
    ASSERT_TRUE(
        platform::WriteFileAtomically(m_folder.Path() / "link.pmk", [&](const fs::path& temporary) {
            seen = temporary;
            modeWhileWriting = ModeOf(temporary);
            WriteBytes(temporary, kNew);
            return true;
        }));
    EXPECT_EQ(seen.parent_path(), elsewhere);
    EXPECT_TRUE(std::regex_match(seen.filename().string(),
                                 std::regex(R"(\.plan\.pmk\.[A-Za-z0-9]{8}\.tmp)")))
        << seen;
    // Only the owner can read the half-written file; the target's own 0664 appears again on the
    // finished one.
    EXPECT_EQ(modeWhileWriting, 0600u);
    EXPECT_EQ(ModeOf(elsewhere / "plan.pmk"), 0664u);
    EXPECT_EQ(TempFolder::Read(elsewhere / "plan.pmk"), kNew);
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"plan.pmk"});
}

TEST_F(AtomicFileTest, ASaveKilledPartWayLeavesOneFileThatTheNextSaveRemoves) {
    m_folder.Write("plan.pmk", kOld);
    // Look-alikes that belong to someone else stay.
    m_folder.Write(".plan.pmk.notes", kOld);
    m_folder.Write(".other.pmk.AbCd1234.tmp", kOld);
    // The hyphen is outside the letters and digits of a temporary name's eight-character part, so
    // the clean-up must not match this file. The one above has the right shape but another
    // target's name.
    m_folder.Write(".plan.pmk.AbCd-234.tmp", kOld);

    // The save runs in a child process, and the callback ends it when the temporary file exists
    // but the target is still untouched. _exit runs no destructors, so nothing tidies up and the
    // parent finds the file on disk.
    EXPECT_EXIT(platform::WriteFileAtomically(Target(), kNew, [] { ::_exit(3); }),
                ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(TempFolder::Read(Target()), kOld);
    std::vector<std::string> leftovers;
    for (const std::string& name : Names(m_folder.Path())) {
        if (std::regex_match(name, std::regex(R"(\.plan\.pmk\.[A-Za-z0-9]{8}\.tmp)"))) {
            leftovers.push_back(name);
        }
    }
    EXPECT_EQ(leftovers.size(), 1u);

    ASSERT_TRUE(platform::WriteFileAtomically(Target(), kNew));
    EXPECT_EQ(TempFolder::Read(Target()), kNew);
    // Byte order puts capitals before small letters, hence "AbCd-234" ahead of "notes".
    EXPECT_EQ(Names(m_folder.Path()),
              (std::vector<std::string>{".other.pmk.AbCd1234.tmp", ".plan.pmk.AbCd-234.tmp",
                                        ".plan.pmk.notes", "plan.pmk"}));
}

TEST_F(AtomicFileTest, AWriterThatFailsOrThrowsLeavesTheOldFileAlone) {
    m_folder.Write("plan.pmk", kOld);
    const auto partly = [](const fs::path& temporary) {
        WriteBytes(temporary, {'h', 'a'});
        return false;
    };
    EXPECT_FALSE(platform::WriteFileAtomically(Target(), partly));
    const auto throwing = [](const fs::path& temporary) -> bool {
        WriteBytes(temporary, {'h', 'a'});
        throw std::runtime_error("serialisation failed");
    };
    // The writer's exception reaches the caller unchanged, and the two bytes already written are
    // removed on the way out.
    EXPECT_THROW(platform::WriteFileAtomically(Target(), throwing), std::runtime_error);
    EXPECT_EQ(TempFolder::Read(Target()), kOld);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"plan.pmk"});
}

TEST_F(AtomicFileTest, AWriterReplacesTheTargetOnlyWhenItCommits) {
    m_folder.Write("plan.pmk", kOld);
    // Splits the content into "new " and "plan", so that two Write calls must append rather than
    // overwrite.
    const Bytes first(kNew.begin(), kNew.begin() + 4);
    const Bytes rest(kNew.begin() + 4, kNew.end());
    {
        // Leaving this block destroys the writer without a Commit, which discards its temporary
        // file and keeps the target.
        platform::AtomicFileWriter dropped(Target());
        ASSERT_TRUE(dropped.IsOpen());
        EXPECT_TRUE(dropped.Write(first));
    }
    EXPECT_EQ(TempFolder::Read(Target()), kOld);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"plan.pmk"});

    platform::AtomicFileWriter writer(Target());
    ASSERT_TRUE(writer.Write(first));
    ASSERT_TRUE(writer.Write(rest));
    EXPECT_EQ(TempFolder::Read(Target()), kOld);
    EXPECT_EQ(TempFolder::Read(writer.TemporaryPath()), kNew);
    ASSERT_TRUE(writer.Commit());
    // A commit ends the writer's use: it is closed, and a further Write is refused without
    // touching the saved target.
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write(first));
    EXPECT_EQ(TempFolder::Read(Target()), kNew);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"plan.pmk"});

    // A file made read-only is refused before anything is written, with the reason.
    ::chmod(Target().c_str(), 0444);
    platform::AtomicFileWriter refused(Target());
    EXPECT_FALSE(refused.IsOpen());
    // errno is checked before any other file operation can overwrite it.
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(refused.Write(first));
    EXPECT_FALSE(refused.Commit());
    EXPECT_EQ(TempFolder::Read(Target()), kNew);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"plan.pmk"});
}

TEST_F(AtomicFileTest, OnlyAFailedSyncOfTheFileItselfFailsTheSave) {
    struct Case {
        SyncFailure failure;
        bool saved;
    };
    // Once the rename is done the new content is what the user sees, whether or not the
    // folder could be synced afterwards.
    for (const Case& c : {Case{SyncFailure::File, false}, Case{SyncFailure::Folder, true}}) {
        m_folder.Write("plan.pmk", kOld);
        g_syncFailure = c.failure;
        EXPECT_EQ(platform::WriteFileAtomically(Target(), kNew), c.saved);
        g_syncFailure = SyncFailure::None;
        // A failed file sync happens before the rename, so the old bytes remain; a failed folder
        // sync comes after it, so the new bytes are in place and the save counts as done.
        EXPECT_EQ(TempFolder::Read(Target()), c.saved ? kNew : kOld);
        EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"plan.pmk"});
    }
}

TEST_F(AtomicFileTest, TheOwnerAndGroupAreKept) {
    m_folder.Write("plan.pmk", kOld);
    // Only root may give a file away; anyone else keeps their own files' owner anyway.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another owner needs root";
    }
    // The two numbers differ, so a save that swapped owner and group would be noticed. Neither
    // needs an account, since chown takes plain numbers.
    ASSERT_EQ(::chown(Target().c_str(), 4321, 8765), 0);
    ASSERT_TRUE(platform::WriteFileAtomically(Target(), kNew));
    struct stat info {};
    ASSERT_EQ(::stat(Target().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
}

TEST_F(AtomicFileTest, ANameAsLongAsTheFolderTakesCanBeSaved) {
    // 255 bytes is the usual limit for one name. Adding the leading dot, another dot, eight
    // characters and ".tmp" would make 269, so the temporary name cannot carry the whole target
    // name here.
    const fs::path target = m_folder.Path() / std::string(255, 'n');
    m_folder.Write(target.filename().string(), kOld);
    ASSERT_TRUE(platform::WriteFileAtomically(target, kNew));
    EXPECT_EQ(TempFolder::Read(target), kNew);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{target.filename().string()});
}

} // namespace
