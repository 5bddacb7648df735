#pragma once
// Replacing a user's file without ever losing it: every save and export of the program writes
// through here. The new content goes into a temporary file beside the file it replaces, named
// ".<name>.<random>.tmp" and readable by its owner only until it is complete; it is synced to
// the disk, given its final permissions and renamed over the old file, so the target is at
// every moment either the old file or the whole new one.
//
// What the user set up around the file stays: the old file's permission bits, and its owner
// and group as far as the user may set them; a new file gets 0666 less the umask. A symbolic
// link stays a link and the file it points to is replaced (resolved at save time, the
// temporary file beside that file). A file the user may not write, or whose write bits are all
// clear, is refused and left as it is, and so is a folder whose write bits are all clear: also
// when running as root, as editors do. A file with other hard links gets a new inode, so its
// other names keep the previous content. Only regular files are replaced.
//
// A failed save removes its temporary file; a save killed part-way leaves at most one behind,
// which the next successful save of the same file removes. Once the rename is done the save
// has succeeded, even when syncing the folder afterwards fails: the new content is in place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// Writes the whole new content into the temporary file at the path it is given (created
// empty), and answers whether all of it was written. An exception it throws removes the
// temporary file and passes on.
using FileContentWriter = std::function<bool(const std::filesystem::path& temporary)>;
// Runs when the temporary file is complete and synced, just before the rename.
using BeforeReplaceHook = std::function<void()>;

// Answers true when the target now holds the new content; false (errno tells why) when it was
// not replaced and is as it was.
bool WriteFileAtomically(const std::filesystem::path& target, const FileContentWriter& write,
                         const BeforeReplaceHook& beforeReplace = {});
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         const BeforeReplaceHook& beforeReplace = {});
// The content given as consecutive blocks, written one after another.
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::span<const std::span<const std::uint8_t>> blocks,
                         const BeforeReplaceHook& beforeReplace = {});

// A save whose content is made while it is written: the constructor checks that the target may
// be replaced and makes its temporary file, Write adds to it, Commit replaces the target. A
// writer dropped without a successful Commit removes its temporary file and the target stays
// as it was. The functions above are this writer used in one go.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the save could not start (errno tells why) or was committed.
    bool IsOpen() const;
    // The temporary file, for content written by other means; -1 and empty when not open.
    int Fd() const;
    const std::filesystem::path& TemporaryPath() const;
    // Appends all the bytes; false (errno tells why) when they could not be.
    bool Write(std::span<const std::uint8_t> bytes);
    // Syncs the temporary file, gives it the old file's mode and owner and renames it over the
    // target: true when the target now holds the new content.
    bool Commit(const BeforeReplaceHook& beforeReplace = {});

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Removes the temporary files that saves of this target were killed before finishing.
void RemoveSaveLeftovers(const std::filesystem::path& target);

} // namespace platform
