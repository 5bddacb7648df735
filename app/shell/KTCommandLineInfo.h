#pragma once
// The program's command line: the class library's rules (a file to open, /p to print it,
// /pt with printer, driver and port to print it there) and the long forms --print and
// --print-to. Paths are made absolute, since a start that hands its file to the running
// instance is read in another working folder. The same commands travel over the
// single-instance channel as "[open("...")]", "[print("...")]" and
// "[printto("...","...","...","...")]", a quote inside a value doubled.

#include "platform/afx/CommandLineInfo.h"

#include <vector>

class CKTCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) override;

    // The channel's text for a file command; empty when the line names no file.
    CString MakeShellCommand() const;

    // Splits a channel text into its verb and its values (doubled quotes made single); false
    // when the text is not of the form [verb("value",...)].
    static bool ParseShellCommand(const CString& text, CString& verb, std::vector<CString>& values);
    // The path made absolute against the working folder.
    static CString MakeAbsolute(const CString& path);

private:
    int m_values = 0;
};
