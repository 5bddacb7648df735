/*
 * Holds three registry trees in memory and moves two of them to and from one settings file.
 * Create, DeleteTree, SetValue and DeleteValue keep the serial index, the entry count and the
 * modified flag in step with the trees, so changes must go through them and not straight to a key.
 * Load has the parser hand its statements to Loader, which passes them to ApplyEdit, the same path
 * that Apply takes for a list of edits. Load does not empty the store first, so it belongs before
 * other changes. Save formats the kept trees and replaces the file.
 */
#include "platform/base/RegistryStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileBytes.h"
#include "platform/base/TextEncoding.h"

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

// Carries out a settings file's statements as they are read, so that a large file is not held
// a second time as a list of edits, and stops it once it holds too many keys and values.
class RegistryStore::Loader : public RegFileSink {
public:
    explicit Loader(RegistryStore& store) : m_store(store) {}

    bool Take(RegEdit& edit, std::wstring& refusal) override {
        // The count is checked after the edit because one edit can add several entries: creating
        // A\B\C in an empty tree adds three. The store may therefore be over the limit when the
        // file is refused.
        m_store.ApplyEdit(edit, m_key);
        if (m_store.m_entries > kMaxRegistryEntries) {
            refusal = L"the file holds more than " + std::to_wstring(kMaxRegistryEntries) +
                      L" keys and values";
            return false;
        }
        return true;
    }

private:
    RegistryStore& m_store;
    // Carried from one Take to the next, so that a value reaches the key of the key statement
    // before it. Null at the start and after a key is deleted.
    RegistryKey* m_key = nullptr;
};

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

namespace {

// Why a path that could not be read as a file was not read.
std::string WhyUnreadable(const std::filesystem::path& file) {
    // stat follows symbolic links, so a link to a regular file counts as regular. When stat itself
    // fails, the general wording below is used.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return "is not a regular file";
    }
    return "could not be read";
}

std::string DamageNote(const std::filesystem::path& file, const RegFileDamage& damage) {
    std::string note = "the settings file " + file.string() + ", line " +
                       std::to_string(damage.line) + ": " + WideToUtf8(damage.error);
    if (!damage.key) {
        return note + "; the value was left out";
    }
    // With valuesLost at 1 the note ends "the key and its 1 value were left out"; with 0 it speaks
    // of the key alone.
    if (damage.valuesLost == 0) {
        return note + "; the key was left out";
    }
    return note + "; the key and its " + std::to_string(damage.valuesLost) +
           (damage.valuesLost == 1 ? " value were" : " values were") + " left out";
}

} // namespace

RegistryStore::LoadResult RegistryStore::Load() {
    m_loadNotes.clear();
    // A save killed before its rename leaves its temporary file behind.
    RemoveSaveLeftovers(m_file);
    std::vector<std::uint8_t> bytes;
    switch (ReadFileBytes(m_file, kMaxRegistryFileBytes, bytes)) {
    case FileReadOutcome::Missing:
        return LoadResult::NoFile;
    case FileReadOutcome::Failed:
        // Nothing sets this flag back to true, so Save refuses for the rest of the store's life.
        m_writable = false;
        m_loadNotes.push_back("the settings file " + m_file.string() + " " + WhyUnreadable(m_file) +
                              "; the program starts with the default layout and keeps no "
                              "settings this time");
        return LoadResult::Unreadable;
    case FileReadOutcome::TooLarge:
        return SetAside("it is larger than " + std::to_string(kMaxRegistryFileBytes) + " bytes");
    case FileReadOutcome::Read:
        break;
    }
    Loader loader(*this);
    const RegFileContent content = ParseRegFile(bytes, RegFileDamagePolicy::SkipLine, loader);
    bytes = {};
    if (!content.ok) {
        // Statements before the failing line have already been carried out, so the half-filled
        // trees must go before the file is set aside.
        Clear();
        return SetAside("line " + std::to_string(content.errorLine) + ": " +
                        WideToUtf8(content.error));
    }
    for (const RegFileDamage& damage : content.skipped) {
        m_loadNotes.push_back(DamageNote(m_file, damage));
    }
    if (content.skippedMore > 0) {
        m_loadNotes.push_back("the settings file " + m_file.string() + ": " +
                              std::to_string(content.skippedMore) +
                              " more damaged lines were left out");
    }
    // Carrying out the statements has set the flag as a side effect. It is put back here, and
    // stays set only when something was left out.
    m_modified = !m_loadNotes.empty();
    return LoadResult::Loaded;
}

