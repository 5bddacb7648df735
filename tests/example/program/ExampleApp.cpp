/*
 * Starts the application, holds the settings that outlive a dialog, and turns menu commands into
 * documents, dialogs and report lines. InitInstance loads the stored options, registers a template
 * for each document type, builds the frame and then acts on the command line; the New commands
 * later open documents through the template pointers it kept. The two dialog commands copy members
 * into a dialog, run it, and copy the values back on OK. Report writes the lines to standard
 * output, and message box prompts pass through it too.
 */
#include "tests/example/program/ExampleApp.h"

#include "tests/example/program/MainFrame.h"
#include "tests/example/program/OptionsDialog.h"
#include "tests/example/program/PropertiesSheet.h"
#include "tests/example/program/SketchDoc.h"
#include "tests/example/program/SketchView.h"
#include "tests/example/program/TextDoc.h"
#include "tests/example/program/TextView.h"
#include "tests/example/program/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/Controls.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CExampleApp, CWinApp)
ON_COMMAND(ID_FILE_NEW_TEXT, &CExampleApp::OnFileNewText)
ON_COMMAND(ID_FILE_NEW_SKETCH, &CExampleApp::OnFileNewSketch)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_TOOLS_OPTIONS, &CExampleApp::OnToolsOptions)
ON_COMMAND(ID_TOOLS_PROPERTIES, &CExampleApp::OnToolsProperties)
END_MESSAGE_MAP()

CExampleApp::CExampleApp() : CWinApp(L"Pellmark Example") {}

// The cast gives null when there is no running application or it is of another class, so callers
// test the result.
CExampleApp* ExampleApp() {
    return dynamic_cast<CExampleApp*>(AfxGetApp());
}

BOOL CExampleApp::InitInstance() {
    InitCommonControls();
    // The key must be set before the profile calls below, because it decides where they read.
    SetRegistryKey(L"Pellmark Example");
    LoadStdProfileSettings(4);
    // The member's present value is passed as the default, so a first run with nothing stored
    // keeps "Ada" and 50.
    m_author = GetProfileString(L"Options", L"Author", m_author);
    m_linesPerPage = static_cast<int>(GetProfileInt(L"Options", L"Lines", m_linesPerPage));

    // Both templates are registered before ProcessShellCommand, which needs them to open a file
    // named on the command line.
    m_pTextTemplate = new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTextView));
    AddDocTemplate(m_pTextTemplate);
    m_pSketchTemplate =
        new CMultiDocTemplate(IDR_SKETCHTYPE, RUNTIME_CLASS(CSketchDoc),
                              RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CSketchView));
    AddDocTemplate(m_pSketchTemplate);

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME))
        return FALSE;
    m_pMainWnd = frame;

    // The program starts with no document unless it is given a file.
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // A command line without a file is parsed as FileNew, which would create an empty document.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileNew)
        commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

void CExampleApp::Report(const CString& line) {
    std::printf("%s\n", platform::WideToUtf8(line.Str()).c_str());
    // Output to a pipe is buffered in blocks; without the flush a waiting reader would not see the
    // line in time.
    std::fflush(stdout);
}

int CExampleApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    // The report goes first because the base call blocks until the box is answered.
    Report(L"asks " + CString(lpszPrompt));
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

void CExampleApp::OnFileNewText() {
    // A null path makes the template create a new document instead of loading one.
    m_pTextTemplate->OpenDocumentFile(nullptr);
}

void CExampleApp::OnFileNewSketch() {
    m_pSketchTemplate->OpenDocumentFile(nullptr);
}

void CExampleApp::OnToolsOptions() {
    COptionsDialog dialog;
    dialog.m_author = m_author;
    dialog.m_lines = m_linesPerPage;
    dialog.m_size = m_printSize;
    // Cancel leaves before anything is copied, so members and stored options keep their old
    // values.
    if (dialog.DoModal() != IDOK)
        return;
    m_author = dialog.m_author;
    m_linesPerPage = dialog.m_lines;
    m_printSize = dialog.m_size;
    // The author and the line count are stored; the print size lasts only as long as the program
    // runs.
    WriteProfileString(L"Options", L"Author", m_author);
    WriteProfileInt(L"Options", L"Lines", m_linesPerPage);
    CString line;
    line.Format(L"options %s %d", static_cast<LPCWSTR>(m_author), m_linesPerPage);
    Report(line);
}

void CExampleApp::OnToolsProperties() {
    CPropertySheet sheet(L"Properties");
    // Without an Apply button, OK is the one way to take over the values.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // AddPage gets the addresses of these locals, so they must live until DoModal has returned and
    // the values are read.
    CGeneralPage general;
    CDrawingPage drawing;
    general.m_author = m_author;
    drawing.m_grid = m_showGrid;
    drawing.m_spacing = m_gridSpacing;
    sheet.AddPage(&general);
    sheet.AddPage(&drawing);
    if (sheet.DoModal() != IDOK)
        return;
    m_author = general.m_author;
    m_showGrid = drawing.m_grid;
    m_gridSpacing = drawing.m_spacing;
    CString line;
    line.Format(L"properties %s %d %d", static_cast<LPCWSTR>(m_author), m_showGrid, m_gridSpacing);
    Report(line);
}
