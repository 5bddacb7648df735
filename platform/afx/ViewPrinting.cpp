// The print loop of a view, and starting and ending its print preview.

#include "platform/afx/AfxApi.h"
#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Document.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PreviewView.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterHandles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    // An override normally sets the page range in pInfo first, because DoPreparePrinting copies it
    // into the dialog data.
    return DoPreparePrinting(pInfo);
}

// Gets a printer DC in one of three ways: from the shell command's printer name, from the
// application's printer for a preview or direct print, or from the print dialog. An existing DC is
// kept by the first two.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    if (!pInfo || !app)
        return FALSE;
    CPrintDialog& dialog = *pInfo->m_pPD;
    const CCommandLineInfo* shell = app->m_pCmdInfo;
    if (pInfo->m_bDirect && !dialog.m_pd.hDC && shell &&
        shell->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        // The driver names nothing here: a printer is known by its name alone. The
        // application's printer prints with its own settings (paper, orientation); another
        // printer with its defaults.
        app->UpdatePrinterSelection(FALSE);
        const platform::shell::PrinterSelection selection =
            platform::shell::SelectionOf(app->m_hDevNames, app->m_hDevMode);
        // Example: if the application's printer is "Office" and the command names "Office", the
        // stored mode goes along; if it names "Lab", null is passed and that printer's defaults
        // apply.
        const bool selected = selection.device == shell->m_strPrinterName.GetString();
        dialog.m_pd.hDC = CreateDCW(nullptr, shell->m_strPrinterName, shell->m_strPortName,
                                    selected ? &selection.mode : nullptr);
        if (!dialog.m_pd.hDC)
            return FALSE;
    }
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // The shell branch above may have made the DC already; making another would replace the
        // printer the command named.
        if (!dialog.m_pd.hDC) {
            if (!app->GetPrinterDeviceDefaults(&dialog.m_pd) || !dialog.CreatePrinterDC())
                return FALSE;
        }
        // The whole document.
        dialog.m_pd.Flags &= ~PD_PAGENUMS;
        // The page flag is cleared and the range filled in as well, so that leftovers from the
        // stored printer settings cannot narrow the job.
        dialog.m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        dialog.m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    } else {
        // The range must be in place before the dialog opens, because it shows these numbers as
        // its starting values.
        dialog.m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        dialog.m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (app->DoPrintDialog(&dialog) != IDOK)
            return FALSE;
    }
    pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
    return dialog.m_pd.hDC != nullptr;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    // Cleared first, so that each early return below, including a cancelled dialog, counts as not
    // printed.
    m_bLastPrintSucceeded = FALSE;
    CPrintInfo info;
    // The same handler serves both print commands; the message being handled tells which one it
    // was. A call made outside such a command prints with the dialog.
    const MSG* message = GetCurrentMessage();
    if (message && message->message == WM_COMMAND &&
        LOWORD(message->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    // An override of OnPreparePrinting can return TRUE without having made a DC, so the DC is
    // tested as well.
    if (!OnPreparePrinting(&info) || !info.m_pPD->m_pd.hDC)
        return;
    CString output;
    if (!info.m_bDirect && !PromptPrintOutput(info, output))
        return;
    // The result is 0 or the id of the message to show. An empty output becomes null, which leaves
    // the destination to the printer or the shell command.
    if (const UINT failure = PrintJob(info, output.IsEmpty() ? nullptr : output.GetString()))
        AfxMessageBox(failure);
    else
        m_bLastPrintSucceeded = TRUE;
}

BOOL CView::PromptPrintOutput(CPrintInfo& info, CString& output) {
    output.Empty();
    if (info.m_pPD->GetDeviceName() != kPdfPrinterName)
        return TRUE;
    // The file's name without its extension; the title of a document never saved names no
    // file, so a dot in it ("Release 2.0") is kept.
    const CString path = m_pDocument ? m_pDocument->GetPathName() : CString();
    // For a document at /home/docs/Plan.txt the stem is "Plan" and the folder /home/docs, so
    // /home/docs/Plan.pdf is proposed. Without a path the title serves as the name, and without a
    // title "Document" does.
    const platform::PathParts parts = platform::SplitFilePath(path.Str());
    std::wstring name(parts.stem);
    if (path.IsEmpty() && m_pDocument)
        name = m_pDocument->GetTitle().GetString();
    if (name.empty())
        name = L"Document";
    std::wstring folder(parts.folder);
    // With an error code the directory test does not throw; a folder that cannot be examined
    // counts as missing and the home folder is used.
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(platform::NativePath(folder), error)) {
        const char* home = std::getenv("HOME");
        folder = platform::WidePath(home && *home ? home : "/");
    }
    // The fallback to "/" already ends in a slash, so the check avoids a doubled one.
    if (folder.back() != L'/')
        folder += L'/';
    const std::wstring proposed = folder + name + L".pdf";
    CFileDialog dialog(FALSE, L"pdf", proposed.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       L"PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    output = dialog.GetPathName();
    return !output.IsEmpty();
}

// Runs the whole job: chooses the destination, works out pages and copies, and sends the pages
// between StartDocW and EndDoc. Once OnBeginPrinting has been called, the exits after it also call
// OnEndPrinting, so a view can pair its setup and cleanup there.
UINT CView::PrintJob(CPrintInfo& info, LPCWSTR output) {
    CDC printer;
    // The DC is only borrowed from the print dialog data. Each return detaches it, because the
    // destructor of CDC would otherwise delete a DC that is not its own.
    printer.Attach(info.m_pPD->m_pd.hDC);
    printer.m_bPrinting = TRUE;

    // Kept in a local because the document structure holds only a pointer to its characters, which
    // must stay valid until StartDocW has run.
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFOW document;
    document.lpszDocName = title.GetString();
    // A print-to from the shell names where the file printer writes.
    const CWinApp* app = AfxGetApp();
    const CCommandLineInfo* shell = app ? app->m_pCmdInfo : nullptr;
    if (info.m_bDirect && shell && shell->m_nShellCommand == CCommandLineInfo::FilePrintTo &&
        !shell->m_strPortName.IsEmpty())
        document.lpszOutput = shell->m_strPortName.GetString();
    if (output)
        document.lpszOutput = output;
    // The printout would replace the very file being printed (by its name, a symbolic link or
    // another hard link to it): nothing is written.
    if (document.lpszOutput && m_pDocument && !m_pDocument->GetPathName().IsEmpty()) {
        // An output file that does not exist yet cannot be compared; the call then reports an
        // error and returns false, and printing goes on.
        std::error_code ignored;
        if (std::filesystem::equivalent(platform::NativePath(document.lpszOutput),
                                        platform::NativePath(m_pDocument->GetPathName().Str()),
                                        ignored)) {
            // OnBeginPrinting has not been called yet, so no OnEndPrinting is due here.
            printer.Detach();
            return AFX_IDP_PRINT_ONTO_DOCUMENT;
        }
    }
    OnBeginPrinting(&printer, &info);

    // The pages asked for, within the document's pages.
    UINT first = info.GetMinPage();
    // The limits are read after OnBeginPrinting, so a view can count its pages there, using the
    // printer's measures, and set the last page.
    UINT last = info.GetMaxPage();
    if (info.m_pPD->PrintRange()) {
        // In a document of pages 1 to 10, a request for 8 to 20 prints 8 to 10, and a request for
        // 5 to 3 prints page 5 alone, since the end is never below the start.
        first = std::clamp(info.GetFromPage(), info.GetMinPage(), info.GetMaxPage());
        last = std::clamp(info.GetToPage(), first, info.GetMaxPage());
    }
    const int copies = info.m_pPD->GetCopies();
    // Collated copies repeat the whole range, the others repeat each page.
    const int rounds = info.m_pPD->PrintCollate() ? copies : 1;
    // Three copies of pages 1 and 2: collated gives 3 rounds and 1 repeat, so 1 2 1 2 1 2;
    // otherwise 1 round and 3 repeats, so 1 1 1 2 2 2.
    const int repeats = info.m_pPD->PrintCollate() ? 1 : copies;

    bool failed = false;
    if (StartDocW(printer.m_hDC, &document) <= 0) {
        OnEndPrinting(&printer, &info);
        printer.Detach();
        return AFX_IDP_FAILED_TO_START_PRINT;
    }
    for (int round = 0; round < rounds && !failed && info.m_bContinuePrinting; ++round) {
        for (UINT page = first; page <= last && !failed; ++page) {
            info.m_nCurPage = page;
            // The current page must be set before this call, since the view prepares the DC for
            // that page and may end the printing by clearing m_bContinuePrinting. It comes before
            // StartPage, so no blank page is begun.
            OnPrepareDC(&printer, &info);
            if (!info.m_bContinuePrinting)
                break;
            for (int repeat = 0; repeat < repeats && !failed; ++repeat) {
                // Set afresh for each copy because the conversion below changes it in place. It
                // runs after OnPrepareDC, whose mapping mode decides the logical units.
                info.m_rectDraw.SetRect(0, 0, printer.GetDeviceCaps(HORZRES),
                                        printer.GetDeviceCaps(VERTRES));
                printer.DPtoLP(&info.m_rectDraw);
                if (StartPage(printer.m_hDC) <= 0) {
                    failed = true;
                    break;
                }
                OnPrint(&printer, &info);
                // A failed page stops both the copies and the remaining pages through the loop
                // conditions.
                failed = EndPage(printer.m_hDC) <= 0;
            }
        }
    }
    // After a failure the job is dropped instead of being closed. A view that stopped by clearing
    // the flag is no failure, so its pages are completed normally.
    if (failed)
        AbortDoc(printer.m_hDC);
    else
        failed = EndDoc(printer.m_hDC) <= 0;
    OnEndPrinting(&printer, &info);
    printer.Detach();
    return failed ? AFX_IDP_FAILED_TO_PRINT : 0;
}

void CView::OnFilePrintPreview() {
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        // DoPrintPreview leaves the state with its caller when it fails, so it is freed here and
        // only in that case.
        delete state;
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView,
                           const CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState) {
    CFrameWnd* frame = GetParentFrame();
    // A minimised or missing parent frame gives way to the main window, provided that is a frame
    // window.
    if (!frame || frame->IsIconic())
        frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!frame || !pPrintView || !pPreviewViewClass || !pState)
        return FALSE;
    // The class is given at run time, so the cast makes sure the object really is a preview view
    // before its members are set.
    auto* preview = dynamic_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!preview)
        return FALSE;
    preview->m_nIDBarTemplate = nIDResource;
    preview->m_pOrigView = this;

    // The frame is switched before the preview window is created. The failure path below switches
    // it back with the same state object.
    frame->OnSetPreviewMode(TRUE, pState);
    CCreateContext context;
    context.m_pCurrentFrame = frame;
    context.m_pLastView = this;
    // A view that fails to be made deletes itself in PostNcDestroy.
    const BOOL created = preview->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0),
                                         frame, AFX_IDW_PANE_FIRST, &context);
    // The state is the preview's from here on, unless it fails.
    if (created)
        preview->m_pPreviewState = pState;
    // SetPrintView is reached only if the window exists, so the block below has two cases: no
    // window, where the preview has already deleted itself, and a window whose print view was
    // refused.
    if (!created || !preview->SetPrintView(pPrintView)) {
        if (created) {
            // The state is taken away before the window is destroyed, because the caller still
            // owns it and it is used just below.
            preview->m_pPreviewState = nullptr;
            preview->DestroyWindow();
        }
        frame->OnSetPreviewMode(FALSE, pState);
        frame->SetActiveView(pState->pViewActiveOld);
        return FALSE;
    }
    // The preview becomes the active view before the layout is worked out anew.
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    // The frame lost its menu and bars: all of it shows anew at once, the frame first and the
    // preview over it.
    frame->RedrawWindow(nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
    // Printing ends first, while the preview still holds the DC and print information passed in.
    if (pView->m_pPrintView)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    // Frame and state are fetched now because destroying the window also deletes pView, which must
    // not be read afterwards.
    CFrameWnd* frame = pView->GetParentFrame();
    CPrintPreviewState* state = pView->m_pPreviewState;
    pView->m_pPreviewState = nullptr;
    // The preview (and with it pDC and pInfo) goes before the frame's view comes back.
    pView->DestroyWindow();
    if (!frame || !state)
        return;
    frame->OnSetPreviewMode(FALSE, state);
    frame->SetActiveView(state->pViewActiveOld);
    // Freed only after its last use, the lookup of the view that was active before the preview.
    delete state;
    // Puts the idle text back in the status line, replacing whatever the preview left there.
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    frame->UpdateWindow();
}
