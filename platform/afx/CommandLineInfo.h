#pragma once
// What the program's command line asks for, as CWinApp::ParseCommandLine reads it: a file to
// open or print, or one of the flags /p, /pt, /dde, /Embedding, /Automation, /Register
// (/Regserver) and /Unregister (/Unregserver). Flags start with '-'; '/' also starts one of
// these flag names, since '/' otherwise begins a path here.

#include "platform/base/Object.h"
#include "platform/base/String.h"

class CCommandLineInfo : public CObject {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CCommandLineInfo() = default;

    // One argument: its text without the flag character, whether it was a flag, whether it
    // is the last.
    virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);
    // Whether an argument is a flag; its first character is then the flag mark.
    static bool IsFlag(LPCWSTR pszArgument);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCWSTR pszParam);
    void ParseParamNotFlag(LPCWSTR pszParam);
    void ParseLast(BOOL bLast);
};
