#pragma once
// The document manager of the program: the Open dialog over the program's formats, the
// question before a modified open document is read again, the marked Gantt views closed
// after an open, and the shell commands that reach the program over the single-instance
// channel: open, print (open, print every page without a dialog, close) and print-to (the
// same on a named printer, for the file printer to a named port).

#include "framework/VNDocManager.h"

#include <vector>

class CKTDocManager : public CVNDocManager {
    DECLARE_DYNAMIC(CKTDocManager)

public:
    CDocument* OpenDocumentFile(LPCWSTR path) override;
    bool PromptForOpenFiles(std::vector<CString>& paths) override;
    bool ConfirmReload(CDocument* document, LPCWSTR path) override;
    // TRUE when the command was understood and carried out; a print only when every page was
    // written.
    BOOL OnDDECommand(LPWSTR lpszCommand) override;

    // Opens the file, prints it from its first view without the print dialog and closes it
    // again; a print-to names the printer, driver and port. True when every page was written.
    bool PrintDocument(const CString& path, const CString* printer = nullptr,
                       const CString* driver = nullptr, const CString* port = nullptr);
};
