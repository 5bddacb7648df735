/*
 * Opens, reloads and prints workspaces for the program. Commands from another instance arrive as
 * text in OnDDECommand, are split by CKTCommandLineInfo, and go either to the application's open
 * or to PrintDocument. Both routes open through the application object. The dialogs only collect
 * an answer: a path to open, or whether to reload.
 */
#include "app/shell/KTDocManager.h"

#include "app/shell/KTCommandLineInfo.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "framework/BaseApplication.h"
#include "framework/ImportFileDialog.h"
#include "framework/RXFormatInfo.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"

IMPLEMENT_DYNAMIC(CKTDocManager, CVNDocManager)

CDocument* CKTDocManager::OpenDocumentFile(LPCWSTR path) {
    CDocument* document = CVNDocManager::OpenDocumentFile(path);
    // The marked views are closed only after the base class has finished opening. A failed open
    // gives a null document, for which the cast is null as well.
    if (auto* workspace = dynamic_cast<CKTDocument*>(document)) {
        workspace->CloseMarkedViews();
    }
    return document;
}

// Adds one path on OK; a cancelled dialog leaves the list as it was.
bool CKTDocManager::PromptForOpenFiles(std::vector<CString>& paths) {
    auto* app = GetApplication();
    CString title;
    title.LoadString(IDS_OPEN);
    CVNImportFileDialog dialog(app != nullptr ? app->GetFormatList() : nullptr,
                               CRXFormatInfo::kOpenMask, CRXFormatInfo::kNative, "pmk", false,
                               title, false);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    paths.push_back(dialog.GetPathName());
    return true;
}

bool CKTDocManager::ConfirmReload(CDocument*, LPCWSTR path) {
    CString format;
    format.LoadString(IDS_REOPEN);
    const std::wstring name(platform::SplitFilePath(path).name);
    CString prompt;
    prompt.Format(format, name.c_str());
    return AfxMessageBox(prompt, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A printer makes this a print-to; missing driver or port values become empty strings. Without a
// printer the application's current command information stays in force. The result is false when
// the file does not open or the document has no view.
bool CKTDocManager::PrintDocument(const CString& path, const CString* printer,
                                  const CString* driver, const CString* port) {
    CWinApp* app = AfxGetApp();
    CDocument* document = app != nullptr ? app->OpenDocumentFile(path) : nullptr;
    if (document == nullptr) {
        return false;
    }
    // The print loop reads where to print from the application's shell command.
    CCommandLineInfo printTo;
    // The replacement is a local object, so the old pointer must be put back before this method
    // returns, or the application would keep a dangling one.
    CCommandLineInfo* previous = app->m_pCmdInfo;
    if (printer != nullptr) {
        printTo.m_nShellCommand = CCommandLineInfo::FilePrintTo;
        printTo.m_strFileName = path;
        printTo.m_strPrinterName = *printer;
        printTo.m_strDriverName = driver != nullptr ? *driver : CString();
        printTo.m_strPortName = port != nullptr ? *port : CString();
        app->m_pCmdInfo = &printTo;
    }
    bool printed = false;
    POSITION pos = document->GetFirstViewPosition();
    if (CView* view = pos != nullptr ? document->GetNextView(pos) : nullptr) {
        // SendMessage returns only after the command has been handled, so the print result can be
        // read on the next line.
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        printed = view->LastPrintSucceeded() != FALSE;
    }
    app->m_pCmdInfo = previous;
    document->OnCloseDocument();
    return printed;
}

// Verbs are compared with case, and the number of values must fit exactly: printto needs four,
// even if the driver or port is an empty string. Anything else gives FALSE.
BOOL CKTDocManager::OnDDECommand(LPWSTR lpszCommand) {
    CString verb;
    std::vector<CString> values;
    if (!CKTCommandLineInfo::ParseShellCommand(lpszCommand, verb, values)) {
        return FALSE;
    }
    if (verb == L"open" && values.size() == 1) {
        CWinApp* app = AfxGetApp();
        return app != nullptr && app->OpenDocumentFile(values[0]) != nullptr;
    }
    if (verb == L"print" && values.size() == 1) {
        return PrintDocument(values[0]);
    }
    if (verb == L"printto" && values.size() == 4) {
        return PrintDocument(values[0], &values[1], &values[2], &values[3]);
    }
    return FALSE;
}
