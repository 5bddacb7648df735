#pragma once
// The example program of the class library: an MDI frame with two kinds of document
// (texts and sketches), a menu and keys for each, an options dialog and a properties
// sheet. It says what happens on its standard output, one line each ("ready X Y" with a
// screen point inside its frame, "opened TITLE", "options AUTHOR LINES", "asks QUESTION"
// when a message box opens), so that a test can follow it on a real display.

#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"

class CExampleApp : public CWinApp {
public:
    CExampleApp();

    BOOL InitInstance() override;
    // One line for whoever follows the program.
    virtual void Report(const CString& line);
    int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    CMultiDocTemplate* m_pTextTemplate = nullptr;
    CMultiDocTemplate* m_pSketchTemplate = nullptr;
    CString m_author = L"Ada";
    int m_linesPerPage = 50;
    int m_printSize = 0;
    BOOL m_showGrid = TRUE;
    int m_gridSpacing = 10;

protected:
    afx_msg void OnFileNewText();
    afx_msg void OnFileNewSketch();
    afx_msg void OnToolsOptions();
    afx_msg void OnToolsProperties();

    DECLARE_MESSAGE_MAP()
};

CExampleApp* ExampleApp();
