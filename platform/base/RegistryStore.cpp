#include "platform/base/RegistryStore.h"

#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Larger than any registry this program writes by orders of magnitude; a bigger file is
// taken for damage rather than read into memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

enum class ReadOutcome { Read, Missing, TooLarge, Failed };

ReadOutcome ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    if (info.st_size > kMaxFileSize) {
        ::close(fd);
        return ReadOutcome::TooLarge;
    }
    bytes.clear();
    std::uint8_t chunk[65536];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > static_cast<std::size_t>(kMaxFileSize)) {
            ::close(fd);
            return ReadOutcome::TooLarge;
        }
    }
    ::close(fd);
    return ReadOutcome::Read;
}

} // namespace

RegistryStore::RegistryStore(std::filesystem::path file)
    : m_file(std::move(file)),
      m_classesRoot(std::make_unique<RegistryKey>(L"HKEY_CLASSES_ROOT", nullptr, 0)),
      m_currentUser(std::make_unique<RegistryKey>(L"HKEY_CURRENT_USER", nullptr, 0)),
      m_localMachine(std::make_unique<RegistryKey>(L"HKEY_LOCAL_MACHINE", nullptr, 0)) {}

RegistryKey& RegistryStore::Root(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return *m_classesRoot;
    case RegistryRoot::CurrentUser:
        return *m_currentUser;
    case RegistryRoot::LocalMachine:
        break;
    }
    return *m_localMachine;
}

RegistryStore::LoadResult RegistryStore::Load() {
    // A save killed before its rename leaves its temporary file behind.
    RemoveSaveLeftovers(m_file);
    std::vector<std::uint8_t> bytes;
    switch (ReadFile(m_file, bytes)) {
    case ReadOutcome::Missing:
        return LoadResult::NoFile;
    case ReadOutcome::Failed:
        m_writable = false;
        return LoadResult::Unreadable;
    case ReadOutcome::TooLarge:
        bytes.clear();
        break;
    case ReadOutcome::Read:
        break;
    }
    RegFileContent content = ParseRegFile(bytes);
    if (!content.ok) {
        const std::filesystem::path aside = FreeSetAsideName();
        if (std::rename(m_file.c_str(), aside.c_str()) != 0) {
            // Not even set aside: keep out of its way rather than overwrite it.
            m_writable = false;
            return LoadResult::Unreadable;
        }
        m_setAsidePath = aside;
        return LoadResult::SetAside;
    }
    Apply(content.edits);
    m_modified = false;
    return LoadResult::Loaded;
}

std::filesystem::path RegistryStore::FreeSetAsideName() const {
    std::filesystem::path aside = m_file;
    aside += ".damaged";
    std::error_code error;
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = m_file;
        aside += ".damaged-" + std::to_string(n);
    }
    return aside;
}

bool RegistryStore::Save() {
    if (!m_writable) {
        return false;
    }
    const std::filesystem::path folder = m_file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    const std::vector<std::uint8_t> bytes =
        FormatRegFile({{RegistryRoot::ClassesRoot, m_classesRoot.get()},
                       {RegistryRoot::CurrentUser, m_currentUser.get()}});

    if (!WriteFileAtomically(m_file, bytes, m_beforeReplace)) {
        return false;
    }
    m_modified = false;
    return true;
}

RegistryKey* RegistryStore::FindBySerial(std::uint64_t serial) const {
    auto it = m_bySerial.find(serial);
    return it == m_bySerial.end() ? nullptr : it->second;
}

RegistryKey* RegistryStore::Find(RegistryKey& from, const std::vector<std::wstring>& names) const {
    RegistryKey* key = &from;
    for (const std::wstring& name : names) {
        key = key->FindSubKey(name);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

RegistryKey& RegistryStore::Create(RegistryKey& from, const std::vector<std::wstring>& names,
                                   bool* created) {
    RegistryKey* key = &from;
    bool isNew = false;
    for (const std::wstring& name : names) {
        RegistryKey* sub = key->FindSubKey(name);
        isNew = sub == nullptr;
        if (isNew) {
            sub = &key->AddSubKey(name, m_nextSerial++);
            m_bySerial[sub->Serial()] = sub;
            m_modified = true;
        }
        key = sub;
    }
    if (created != nullptr) {
        *created = isNew;
    }
    return *key;
}

void RegistryStore::Unindex(const RegistryKey& key) {
    m_bySerial.erase(key.Serial());
    for (const auto& sub : key.SubKeys()) {
        Unindex(*sub);
    }
}

void RegistryStore::DeleteTree(RegistryKey& key) {
    RegistryKey* parent = key.Parent();
    if (parent == nullptr) {
        return;
    }
    Unindex(key);
    parent->DetachSubKey(key.Name());
    m_modified = true;
}

void RegistryStore::SetValue(RegistryKey& key, std::wstring_view name, DWORD type,
                             std::vector<std::uint8_t> data) {
    key.SetValue(name, type, std::move(data));
    m_modified = true;
}

bool RegistryStore::DeleteValue(RegistryKey& key, std::wstring_view name) {
    if (!key.DeleteValue(name)) {
        return false;
    }
    m_modified = true;
    return true;
}

void RegistryStore::Apply(const std::vector<RegEdit>& edits) {
    for (const RegEdit& edit : edits) {
        RegistryKey& root = Root(edit.root);
        switch (edit.kind) {
        case RegEdit::Kind::CreateKey:
            Create(root, edit.path);
            break;
        case RegEdit::Kind::DeleteKey:
            if (RegistryKey* key = Find(root, edit.path)) {
                DeleteTree(*key);
            }
            break;
        case RegEdit::Kind::SetValue:
            SetValue(Create(root, edit.path), edit.name, edit.type, edit.data);
            break;
        case RegEdit::Kind::DeleteValue:
            if (RegistryKey* key = Find(root, edit.path)) {
                DeleteValue(*key, edit.name);
            }
            break;
        }
    }
}

} // namespace platform
