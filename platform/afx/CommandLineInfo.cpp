/*
 * Sorts command-line arguments into a shell command, run modes and file or printer names. IsFlag
 * decides first whether an argument is a flag; ParseParam then takes its text without the mark,
 * updates the fields and calls ParseLast, which settles the command on the last argument. Results
 * are complete only after a call with bLast set.
 */
#include "platform/afx/CommandLineInfo.h"

namespace {

// Names accepted after '/'. A flag added to ParseParamFlag needs an entry here too, or only its
// '-' form is recognised.
const wchar_t* const kFlagNames[] = {L"p",         L"pt",         L"dde",
                                     L"embedding", L"automation", L"register",
                                     L"regserver", L"unregister", L"unregserver"};

} // namespace

bool CCommandLineInfo::IsFlag(LPCWSTR pszArgument) {
    if (!pszArgument || !pszArgument[0])
        return false;
    // Any text after '-' counts, so "-foo" is a flag, while "/foo" is a path and "/PT" a flag.
    if (pszArgument[0] == L'-')
        return true;
    if (pszArgument[0] != L'/')
        return false;
    const CString name(pszArgument + 1);
    for (const wchar_t* flag : kFlagNames) {
        if (name.CompareNoCase(flag) == 0)
            return true;
    }
    return false;
}

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

// Unknown flags fall through and change nothing. When several flags set the command, the last one
// wins.
void CCommandLineInfo::ParseParamFlag(LPCWSTR pszParam) {
    const CString flag(pszParam);
    if (flag.CompareNoCase(L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (flag.CompareNoCase(L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (flag.CompareNoCase(L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (flag.CompareNoCase(L"embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (flag.CompareNoCase(L"automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (flag.CompareNoCase(L"register") == 0 || flag.CompareNoCase(L"regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (flag.CompareNoCase(L"unregister") == 0 || flag.CompareNoCase(L"unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    }
}

// Position decides the meaning, so /pt must come before the printer name. Names that find no free
// slot are dropped.
void CCommandLineInfo::ParseParamNotFlag(LPCWSTR pszParam) {
    // After /pt come the file, then the printer, its driver and its port.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    if (!bLast)
        return;
    // Only the default command turns into FileOpen; "/p a.txt" stays FilePrint.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
