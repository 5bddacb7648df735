#pragma once
// A folder of the program's own for one real-display test: its settings, runtime and data
// folders below a fresh temporary folder, and the environment that points the program (on
// the session's display, through the SDL back end) at them.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& prefix) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_path = pattern;
        for (const char* name : {"config", "run", "data"})
            std::filesystem::create_directories(m_path / name);
    }
    // False when the folder could not be made.
    bool Made() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }
    std::vector<std::string> Environment(const std::string& display) const {
        return {"DISPLAY=" + display,
                "PELLMARK_DISPLAY=sdl",
                "ASAN_OPTIONS=detect_leaks=0",
                "PELLMARK_CONFIG_DIR=" + (m_path / "config").string(),
                "XDG_RUNTIME_DIR=" + (m_path / "run").string(),
                "XDG_DATA_HOME=" + (m_path / "data").string()};
    }
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};
