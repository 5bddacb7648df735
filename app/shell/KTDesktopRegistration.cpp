/*
 * Registers the document type in two places: the classes branch of the registry store, and the
 * desktop's data folder. WriteClassesRoot sets and deletes keys without reporting failures.
 * WriteDesktopFiles builds each file's content in memory, lets WriteWhenChanged compare it with
 * the disk, and refreshes a desktop database only when its source file was rewritten. DataHome
 * supplies the usual folder for that call.
 */
#include "app/shell/KTDesktopRegistration.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileBytes.h"
#include "platform/base/Registry.h"
#include "platform/base/Resources.h"
#include "platform/shell/Process.h"

#include <cstdlib>
#include <span>
#include <system_error>
#include <vector>

namespace {

constexpr wchar_t kExtension[] = L".PMK";
constexpr wchar_t kProgId[] = L"Pellmark.Document";
constexpr wchar_t kTypeName[] = L"Pellmark Document";
// The picture the desktop shows for the program and its files.
constexpr UINT kIconPng = 1100;

// The size is in bytes and includes the closing null: "Pellmark.Document" has 17 characters, so 18
// * sizeof(wchar_t) is passed.
void SetDefault(const CString& key, const CString& value) {
    ::RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value,
                   static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
}

// The result is dropped, since a key that is already absent is the wanted state.
void DeleteKey(const CString& key) {
    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, key);
}

// The path as one argument of a desktop entry's Exec line: quoted, with the characters the
// entry format reserves inside quotes escaped.
std::string ExecArgument(const std::string& path) {
    // For /opt/a$b the result is "/opt/a\\$b" with its quotes. Reading the string value turns the
    // two backslashes into one, and reading the Exec line then turns \$ into a plain $.
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            // Escaped for the Exec line, then its backslash escaped for the string value.
            quoted += "\\\\";
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Gives an empty vector when the resource is not found or cannot be locked; WriteDesktopFiles then
// leaves the icons out.
std::vector<std::uint8_t> IconBytes() {
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kIconPng), RT_RCDATA);
    if (found == nullptr) {
        return {};
    }
    const auto* data =
        static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, found)));
    return data != nullptr
               ? std::vector<std::uint8_t>(data, data + ::SizeofResource(nullptr, found))
               : std::vector<std::uint8_t>{};
}

// Writes the file when it does not hold the content already; answers whether it holds it, and
// sets changed when it was written.
bool WriteWhenChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& content,
                      bool& changed) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        std::vector<std::uint8_t> existing;
        if (platform::ReadFileBytes(file, content.size(), existing) ==
                platform::FileReadOutcome::Read &&
            existing == content) {
            return true;
        }
    }
    // This call sets error afresh, so whatever the check above left in it does not count as a
    // failure here.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !platform::WriteFileAtomically(file, std::span<const std::uint8_t>(content))) {
        return false;
    }
    // The flag is only raised here and never lowered, so several files can share one flag.
    changed = true;
    return true;
}

// Waits for the tool, with a limit of 20000 ms (20 seconds), and ignores the outcome. A desktop
// without the tool therefore does not make WriteDesktopFiles fail.
void Refresh(const char* program, const std::filesystem::path& folder) {
    platform::shell::ProcessRequest request;
    request.argv = {program, folder.string()};
    request.wait = true;
    request.timeoutMs = 20000;
    platform::shell::RunProcess(request);
}

} // namespace

