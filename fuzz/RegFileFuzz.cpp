// Imports arbitrary bytes as a .reg file into the process's registry, as running the registry
// editor silently on a file does. An import is either refused, leaving the store as it was,
// or carried out; the store it writes must then load again at the next start, with the same
// keys and values.

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/base/RegFile.h"
#include "platform/base/Registry.h"
#include "platform/base/RegistryStore.h"
#include "platform/base/TextEncoding.h"

#include <fstream>

namespace {

std::vector<std::uint8_t> Contents(platform::RegistryStore& store) {
    return platform::FormatRegFile(
        {{platform::RegistryRoot::ClassesRoot, &store.Root(platform::RegistryRoot::ClassesRoot)},
         {platform::RegistryRoot::CurrentUser, &store.Root(platform::RegistryRoot::CurrentUser)}});
}

std::vector<std::uint8_t> Text(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = FuzzScratchFolder() / "reg";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::ResetRegistry(folder);
    // Something in the store before the import, so a refusal has something to keep.
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kept", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    const DWORD kept = 7;
    RegSetValueExW(key, L"Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kept), 4);
    RegCloseKey(key);
    const std::vector<std::uint8_t> before = Contents(platform::ProcessRegistry());

    const std::filesystem::path file = folder / "import.reg";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const platform::RegistryImportResult result =
        platform::ImportRegistryFile(platform::Utf8ToWide(file.string()));
    const std::vector<std::uint8_t> after = Contents(platform::ProcessRegistry());
    if (!result.ok) {
        FuzzRequire(after == before, "a refused import changed the registry");
        platform::ResetRegistry(folder);
        return 0;
    }
    platform::RegistryStore next(folder / "registry.reg");
    FuzzRequire(next.Load() == platform::RegistryStore::LoadResult::Loaded,
                "an import left a store the next start refuses");
    FuzzRequire(Contents(next) == after, "the store read back is not the store written");
    platform::ResetRegistry(folder);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    return {
        {"values.reg", Text("Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Pellmark\\Settings]\r\n"
                            "\"Name\"=\"Plan \\\"A\\\"\"\r\n"
                            "@=\"default\"\r\n"
                            "\"Count\"=dword:0000002a\r\n"
                            "\"Bytes\"=hex:01,02,ff,\\\r\n  10\r\n"
                            "\"Expand\"=hex(2):25,00,00,00\r\n"
                            "\"Gone\"=-\r\n\r\n"
                            "[HKEY_CLASSES_ROOT\\.pmk]\r\n@=\"Pellmark.Workspace\"\r\n")},
        {"delete.reg", Text("Windows Registry Editor Version 5.00\r\n"
                            "[-HKEY_CURRENT_USER\\Software\\Kept]\r\n"
                            "[HKEY_CURRENT_USER\\Software\\A\\B\\C]\r\n")},
    };
}
