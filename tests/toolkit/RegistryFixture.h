#pragma once
// A fresh, empty registry in a folder of its own for every test, and an application named
// "Pellmark" whose registry key is "Varnholt", as the program names them.

#include "platform/afx/WinApp.h"
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-toolkit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        platform::ResetRegistry(m_folder);
        m_app.SetRegistryKey(L"Varnholt");
    }
    void TearDown() override {
        platform::ResetRegistry();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static bool ValueOf(const wchar_t* path, const wchar_t* name, DWORD& value) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != 0) {
            return false;
        }
        DWORD size = sizeof(value);
        const bool read = RegQueryValueExW(key, name, nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(&value), &size) == 0;
        RegCloseKey(key);
        return read;
    }

    std::filesystem::path m_folder;
    CWinApp m_app{L"Pellmark"};
};
