#pragma once
// The document type's registration, written at every exit: the classes branch of the registry
// store (".PMK" naming "Pellmark.Document", its icon, its open command by command line, no DDE
// keys under the open verb, no print-to verb, the "ShellNew" entry), and its form on this
// desktop under the data folder: the program's desktop entry, the MIME type of workspace files
// (by their extension and by the file's magic number) and the icons. Desktop files are written
// only when their content changed; then the desktop's caches are refreshed by running
// update-mime-database and update-desktop-database, when they exist.

#include "platform/base/String.h"

#include <filesystem>
#include <string>

class CKTDesktopRegistration {
public:
    // The keys of the classes branch for the program at that path.
    static void WriteClassesRoot(const CString& programPath);
    // The desktop files under the data folder. A folder that cannot be made (the data folder
    // under a regular file) writes nothing. Answers whether every file now holds its content.
    static bool WriteDesktopFiles(const std::filesystem::path& dataHome,
                                  const std::string& programPath);
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path DataHome();

    static std::string DesktopEntry(const std::string& programPath);
    static std::string MimePackage();
};
