#pragma once
// Opening documents and addresses the way the desktop would: "open" of a file, a web address
// or a "mailto:" address runs `xdg-open` with the target as its one argument; a program (a
// file this process may run, or a bare name found along PATH) and a file given with
// parameters are run with those arguments, in the directory given. Nothing goes through a
// shell. Running
// the registry editor silently on a .reg file imports the file into the registry store.

#include "platform/base/WinTypes.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;
// The error of a file whose type no application opens.
constexpr LONG ERROR_NO_ASSOCIATION = 1155;

constexpr ULONG SEE_MASK_DEFAULT = 0x00000000;
constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOW {
    DWORD cbSize = sizeof(SHELLEXECUTEINFOW);
    ULONG fMask = 0;
    HWND hwnd = nullptr;
    LPCWSTR lpVerb = nullptr;
    LPCWSTR lpFile = nullptr;
    LPCWSTR lpParameters = nullptr;
    LPCWSTR lpDirectory = nullptr;
    int nShow = 0;
    HINSTANCE hInstApp = nullptr; // the result code, as ShellExecuteW returns it
    HANDLE hProcess = nullptr;    // never a process here: the request has finished or is away
};

// A value above 32 on success; otherwise SE_ERR_FNF (ERROR_FILE_NOT_FOUND) for a file that
// does not exist, SE_ERR_NOASSOC for a verb other than "open" or when nothing can open the
// target; an empty target is a file that does not exist.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, int nShowCmd);
// TRUE on success; the result code also goes to hInstApp and the error to GetLastError.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
