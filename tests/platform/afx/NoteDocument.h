#pragma once
// A small document type for the tests of documents, views, frames and templates: a note
// with a text (archived), a toggle, and a command handler on every level that records who
// was asked. Each level may decline the shared command to pass it on.

#include "platform/afx/CmdUI.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"

#include <string>
#include <vector>

namespace platform::afx::testing {

// Who handled what, in order.
extern std::vector<std::string> g_log;
// The levels ("view", "doc", "frame", "child", "main", "app") that decline the shared command.
extern std::vector<std::string> g_declining;

class NoteDoc : public CDocument {
    DECLARE_DYNCREATE(NoteDoc)

public:
    CString m_text;
    BOOL m_toggle = FALSE;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_text.Empty(); }

protected:
    void OnDocAction();
    BOOL OnShared(UINT);
    void OnToggle();
    void OnUpdateToggle(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

class NoteView : public CView {
    DECLARE_DYNCREATE(NoteView)

public:
    int updates = 0;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;

protected:
    void OnViewAction();
    BOOL OnShared(UINT);

    DECLARE_MESSAGE_MAP()
};

// A top-level frame for a note.
class NoteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(NoteFrame)

protected:
    void OnFrameAction();
    BOOL OnShared(UINT);

    DECLARE_MESSAGE_MAP()
};

// An MDI child frame for a note.
class NoteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(NoteChild)

protected:
    void OnFrameAction();
    BOOL OnShared(UINT);

    DECLARE_MESSAGE_MAP()
};

class NoteApp : public CWinApp {
public:
    NoteApp() : CWinApp(L"Notes") {}

    // Save As asks for a name here instead of in a file dialog.
    CString nextSaveName;
    BOOL DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*) override;

protected:
    void OnAppAction();
    BOOL OnShared(UINT);
    void OnUpdateLocked(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};

} // namespace platform::afx::testing
