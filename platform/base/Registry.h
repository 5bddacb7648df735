#pragma once
// The registry as the program calls it: a tree of keys with typed values under
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT, kept between runs in
// $XDG_CONFIG_HOME/pellmark/registry.reg (PELLMARK_CONFIG_DIR names another folder).
// HKEY_LOCAL_MACHINE exists, is empty and cannot be written.
//
// Wide characters are 32-bit here, so the string types (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) pass through these functions as wchar_t arrays and every size of such a value
// counts wchar_t bytes; the store and its file keep them as UTF-16LE, as the format requires.
//
// The store is read on first use and written back (atomically: temporary file, fsync,
// rename) at normal process exit, after a .reg import, and whenever FlushRegistry is called.
// A crash loses the changes since the last write, never the file.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000000ULL)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000001ULL)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000002ULL)))

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Security attributes are not kept: that argument takes null (or anything) and is ignored,
// as is the last-write time, which the store does not keep and never writes.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM access, const void* securityAttributes, HKEY* result,
                     DWORD* disposition);
LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, HKEY* result);
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegSetValueW(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD dataSize);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved,
                   LPWSTR keyClass, DWORD* classLength, void* lastWriteTime);
LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameLength);
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved,
                   DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD* reserved,
                      DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength,
                      DWORD* securityDescriptorSize, void* lastWriteTime);

namespace platform {

class RegistryStore;

// The process's store, loaded on first use.
RegistryStore& ProcessRegistry();
// Writes the store to its file when anything changed since the last write; false when the
// file could not be written (the store keeps its changes and tries again next time).
bool FlushRegistry();
// Drops the process's store and every open key without writing anything. The next use loads
// the store from `folder`, or from the folder the environment names when `folder` is empty.
// For tests.
void ResetRegistry(const std::filesystem::path& folder = {});
// The folder the store lives in: PELLMARK_CONFIG_DIR, else $XDG_CONFIG_HOME/pellmark, else
// ~/.config/pellmark.
std::filesystem::path RegistryFolderFromEnvironment();

struct RegistryImportResult {
    bool ok = false;
    int line = 0;         // where the file is wrong (1-based), 0 when it could not be read
    std::wstring message; // what went wrong
};

// What running the registry editor silently on a file ("regedit /s FILE") does: imports the
// .reg file into the store and writes the store. A file with any error imports nothing.
// `path` may use "\" or "/".
RegistryImportResult ImportRegistryFile(const std::wstring& path);
// The same for the bytes of a .reg file in memory.
RegistryImportResult ImportRegistryData(std::span<const std::uint8_t> bytes);

} // namespace platform
