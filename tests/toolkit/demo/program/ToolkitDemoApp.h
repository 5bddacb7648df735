#pragma once
// The toolkit's demonstration program: an application with the toolkit's workspace, which
// loads the user-interface state at start and saves it at the end, and shows the look
// gallery. It says what happens on its standard output, one line each ("ready X Y" with the
// middle of the look switch on the screen, then "look 2000" or "look classic" per switch).

#include "platform/afx/WinApp.h"
#include "toolkit/bars/RXKMWorkspace.h"

class CToolkitDemoApp : public CWinApp, public CRXKMWorkspace {
public:
    CToolkitDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    static void Report(const CString& line);
};
