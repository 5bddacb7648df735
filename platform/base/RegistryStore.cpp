#include "platform/base/RegistryStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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
    switch (ReadFileBytes(m_file, kMaxRegistryFileBytes, bytes)) {
    case FileReadOutcome::Missing:
        return LoadResult::NoFile;
    case FileReadOutcome::Failed:
        m_writable = false;
        return LoadResult::Unreadable;
    case FileReadOutcome::TooLarge:
        bytes.clear();
        break;
    case FileReadOutcome::Read:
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
    const std::vector<std::uint8_t> bytes = FormatRegFile(KeptRoots());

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
    // Over an explicit stack: a tree of any depth is walked without deepening the call stack.
    std::vector<const RegistryKey*> pending = {&key};
    while (!pending.empty()) {
        const RegistryKey* next = pending.back();
        pending.pop_back();
        m_bySerial.erase(next->Serial());
        for (const auto& sub : next->SubKeys()) {
            pending.push_back(sub.get());
        }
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

RegRoots RegistryStore::KeptRoots() const {
    return {{RegistryRoot::ClassesRoot, m_classesRoot.get()},
            {RegistryRoot::CurrentUser, m_currentUser.get()}};
}

bool RegistryStore::StaysLoadableWith(const std::vector<RegEdit>& edits) const {
    if (FormattedRegFileSize(KeptRoots(), kMaxRegistryFileBytes) > kMaxRegistryFileBytes) {
        return false;
    }
    // Tried on a copy made through the file format, which is what the next start reads.
    RegistryStore trial{std::filesystem::path()};
    trial.Apply(ParseRegFile(FormatRegFile(KeptRoots())).edits);
    trial.Apply(edits);
    return FormattedRegFileSize(trial.KeptRoots(), kMaxRegistryFileBytes) <= kMaxRegistryFileBytes;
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