// Expects an empty store: the caller has cleared it or has not parsed anything yet. After a
// successful rename m_writable is still true, so the next Save can write a new file under the
// original name.
RegistryStore::LoadResult RegistryStore::SetAside(const std::string& why) {
    const std::filesystem::path aside = FreeSetAsideName();
    if (std::rename(m_file.c_str(), aside.c_str()) != 0) {
        // Not even set aside: keep out of its way rather than overwrite it.
        m_writable = false;
        m_loadNotes.push_back("the settings file " + m_file.string() + " could not be read (" +
                              why +
                              ") nor set aside; the program starts with the default layout "
                              "and keeps no settings this time");
        return LoadResult::Unreadable;
    }
    m_setAsidePath = aside;
    m_loadNotes.push_back("the settings file could not be read (" + why +
                          ") and was set aside as " + aside.string());
    return LoadResult::SetAside;
}

// For a file x.reg this tries x.reg.damaged, then x.reg.damaged-1, x.reg.damaged-2 and so on, so
// that earlier damaged files are kept. An error from exists counts as a free name and ends the
// loop.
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
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = FormatRegFile(KeptRoots());
    // A file the next start would set aside is no better than none: the previous one stays.
    if (bytes.size() > kMaxRegistryFileBytes || m_entries > kMaxRegistryEntries) {
        return false;
    }
    if (!WriteFileAtomically(m_file, bytes, m_beforeReplace)) {
        return false;
    }
    // Cleared only after the write has succeeded, so that a failed save can be tried again.
    m_modified = false;
    return true;
}

// Roots are not in the index and numbering starts at 1, so serial 0 gives null. The pointers stay
// good while a parent's list of sub-keys grows, since that list holds owning pointers and not the
// keys themselves.
RegistryKey* RegistryStore::FindBySerial(std::uint64_t serial) const {
    auto it = m_bySerial.find(serial);
    return it == m_bySerial.end() ? nullptr : it->second;
}

// An empty list of names gives `from` itself.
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
        // Overwritten for each name, so the last one decides: with A present and B missing, A\B
        // reports true. An empty path reports false.
        isNew = sub == nullptr;
        if (isNew) {
            sub = &key->AddSubKey(name, m_nextSerial++);
            m_bySerial[sub->Serial()] = sub;
            ++m_entries;
            m_modified = true;
        }
        key = sub;
    }
    if (created != nullptr) {
        *created = isNew;
    }
    return *key;
}

// Must run while the tree is still whole, since it reads the serials, values and sub-keys of what
// is about to be freed.
void RegistryStore::Unindex(const RegistryKey& key) {
    // Over an explicit stack: a tree of any depth is walked without deepening the call stack.
    std::vector<const RegistryKey*> pending = {&key};
    while (!pending.empty()) {
        const RegistryKey* next = pending.back();
        pending.pop_back();
        m_bySerial.erase(next->Serial());
        // A root is not counted as an entry, but its values are. A sub-key with three values takes
        // four off the count.
        m_entries -= next->Values().size() + (next->Parent() != nullptr ? 1 : 0);
        for (const auto& sub : next->SubKeys()) {
            pending.push_back(sub.get());
        }
    }
}

