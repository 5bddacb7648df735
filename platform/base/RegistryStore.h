#pragma once
// The registry's keys and values in memory and the file that keeps them between runs.
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT are kept; HKEY_LOCAL_MACHINE is an empty root that
// the functions of Registry.h never let anyone write.

#include "platform/base/RegFile.h"
#include "platform/base/RegistryKey.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>

namespace platform {

class RegistryStore {
public:
    enum class LoadResult {
        Loaded,    // the file was read
        NoFile,    // there was no file: the store starts empty
        SetAside,  // the file was damaged: renamed (see SetAsidePath) and the store is empty
        Unreadable // the file could not be read: the store is empty and is never written, so
                   // the file stays as it is
    };

    // A store kept in `file`. Nothing is read until Load.
    explicit RegistryStore(std::filesystem::path file);
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    LoadResult Load();
    const std::filesystem::path& File() const { return m_file; }
    const std::filesystem::path& SetAsidePath() const { return m_setAsidePath; }

    // Writes both kept trees to the file atomically (AtomicFile.h), creating its folder when
    // missing. Any failure leaves the previous file as it was and the store still modified.
    // Clears IsModified on success.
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
    // Carries out edits read from a registry-editor file, in order.
    void Apply(const std::vector<RegEdit>& edits);

private:
    void Unindex(const RegistryKey& key);
    std::filesystem::path FreeSetAsideName() const;

    std::filesystem::path m_file;
    std::filesystem::path m_setAsidePath;
    std::unique_ptr<RegistryKey> m_classesRoot;
    std::unique_ptr<RegistryKey> m_currentUser;
    std::unique_ptr<RegistryKey> m_localMachine;
    std::unordered_map<std::uint64_t, RegistryKey*> m_bySerial;
    std::uint64_t m_nextSerial = 1;
    bool m_modified = false;
    bool m_writable = true;
    std::function<void()> m_beforeReplace;
};

} // namespace platform
