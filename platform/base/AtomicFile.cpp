#include "platform/base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 8;
constexpr std::string_view kSuffix = ".tmp";
// The longest name a folder entry takes on the file systems the program runs on.
constexpr std::size_t kNameMax = 255;
// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
constexpr std::string_view kRandomCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// An open descriptor, closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// "." + the name + "." that starts every temporary file of a target. A name too long to leave
// room for the rest is cut, at a character boundary, so the temporary file still has a name.
std::string TemporaryPrefix(const std::string& name) {
    const std::size_t room = kNameMax - 2 - kRandomLength - kSuffix.size();
    std::size_t length = std::min(name.size(), room);
    while (length < name.size() && length > 0 &&
           (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
        --length;
    }
    return "." + name.substr(0, length) + ".";
}

bool IsTemporaryOf(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomLength + kSuffix.size() ||
        !entry.starts_with(prefix) || !entry.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view random = entry.substr(prefix.size(), kRandomLength);
    return random.find_first_not_of(kRandomCharacters) == std::string_view::npos;
}

std::string RandomText() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kRandomCharacters.size() - 1);
    std::string text(kRandomLength, ' ');
    for (char& c : text) {
        c = kRandomCharacters[pick(generator)];
    }
    return text;
}

// The file a save of this path replaces: symbolic links are followed to the end, so a link
// keeps pointing where it did. A missing file is the path itself (a new file).
std::optional<std::filesystem::path> ResolveLinks(std::filesystem::path target) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return target;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) {
            return target;
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

mode_t CurrentUmask() {
    // Read where the system tells it, since setting it to read it back races with any other
    // thread creating a file.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

void RemoveLeftovers(int folder, const std::string& name) {
    const int listingFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0) {
        return;
    }
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        ::close(listingFd);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsTemporaryOf(entry->d_name, prefix)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    for (const std::string& leftover : leftovers) {
        ::unlinkat(folder, leftover.c_str(), 0);
    }
}

// The temporary file of one save, removed unless it became the target.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& targetName) : m_folder(folder) {
        const std::string prefix = TemporaryPrefix(targetName);
        // Eight random characters make a clash unlikely; a clash is only tried again.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix + RandomText() + std::string(kSuffix);
            m_fd = ::openat(folder, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_name = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                return;
            }
        }
    }
    ~TemporaryFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_name.empty() && !m_renamed) {
            const int error = errno;
            ::unlinkat(m_folder, m_name.c_str(), 0);
            errno = error;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    const std::string& Name() const { return m_name; }
    // False when closing reported an error: data that never reached the file.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    bool RenameTo(const std::string& targetName) {
        m_renamed = ::renameat(m_folder, m_name.c_str(), m_folder, targetName.c_str()) == 0;
        return m_renamed;
    }

private:
    int m_folder;
    int m_fd = -1;
    std::string m_name; // empty until this save created the file
    bool m_renamed = false;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

