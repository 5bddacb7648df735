#pragma once
// The registry's keys and values in memory and the file that keeps them between runs.
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT are kept; HKEY_LOCAL_MACHINE is an empty root that
// the functions of Registry.h never let anyone write.

#include "platform/base/RegFile.h"
#include "platform/base/RegistryKey.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class RegistryStore {
public:
    enum class LoadResult {
        Loaded,    // the file was read, but for any damaged lines (see LoadNotes)
        NoFile,    // there was no file: the store starts empty
        SetAside,  // the file was no settings file at all: renamed (see SetAsidePath) and the
                   // store is empty
        Unreadable // the file could not be read (or is no regular file, such as a folder or a
                   // FIFO): the store is empty and is never written, so the file stays as it is
    };

    // A store kept in `file`. Nothing is read until Load.
    explicit RegistryStore(std::filesystem::path file);
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // Never blocks, whatever the path names. A damaged key or value line costs only itself
    // (and a damaged key its values); the store is then modified, so the next save writes a
    // file without the damage.
    LoadResult Load();
    const std::filesystem::path& File() const { return m_file; }
    const std::filesystem::path& SetAsidePath() const { return m_setAsidePath; }
    // What the last Load could not keep, a sentence for the error output each (UTF-8, the
    // file's name as its bytes): why the file was set aside or could not be read, or which
    // lines were left out. Empty after a clean load.
    const std::vector<std::string>& LoadNotes() const { return m_loadNotes; }

    // Writes both kept trees to the file atomically (AtomicFile.h), creating its folder when
    // missing. Any failure leaves the previous file as it was and the store still modified,
    // and so does a store the next Load would not read (larger than kMaxRegistryFileBytes or
    // kMaxRegistryEntries). Clears IsModified on success.
    bool Save();
    bool IsModified() const { return m_modified; }
    // Runs after the temporary file is complete and synced, just before the rename.
    void SetBeforeReplace(std::function<void()> hook) { m_beforeReplace = std::move(hook); }

    RegistryKey& Root(RegistryRoot root);
    // The live key with this serial, or null once it is deleted.
    RegistryKey* FindBySerial(std::uint64_t serial) const;

    RegistryKey* Find(RegistryKey& from, const std::vector<std::wstring>& names) const;
    // Creates the missing keys along the path; `created` tells whether the last one is new.
    RegistryKey& Create(RegistryKey& from, const std::vector<std::wstring>& names,
                        bool* created = nullptr);
    // Deletes a key that is not a root, with everything below it.
    void DeleteTree(RegistryKey& key);
    void SetValue(RegistryKey& key, std::wstring_view name, DWORD type,
                  std::vector<std::uint8_t> data);
    bool DeleteValue(RegistryKey& key, std::wstring_view name);
    // Carries out edits read from a registry-editor file, in order: a value goes to the key of
    // the last key edit before it (to its own path when none came before).
    void Apply(const std::vector<RegEdit>& edits);
    // Whether the store, with the edits carried out, would still write a file that the next
    // start reads (no larger than kMaxRegistryFileBytes, with no more than
    // kMaxRegistryEntries). The store itself is not changed.
    bool StaysLoadableWith(const std::vector<RegEdit>& edits) const;
    // The keys below the roots and the values of all keys.
    std::size_t EntryCount() const { return m_entries; }
    // The trees the file keeps, in the order it keeps them.
    RegRoots KeptRoots() const;

private:
    class Loader;

    // One edit; `current` is the key of the last key edit, which a value edit goes to.
    void ApplyEdit(RegEdit& edit, RegistryKey*& current);
    // Forgets every key below the roots and their serials; counts what goes.
    void Unindex(const RegistryKey& key);
    // Empties the store, as after a file that could not be read.
    void Clear();
    // Renames the file that could not be read (`why`) out of the way, and says so.
    LoadResult SetAside(const std::string& why);
    std::filesystem::path FreeSetAsideName() const;

    std::filesystem::path m_file;
    std::filesystem::path m_setAsidePath;
    std::vector<std::string> m_loadNotes;
    std::unique_ptr<RegistryKey> m_classesRoot;
    std::unique_ptr<RegistryKey> m_currentUser;
    std::unique_ptr<RegistryKey> m_localMachine;
    std::unordered_map<std::uint64_t, RegistryKey*> m_bySerial;
    std::uint64_t m_nextSerial = 1;
    std::size_t m_entries = 0;
    bool m_modified = false;
    bool m_writable = true;
    std::function<void()> m_beforeReplace;
};

} // namespace platform