void CKTDesktopRegistration::WriteClassesRoot(const CString& programPath) {
    const CString progId(kProgId);
    SetDefault(kExtension, progId);
    SetDefault(progId, kTypeName);
    SetDefault(progId + L"\\DefaultIcon", programPath + L",1");
    // Subkeys go before their parent, because the Win32 call does not delete a key that still has
    // subkeys.
    DeleteKey(progId + L"\\shell\\open\\ddeexec\\Application");
    DeleteKey(progId + L"\\shell\\open\\ddeexec\\topic");
    DeleteKey(progId + L"\\shell\\open\\ddeexec");
    // The path is quoted, so a folder with a blank in its name still names the program.
    SetDefault(progId + L"\\shell\\open\\command", L"\"" + programPath + L"\" \"%1\"");
    DeleteKey(progId + L"\\shell\\printto\\ddeexec");
    DeleteKey(progId + L"\\shell\\printto\\command");
    // The whole verb goes: printing is by command line only.
    DeleteKey(progId + L"\\shell\\printto");
    HKEY shellNew = nullptr;
    if (::RegCreateKeyW(HKEY_CLASSES_ROOT, CString(kExtension) + L"\\ShellNew", &shellNew) ==
        ERROR_SUCCESS) {
        // The value has to exist but carries no text, so its size is that of the closing null
        // alone. In Windows, NullFile asks the New menu for an empty file.
        const wchar_t empty[] = L"";
        ::RegSetValueExW(shellNew, L"NullFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(empty),
                         sizeof(empty));
        ::RegCloseKey(shellNew);
    }
}

// The Icon name must match the pellmark.png that WriteDesktopFiles stores, and the MimeType must
// match the type in MimePackage; otherwise the desktop cannot link files, program and pictures. %f
// passes one file per start.
std::string CKTDesktopRegistration::DesktopEntry(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pellmark\n"
           "Comment=Plan projects, tasks and resources\n"
           "Exec=" +
           ExecArgument(programPath) +
           " %f\n"
           "Icon=pellmark\n"
           "Terminal=false\n"
           "Categories=Office;ProjectManagement;\n"
           "MimeType=application/x-pellmark;\n";
}

// The icon name is also the file name, without .png, under the mimetypes folder in
// WriteDesktopFiles, so a change here needs the same change there.
std::string CKTDesktopRegistration::MimePackage() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-pellmark\">\n"
           "    <comment>Pellmark Document</comment>\n"
           "    <icon name=\"application-x-pellmark\"/>\n"
           "    <magic priority=\"60\">\n"
           "      <match type=\"little32\" value=\"0x37898563\" offset=\"0\"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.pmk\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// Only an absolute XDG_DATA_HOME is taken; an empty or relative one falls through to HOME. With
// HOME=/home/u the result is /home/u/.local/share, and without HOME it is /.local/share.
std::filesystem::path CKTDesktopRegistration::DataHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return data;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".local" / "share";
}

bool CKTDesktopRegistration::WriteDesktopFiles(const std::filesystem::path& dataHome,
                                               const std::string& programPath) {
    bool desktopChanged = false;
    bool mimeChanged = false;
    bool iconsChanged = false;
    bool written = WriteWhenChanged(dataHome / "applications" / "pellmark.desktop",
                                    Bytes(DesktopEntry(programPath)), desktopChanged);
    // The write stands to the left of &&, so it runs even when an earlier file failed. In the
    // reverse order one failure would skip the files after it.
    written = WriteWhenChanged(dataHome / "mime" / "packages" / "pellmark.xml",
                               Bytes(MimePackage()), mimeChanged) &&
              written;
    // Without icon data the answer depends on the two text files alone.
    if (const std::vector<std::uint8_t> icon = IconBytes(); !icon.empty()) {
        const std::filesystem::path icons = dataHome / "icons" / "hicolor" / "48x48";
        written = WriteWhenChanged(icons / "apps" / "pellmark.png", icon, iconsChanged) && written;
        written = WriteWhenChanged(icons / "mimetypes" / "application-x-pellmark.png", icon,
                                   iconsChanged) &&
                  written;
    }
    // The refreshes follow the writes, so the tools read the new content. Each depends on its own
    // flag, and a failure on another file does not hold it back.
    if (mimeChanged) {
        Refresh("update-mime-database", dataHome / "mime");
    }
    if (desktopChanged) {
        Refresh("update-desktop-database", dataHome / "applications");
    }
    return written;
}
