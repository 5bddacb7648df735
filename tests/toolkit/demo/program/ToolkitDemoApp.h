#pragma once
// The toolkit's demonstration program: an application with the toolkit's workspace, which
// loads the user-interface state at start and saves it at the end, and shows the look
// gallery as a document of its MDI frame. It says what happens on its standard output, one
// line each: "ready X Y" with the middle of the look switch on the screen, then "points BX BY
// GX GY" (the gripper of the "Schedule" bar, the status bar's size grip), then "look 2000" or
// "look classic" per switch, "rows …" after a bar was dragged and "frame W H" after the frame
// was sized.

#include "platform/afx/WinApp.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <string>

class CToolkitDemoApp : public CWinApp, public CRXKMWorkspace {
public:
    CToolkitDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    static void Report(const CString& line);
    // "--windowed": show the frame at its normal size whatever the stored placement says.
    static bool m_bWindowed;
    // Says the docking layout after the points, for the test that restarts the demo.
    static bool m_bReportLayout;
    // "xp" or "themed" selects that look before the frame is made; anything else keeps the
    // classic one.
    static std::string m_strLook;
};
