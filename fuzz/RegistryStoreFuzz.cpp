// Starts the registry from arbitrary bytes as its kept file. The store either loads the file
// (leaving out its damaged lines) or sets it aside as damaged and starts empty; a store that
// loaded must save a file that loads again, whole, to the same keys and values.

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/base/RegFile.h"
#include "platform/base/Registry.h"
#include "platform/base/RegistryStore.h"

#include <fstream>

namespace {

// Writes both roots out as .reg bytes, so two stores can be compared with a plain == on the
// vectors.
std::vector<std::uint8_t> Contents(platform::RegistryStore& store) {
    return platform::FormatRegFile(
        {{platform::RegistryRoot::ClassesRoot, &store.Root(platform::RegistryRoot::ClassesRoot)},
         {platform::RegistryRoot::CurrentUser, &store.Root(platform::RegistryRoot::CurrentUser)}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FuzzScratchFolder() / "store";
    // Emptied for each input, so nothing an earlier one left in the folder can change this result.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "registry.reg";
    {
        // The inner block closes the stream, which flushes the bytes to disk before Load reads the
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::RegistryStore store(file);
    const platform::RegistryStore::LoadResult loaded = store.Load();
    if (loaded != platform::RegistryStore::LoadResult::Loaded) {
        FuzzRequire(loaded == platform::RegistryStore::LoadResult::SetAside,
                    "a damaged store was neither read nor set aside");
        // A store that never loads anything is the yardstick for what empty looks like.
        platform::RegistryStore empty("");
        FuzzRequire(Contents(store) == Contents(empty), "a store set aside did not start empty");
        return 0;
    }
    // Taken before Save, so the later comparison is against what was loaded, even if saving were
    // to alter the store.
    const std::vector<std::uint8_t> contents = Contents(store);
    FuzzRequire(store.Save(), "a loaded store could not be saved");
    platform::RegistryStore next(file);
    FuzzRequire(next.Load() == platform::RegistryStore::LoadResult::Loaded,
                "a saved store does not load again");
    // The first load may leave out damaged lines of the input, but this file was written by Save,
    // so a note here means Save wrote a line the reader rejects.
    FuzzRequire(next.LoadNotes().empty(), "a saved store has lines its next load leaves out");
    FuzzRequire(Contents(next) == contents, "the store read back is not the store written");
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    platform::RegistryStore store("");
    platform::RegistryKey& user = store.Root(platform::RegistryRoot::CurrentUser);
    platform::RegistryKey& settings = store.Create(user, {L"Software", L"Pellmark", L"Settings"});
    // Strings are stored as raw UTF-16 bytes, low byte first and with their terminator: these six
    // bytes are "Pm" and a null. The DWORD below is laid out the same way, so 42, 0, 0, 0 reads as
    // 42.
    store.SetValue(settings, L"Name", REG_SZ, {'P', 0, 'm', 0, 0, 0});
    store.SetValue(settings, L"Count", REG_DWORD, {42, 0, 0, 0});
    store.SetValue(settings, L"", REG_BINARY, {1, 2, 3});
    // A key without values, so the seed also covers keys that must survive on their own.
    store.Create(user, {L"Software", L"Empty"});
    store.SetValue(store.Create(store.Root(platform::RegistryRoot::ClassesRoot), {L".pmk"}), L"",
                   REG_SZ, {'W', 0, 0, 0});
    platform::RegistryStore empty("");
    return {{"empty-store", Contents(empty)}, {"settings-store", Contents(store)}};
}
