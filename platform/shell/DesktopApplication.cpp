/*
 * Finds the desktop's application for a file or an address by running xdg-mime, and starts
 * xdg-open only when one was named. Files take two chained queries, first the type and then its
 * default application; addresses take one, built from their scheme. Each step runs in the callback
 * of the step before, so whatever a later step needs is captured by value. An empty string stands
 * for failure all the way through, which lets every stage stop on the same test.
 */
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

// Asks a question of the desktop; `answer` gets the first line of what it printed, without
// surrounding blanks, or nothing when the query failed or never ended.
void Query(std::vector<std::string> argv, ApplicationAnswer answer) {
    ProcessRequest request;
    request.argv = std::move(argv);
    // The callback runs after Query has returned, so it owns the answer function instead of
    // referring to the caller's.
    RunProcessThen(std::move(request), [answer = std::move(answer)](const ProcessResult& result) {
        if (!result.started || !result.finished || result.exitCode != 0) {
            answer({});
            return;
        }
        std::string_view text = result.output;
        // Only the first line counts. From "  text/html \nmore" the cut leaves "  text/html ",
        // then first is 2 and last is 10, giving the nine characters of "text/html".
        text = text.substr(0, text.find_first_of("\r\n"));
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            answer({});
            return;
        }
        const std::size_t last = text.find_last_not_of(" \t");
        answer(std::string(text.substr(first, last - first + 1)));
    });
}

// Starts xdg-open on the target once the desktop named an application for it.
void OpenWhenAnswered(const std::string& desktopEntry, const std::string& target,
                      const OpenAnswer& answer) {
    bool opened = false;
    if (!desktopEntry.empty()) {
        ProcessRequest request;
        request.argv = {"xdg-open", target};
        // True means that xdg-open started; whether it managed to open the target is not known
        // here.
        opened = RunProcess(request).started;
    }
    if (answer) {
        answer(opened);
    }
}

// A relative name starting with "-" would reach the programs as an option.
std::string Absolute(const std::wstring& path) {
    std::error_code error;
    const std::string native = NativePath(path);
    const std::filesystem::path absolute = std::filesystem::absolute(native, error);
    // If the path cannot be made absolute, the "./" in front still keeps a leading "-" from being
    // read as an option.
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
        // Anything beyond ASCII letters, digits, "+", "-" and "." makes the whole text count as
        // having no scheme: "mailto:x" gives "mailto", while "see this: x" gives nothing because
        // of the blank. The test against 0x7F also makes the narrowing cast below lossless.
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
    // An empty type counts as generic, so a failed type query ends the search without a second
    // one. The "inode/" prefix covers directories and other things that are not regular files.
    return mimeType.empty() ||
           std::find(kGeneric.begin(), kGeneric.end(), mimeType) != kGeneric.end() ||
           mimeType.starts_with("inode/");
}

void FindDesktopApplication(const std::wstring& path, ApplicationAnswer answer) {
    if (path.empty()) {
        answer({});
        return;
    }
    Query({"xdg-mime", "query", "filetype", Absolute(path)},
          [answer = std::move(answer)](const std::string& type) {
              if (IsGenericFileType(type)) {
                  answer({});
                  return;
              }
              // The answer is copied here, not moved, because captures are const in a lambda that
              // is not mutable.
              Query({"xdg-mime", "query", "default", type}, answer);
          });
}

void OpenWithDesktopApplication(const std::wstring& path, OpenAnswer answer) {
    // The target is worked out when the request is made, so a later change of the working
    // directory does not redirect it.
    FindDesktopApplication(path, [target = Absolute(path),
                                  answer = std::move(answer)](const std::string& desktopEntry) {
        OpenWhenAnswered(desktopEntry, target, answer);
    });
}

void OfferToOpenWithDesktopApplication(const std::wstring& path, OpenQuestion ask) {
    FindDesktopApplication(path, [path, ask = std::move(ask)](const std::string& desktopEntry) {
        // The order matters: the user is asked only once an application is known, and a missing
        // question function counts as no.
        if (desktopEntry.empty() || !ask || !ask(std::wstring(SplitFilePath(path).name))) {
            return;
        }
        OpenWhenAnswered(desktopEntry, Absolute(path), {});
    });
}

void FindAddressHandler(const std::wstring& address, ApplicationAnswer answer) {
    const std::string scheme = Scheme(address);
    if (scheme.empty()) {
        answer({});
        return;
    }
    Query({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme}, std::move(answer));
}

bool OpenAddressWithDesktopApplication(const std::wstring& address, OpenAnswer answer) {
    // Checked up front so the caller learns of a missing scheme from the return value; answer is
    // not called then. True only says that the desktop was asked, and the outcome comes through
    // answer.
    if (Scheme(address).empty()) {
        return false;
    }
    FindAddressHandler(address, [target = WideToUtf8(address),
                                 answer = std::move(answer)](const std::string& desktopEntry) {
        OpenWhenAnswered(desktopEntry, target, answer);
    });
    return true;
}

} // namespace platform::shell
