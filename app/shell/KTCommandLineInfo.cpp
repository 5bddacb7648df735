/*
 * Turns command-line arguments into a file command and carries that command as text. ParseParam
 * fills the inherited fields, MakeShellCommand writes them as one bracketed line, and
 * ParseShellCommand takes such a line apart again. Quoted and ParseShellCommand must agree on the
 * doubling of quotes, or a value would not survive the trip.
 */
#include "app/shell/KTCommandLineInfo.h"

#include "platform/base/Paths.h"

#include <filesystem>
#include <system_error>

namespace {

// The value a"b becomes "a""b", so a single quote can only mean the end of the value.
CString Quoted(const CString& value) {
    std::wstring text = L"\"";
    for (const wchar_t c : std::wstring(value.GetString())) {
        text += c;
        if (c == L'"') {
            text += L'"';
        }
    }
    text += L'"';
    return CString(text);
}

} // namespace

CString CKTCommandLineInfo::MakeAbsolute(const CString& path) {
    // An empty path stays empty, so an omitted port does not turn into a folder.
    if (path.IsEmpty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(platform::NativePath(path.GetString()), error);
    return error ? path : CString(platform::WidePath(absolute.lexically_normal().string()));
}

void CKTCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        // "--print" reaches here as "-print": its first '-' marked the flag.
        const CString flag(pszParam);
        if (flag == L"-print") {
            CCommandLineInfo::ParseParam(L"p", TRUE, bLast);
            return;
        }
        if (flag == L"-print-to") {
            CCommandLineInfo::ParseParam(L"pt", TRUE, bLast);
            return;
        }
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        return;
    }
    // Values go by their place, so an empty driver ("") still leaves the port in its own
    // place. The file and the port are paths; printer and driver are names.
    const int place = m_values++;
    if (place == 0) {
        m_strFileName = MakeAbsolute(pszParam);
    } else if (m_nShellCommand == FilePrintTo && place == 1) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && place == 2) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && place == 3) {
        m_strPortName = MakeAbsolute(pszParam);
    }
    ParseLast(bLast);
}

CString CKTCommandLineInfo::MakeShellCommand() const {
    if (m_strFileName.IsEmpty()) {
        return CString();
    }
    switch (m_nShellCommand) {
    case FileOpen:
        return L"[open(" + Quoted(m_strFileName) + L")]";
    case FilePrint:
        return L"[print(" + Quoted(m_strFileName) + L")]";
    case FilePrintTo:
        return L"[printto(" + Quoted(m_strFileName) + L"," + Quoted(m_strPrinterName) + L"," +
               Quoted(m_strDriverName) + L"," + Quoted(m_strPortName) + L")]";
    default:
        return CString();
    }
}

bool CKTCommandLineInfo::ParseShellCommand(const CString& text, CString& verb,
                                           std::vector<CString>& values) {
    const std::wstring command = text.GetString();
    values.clear();
    if (command.size() < 4 || command.front() != L'[' || command.back() != L']') {
        return false;
    }
    const std::size_t paren = command.find(L'(');
    // With a ')' required just before the final ']', the '(' lies at least three characters from
    // the end, so the length computed below cannot go under zero.
    if (paren == std::wstring::npos || command[command.size() - 2] != L')') {
        return false;
    }
    verb = CString(command.substr(1, paren - 1));
    // For [open("a")] the size is 11 and paren is 5, so the list starts at 6 and has 11 - 5 - 3 =
    // 3 characters: "a" with its quotes.
    const std::wstring list = command.substr(paren + 1, command.size() - paren - 3);
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] != L'"') {
            return false;
        }
        std::wstring value;
        ++i;
        while (true) {
            if (i >= list.size()) {
                return false;
            }
            if (list[i] == L'"') {
                // Two quotes in a row are one quote of the value; a lone one ends it.
                if (i + 1 < list.size() && list[i + 1] == L'"') {
                    value += L'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += list[i++];
        }
        values.push_back(CString(value));
        if (i == list.size()) {
            break;
        }
        if (list[i] != L',') {
            return false;
        }
        ++i;
    }
    // An empty list, as in [open()], is refused. After a failure verb and values may be partly
    // filled, so callers must test the result first.
    return !values.empty();
}