struct AtomicFileWriter::State {
    // Everything happens relative to the folder, so a path of any length works as far as the
    // system opens it, and a folder renamed meanwhile cannot split the save in two places.
    std::optional<Descriptor> folder;
    std::string name;
    bool exists = false;
    struct stat old {};
    std::filesystem::path temporaryPath;
    // Last, so it is removed while the folder is still open.
    std::optional<TemporaryFile> temporary;
};

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path)
    : m_state(std::make_unique<State>()) {
    const std::optional<std::filesystem::path> target = ResolveLinks(path);
    if (!target) {
        return;
    }
    State& state = *m_state;
    state.name = target->filename().string();
    if (state.name.empty() || state.name == "." || state.name == "..") {
        errno = EISDIR;
        return;
    }
    const std::filesystem::path folderPath = FolderOf(*target);
    const int folder =
        state.folder.emplace(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).Get();
    if (folder < 0) {
        return;
    }
    struct stat folderInfo {};
    if (::fstat(folder, &folderInfo) != 0) {
        return;
    }
    // Write bits rather than access() alone: root may write anywhere, but a file or folder made
    // read-only is the user saying it must not change.
    if ((folderInfo.st_mode & 0222) == 0) {
        errno = EACCES;
        return;
    }
    state.exists = ::fstatat(folder, state.name.c_str(), &state.old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!state.exists && errno != ENOENT) {
        return;
    }
    if (state.exists) {
        if (!S_ISREG(state.old.st_mode)) {
            errno = S_ISDIR(state.old.st_mode) ? EISDIR : EINVAL;
            return;
        }
        if ((state.old.st_mode & 0222) == 0 ||
            ::faccessat(folder, state.name.c_str(), W_OK, AT_EACCESS) != 0) {
            errno = EACCES;
            return;
        }
    }
    const TemporaryFile& temporary = state.temporary.emplace(folder, state.name);
    if (temporary.IsOpen()) {
        state.temporaryPath = folderPath / temporary.Name();
    }
}

AtomicFileWriter::~AtomicFileWriter() = default;

bool AtomicFileWriter::IsOpen() const {
    return m_state->temporary && m_state->temporary->IsOpen();
}

int AtomicFileWriter::Fd() const {
    return IsOpen() ? m_state->temporary->Fd() : -1;
}

const std::filesystem::path& AtomicFileWriter::TemporaryPath() const {
    return m_state->temporaryPath;
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    return IsOpen() && WriteAll(Fd(), bytes);
}

bool AtomicFileWriter::Commit(const BeforeReplaceHook& beforeReplace) {
    if (!IsOpen()) {
        return false;
    }
    State& state = *m_state;
    TemporaryFile& temporary = *state.temporary;
    if (state.exists && ::fchown(temporary.Fd(), state.old.st_uid, state.old.st_gid) != 0) {
        // Someone else's file, saved by a user allowed to write it: the group at least, when
        // the user belongs to it; otherwise the file becomes the user's own.
        static_cast<void>(::fchown(temporary.Fd(), static_cast<uid_t>(-1), state.old.st_gid));
    }
    // The mode after the owner, since a change of owner clears the set-id bits.
    const mode_t mode = state.exists ? (state.old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(temporary.Fd(), mode) != 0 || ::fsync(temporary.Fd()) != 0 || !temporary.Close()) {
        return false;
    }
    if (beforeReplace) {
        beforeReplace();
    }
    if (!temporary.RenameTo(state.name)) {
        return false;
    }
    // The rename lasts through a power cut only once the folder is synced; if that fails the
    // new file is still in place and is what the user sees, so the save has succeeded.
    const int folder = state.folder->Get();
    ::fsync(folder);
    RemoveLeftovers(folder, state.name);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, const FileContentWriter& write,
                         const BeforeReplaceHook& beforeReplace) {
    AtomicFileWriter writer(target);
    return writer.IsOpen() && write(writer.TemporaryPath()) && writer.Commit(beforeReplace);
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         const BeforeReplaceHook& beforeReplace) {
    AtomicFileWriter writer(target);
    return writer.Write(bytes) && writer.Commit(beforeReplace);
}

bool WriteFileAtomically(const std::filesystem::path& target,
                         std::span<const std::span<const std::uint8_t>> blocks,
                         const BeforeReplaceHook& beforeReplace) {
    AtomicFileWriter writer(target);
    for (const std::span<const std::uint8_t>& block : blocks) {
        if (!writer.Write(block)) {
            return false;
        }
    }
    return writer.Commit(beforeReplace);
}

void RemoveSaveLeftovers(const std::filesystem::path& target) {
    const std::optional<std::filesystem::path> file = ResolveLinks(target);
    if (!file) {
        return;
    }
    const Descriptor folder(::open(FolderOf(*file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        RemoveLeftovers(folder.Get(), file->filename().string());
    }
}

} // namespace platform