// Frees the two kept trees, so references to their roots or keys are dead afterwards. m_nextSerial
// is not reset, so serials handed out before are not used again.
void RegistryStore::Clear() {
    m_classesRoot = std::make_unique<RegistryKey>(L"HKEY_CLASSES_ROOT", nullptr, 0);
    m_currentUser = std::make_unique<RegistryKey>(L"HKEY_CURRENT_USER", nullptr, 0);
    m_bySerial.clear();
    m_entries = 0;
}

void RegistryStore::DeleteTree(RegistryKey& key) {
    RegistryKey* parent = key.Parent();
    if (parent == nullptr) {
        return;
    }
    // Unindexing comes first: the detached tree is freed at the end of the next statement, and
    // `key` with it. Afterwards its serials would be left pointing at freed keys.
    Unindex(key);
    parent->DetachSubKey(key.Name());
    m_modified = true;
}

void RegistryStore::SetValue(RegistryKey& key, std::wstring_view name, DWORD type,
                             std::vector<std::uint8_t> data) {
    // Replacing a value leaves the count as it is. The store counts as modified even when the new
    // data equals the old.
    if (key.SetValue(name, type, std::move(data))) {
        ++m_entries;
    }
    m_modified = true;
}

bool RegistryStore::DeleteValue(RegistryKey& key, std::wstring_view name) {
    if (!key.DeleteValue(name)) {
        return false;
    }
    --m_entries;
    m_modified = true;
    return true;
}

// The pointers are borrowed from the store and last until Clear replaces the roots. The local
// machine root is left out, so Save does not write it.
RegRoots RegistryStore::KeptRoots() const {
    return {{RegistryRoot::ClassesRoot, m_classesRoot.get()},
            {RegistryRoot::CurrentUser, m_currentUser.get()}};
}

bool RegistryStore::StaysLoadableWith(const std::vector<RegEdit>& edits) const {
    if (m_entries > kMaxRegistryEntries ||
        FormattedRegFileSize(KeptRoots(), kMaxRegistryFileBytes) > kMaxRegistryFileBytes) {
        return false;
    }
    // Tried on a copy made through the file format, which is what the next start reads.
    RegistryStore trial{std::filesystem::path()};
    trial.Apply(ParseRegFile(FormatRegFile(KeptRoots())).edits);
    trial.Apply(edits);
    // Both limits are tested on the final state, so edits may pass a limit on the way if later
    // deletions bring the store back under it.
    return trial.m_entries <= kMaxRegistryEntries &&
           FormattedRegFileSize(trial.KeptRoots(), kMaxRegistryFileBytes) <= kMaxRegistryFileBytes;
}

void RegistryStore::Apply(const std::vector<RegEdit>& edits) {
    RegistryKey* current = nullptr;
    // Copied on purpose: ApplyEdit moves the data out of the edit, and the caller's list must stay
    // whole, for instance to be applied after StaysLoadableWith has tried it.
    for (RegEdit edit : edits) {
        ApplyEdit(edit, current);
    }
}

void RegistryStore::ApplyEdit(RegEdit& edit, RegistryKey*& current) {
    RegistryKey& root = Root(edit.root);
    switch (edit.kind) {
    case RegEdit::Kind::CreateKey:
        current = &Create(root, edit.path);
        break;
    case RegEdit::Kind::DeleteKey:
        // The last key may lie inside the tree being deleted, so it is forgotten first. Value
        // edits that follow go by their own path until the next key is created.
        current = nullptr;
        if (RegistryKey* key = Find(root, edit.path)) {
            DeleteTree(*key);
        }
        break;
    case RegEdit::Kind::SetValue:
        // A key created here does not become `current`, so the next value edit again goes by its
        // own path.
        SetValue(current != nullptr ? *current : Create(root, edit.path), edit.name, edit.type,
                 std::move(edit.data));
        break;
    case RegEdit::Kind::DeleteValue:
        // Uses Find and not Create, so deleting a value from a missing key adds no key.
        if (RegistryKey* key = current != nullptr ? current : Find(root, edit.path)) {
            DeleteValue(*key, edit.name);
        }
        break;
    }
}

} // namespace platform
