#include "platform/shell/DesktopApplication.h"

#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/Process.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cwctype>
#include <filesystem>
#include <string_view>

namespace platform::shell {

namespace {

// The first line of what a query printed, without surrounding blanks.
std::string Query(std::vector<std::string> argv) {
    ProcessRequest request;
    request.argv = std::move(argv);
    request.wait = true;
    const ProcessResult result = RunProcess(request);
    if (!result.started || !result.finished || result.exitCode != 0) {
        return {};
    }
    std::string_view text = result.output;
    text = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A relative name starting with "-" would reach the programs as an option.
std::string Absolute(const std::wstring& path) {
    std::error_code error;
    const std::string native = NativePath(path);
    const std::filesystem::path absolute = std::filesystem::absolute(native, error);
    return error ? "./" + native : absolute.string();
}

// The scheme in front of the first ':', lower case; empty when the text has none. A scheme
// starts with a letter, so the address never reaches xdg-open as an option.
std::string Scheme(const std::wstring& address) {
    const std::size_t colon = address.find(L':');
    if (colon == std::wstring::npos || colon == 0 || !std::iswalpha(address[0])) {
        return {};
    }
    std::string scheme;
    for (const wchar_t c : address.substr(0, colon)) {
        if (c > 0x7F || !(std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.')) {
            return {};
        }
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

} // namespace

bool IsGenericFileType(const std::string& mimeType) {
    static constexpr std::array<std::string_view, 5> kGeneric = {
        "application/xml", "text/xml", "text/plain", "application/octet-stream",
        "application/x-zerosize"};
    return mimeType.empty() ||
           std::find(kGeneric.begin(), kGeneric.end(), mimeType) != kGeneric.end() ||
           mimeType.starts_with("inode/");
}

std::string FindDesktopApplication(const std::wstring& path) {
    if (path.empty()) {
        return {};
    }
    const std::string type = Query({"xdg-mime", "query", "filetype", Absolute(path)});
    if (IsGenericFileType(type)) {
        return {};
    }
    return Query({"xdg-mime", "query", "default", type});
}

bool OpenWithDesktopApplication(const std::wstring& path) {
    ProcessRequest request;
    request.argv = {"xdg-open", Absolute(path)};
    return RunProcess(request).started;
}

bool OfferToOpenWithDesktopApplication(const std::wstring& path, const OpenQuestion& ask) {
    if (FindDesktopApplication(path).empty() || !ask ||
        !ask(std::wstring(SplitFilePath(path).name))) {
        return false;
    }
    return OpenWithDesktopApplication(path);
}

std::string FindAddressHandler(const std::wstring& address) {
    const std::string scheme = Scheme(address);
    if (scheme.empty()) {
        return {};
    }
    return Query({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme});
}

bool OpenAddressWithDesktopApplication(const std::wstring& address) {
    if (FindAddressHandler(address).empty()) {
        return false;
    }
    ProcessRequest request;
    request.argv = {"xdg-open", WideToUtf8(address)};
    return RunProcess(request).started;
}

} // namespace platform::shell
