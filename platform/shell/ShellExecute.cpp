// Shell execution through xdg-open (see ShellExecute.h).

#include "platform/shell/ShellExecute.h"

#include "platform/base/LastError.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/Process.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr INT_PTR kSucceeded = 42;

HINSTANCE Code(INT_PTR code) {
    return reinterpret_cast<HINSTANCE>(code);
}

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

// "scheme:" of an address (at least two letters, so that "C:" stays a drive-letter path).
bool IsAddress(const std::wstring& target) {
    const std::size_t colon = target.find(L':');
    if (colon == std::wstring::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const wchar_t c = target[i];
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (!letter && (i == 0 || !(std::iswdigit(c) || c == L'+' || c == L'-' || c == L'.')))
            return false;
    }
    return true;
}

// Always absolute: relative to the directory given, else to the current folder. A relative
// name would reach the program started as an option when it begins with "-", and a bare name
// would be looked up along PATH rather than taken as the file it names.
std::filesystem::path ToPath(const std::wstring& text, LPCWSTR directory) {
    std::filesystem::path path(platform::NativePath(text));
    if (path.is_relative() && directory && *directory)
        path = std::filesystem::path(platform::NativePath(directory)) / path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::filesystem::path(".") / path : absolute;
}

// Parameters split as a command line is: blanks separate, double quotes group. A word may
// name a file, so it keeps the bytes of its name.
std::vector<std::string> SplitParameters(const std::wstring& parameters) {
    std::vector<std::string> words;
    std::wstring word;
    bool quoted = false;
    bool any = false;
    for (wchar_t c : parameters) {
        if (c == L'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == L' ' || c == L'\t')) {
            if (any)
                words.push_back(platform::NativePath(word));
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(platform::NativePath(word));
    return words;
}

// A file this process may run: a program is started, not opened as a document.
bool IsProgram(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// A bare name that names no file is a program looked for along PATH, as the desktop finds
// programs; empty when there is none.
std::filesystem::path ProgramOnPath(const std::wstring& target) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || target.find(L'/') != std::wstring::npos)
        return {};
    wchar_t found[MAX_PATH];
    const DWORD length = SearchPathW(platform::WidePath(path).c_str(), target.c_str(), nullptr,
                                     MAX_PATH, found, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::filesystem::path program(platform::NativePath(found));
    return IsProgram(program) ? program : std::filesystem::path();
}

bool IsRegistryEditor(const std::wstring& file) {
    const std::wstring name = Lower(file);
    return name == L"regedit" || name == L"regedit.exe";
}

INT_PTR Execute(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory) {
    if (verb && *verb && Lower(verb) != L"open")
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    const std::wstring target = file;
    const std::wstring arguments = parameters ? parameters : L"";

    if (IsRegistryEditor(target)) {
        std::vector<std::string> words = SplitParameters(arguments);
        if (words.size() != 2 || (words[0] != "-s" && words[0] != "/s"))
            return SE_ERR_NOASSOC;
        return platform::ImportRegistryFile(platform::WidePath(words[1])).ok ? kSucceeded
                                                                             : SE_ERR_FNF;
    }

    platform::shell::ProcessRequest request;
    if (IsAddress(target)) {
        request.argv = {"xdg-open", platform::WideToUtf8(target)};
    } else {
        std::filesystem::path path = ToPath(target, directory);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            const std::filesystem::path program = ProgramOnPath(target);
            if (program.empty())
                return SE_ERR_FNF;
            path = program;
        }
        if (directory && *directory)
            request.directory = platform::NativePath(directory);
        if (arguments.empty() && !IsProgram(path)) {
            request.argv = {"xdg-open", path.string()};
        } else {
            request.argv = {path.string()};
            for (std::string& word : SplitParameters(arguments))
                request.argv.push_back(std::move(word));
        }
    }
    return platform::shell::RunProcess(request).started ? kSucceeded : SE_ERR_NOASSOC;
}

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, int) {
    const INT_PTR code = Execute(lpOperation, lpFile, lpParameters, lpDirectory);
    SetLastError(code > 32 ? ERROR_SUCCESS : static_cast<DWORD>(code));
    return Code(code);
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    info->hInstApp = ShellExecuteW(info->hwnd, info->lpVerb, info->lpFile, info->lpParameters,
                                   info->lpDirectory, info->nShow);
    return reinterpret_cast<INT_PTR>(info->hInstApp) > 32 ? TRUE : FALSE;
}
