#pragma once
// A fresh folder for one test, which also becomes $TMPDIR; removed with everything in it.
// Environment variables set through the fixture get their old values back afterwards.

#include "platform/base/Paths.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/pellmark-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        SetEnvironment("TMPDIR", m_folder.c_str());
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        if (!m_folder.empty()) {
            std::filesystem::remove_all(m_folder);
        }
    }
    // Null removes the variable.
    void SetEnvironment(const std::string& name, const char* value) {
        if (!m_saved.contains(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    // A path in the folder as the program holds it.
    CString ProgramPath(const std::string& name) const {
        return CString(platform::WidePath(m_folder + "/" + name));
    }
    std::string NativePath(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};
