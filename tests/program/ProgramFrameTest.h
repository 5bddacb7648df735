#pragma once
// The program's application with its document templates and its main frame on the screen, as a
// start makes them, for tests of what the program's commands and views do. A test sets the
// shell services it needs first, then shows the frame; it closes the frame before its own
// services and dialogs go.

#include "tests/platform/afx/AfxFixture.h"

#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellServices.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"

class ProgramFrameTest : public platform::afx::testing::AfxTest {
protected:
    ProgramFrameTest() { RegisterProgramViews(); }

    void ShowMainFrame() {
        app.InitDocuments();
        app.m_pMainWnd = app.CreateMainFrame();
        app.m_pMainWnd->ShowWindow(SW_SHOW);
        RunPending();
    }
    // Closes every document without asking, then the frame, and forgets the services set.
    void CloseMainFrame() {
        app.m_pDocManager->CloseAllDocuments(TRUE);
        app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        GetShellServices() = CKTShellServices();
    }

    CKTApplication app;
};
