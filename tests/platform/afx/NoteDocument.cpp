/*
 * Implements a document, a view, two frames and an application whose command handlers append a
 * short name to one shared log, so that a test can read back which objects a command reached and
 * in what order. Handlers of the shared command go through one helper, which logs the name first
 * and then lets the list of declining names decide whether routing goes on. Log and list are
 * globals that nothing here clears, so entries stay until other code removes them.
 */
#include "NoteDocument.h"
#include "resources/resource.h"

#include "platform/base/Archive.h"

#include <algorithm>

namespace platform::afx::testing {

std::vector<std::string> g_log;
std::vector<std::string> g_declining;

namespace {

// The result goes back to the ON_COMMAND_EX routing: TRUE ends it, FALSE offers the command to the
// next object. A decliner is logged too, so with "view" in g_declining the log reads "view", "doc"
// when the document accepts.
BOOL Shared(const char* who) {
    g_log.emplace_back(who);
    return std::find(g_declining.begin(), g_declining.end(), who) == g_declining.end();
}

} // namespace

IMPLEMENT_DYNCREATE(NoteDoc, CDocument)
BEGIN_MESSAGE_MAP(NoteDoc, CDocument)
ON_COMMAND(ID_DOC_ACTION, &NoteDoc::OnDocAction)
ON_COMMAND_EX(ID_SHARED_ACTION, &NoteDoc::OnShared)
ON_COMMAND(ID_TOGGLE, &NoteDoc::OnToggle)
ON_UPDATE_COMMAND_UI(ID_TOGGLE, &NoteDoc::OnUpdateToggle)
END_MESSAGE_MAP()

void NoteDoc::Serialize(CArchive& ar) {
    // Both branches must handle the same fields in the same order, or a stored note cannot be read
    // back.
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void NoteDoc::OnDocAction() {
    g_log.emplace_back("doc action");
}

BOOL NoteDoc::OnShared(UINT) {
    return Shared("doc");
}

void NoteDoc::OnToggle() {
    m_toggle = !m_toggle;
    g_log.emplace_back("toggle");
}

void NoteDoc::OnUpdateToggle(CCmdUI* ui) {
    ui->SetCheck(m_toggle);
}

IMPLEMENT_DYNCREATE(NoteView, CView)
BEGIN_MESSAGE_MAP(NoteView, CView)
ON_COMMAND(ID_VIEW_ACTION, &NoteView::OnViewAction)
ON_COMMAND_EX(ID_SHARED_ACTION, &NoteView::OnShared)
END_MESSAGE_MAP()

void NoteView::OnUpdate(CView* sender, LPARAM hint, CObject* object) {
    ++updates;
    CView::OnUpdate(sender, hint, object);
}

void NoteView::OnViewAction() {
    g_log.emplace_back("view action");
}

BOOL NoteView::OnShared(UINT) {
    return Shared("view");
}

IMPLEMENT_DYNCREATE(NoteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(NoteFrame, CFrameWnd)
ON_COMMAND(ID_FRAME_ACTION, &NoteFrame::OnFrameAction)
ON_COMMAND_EX(ID_SHARED_ACTION, &NoteFrame::OnShared)
END_MESSAGE_MAP()

void NoteFrame::OnFrameAction() {
    g_log.emplace_back("frame action");
}

BOOL NoteFrame::OnShared(UINT) {
    return Shared("frame");
}

IMPLEMENT_DYNCREATE(NoteChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(NoteChild, CMDIChildWnd)
ON_COMMAND(ID_FRAME_ACTION, &NoteChild::OnFrameAction)
ON_COMMAND_EX(ID_SHARED_ACTION, &NoteChild::OnShared)
END_MESSAGE_MAP()

void NoteChild::OnFrameAction() {
    // NoteFrame answers the same command ID with "frame action", so the log tells which kind of
    // frame was reached.
    g_log.emplace_back("child action");
}

BOOL NoteChild::OnShared(UINT) {
    return Shared("child");
}

BEGIN_MESSAGE_MAP(NoteApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_APP_ACTION, &NoteApp::OnAppAction)
ON_COMMAND_EX(ID_SHARED_ACTION, &NoteApp::OnShared)
ON_UPDATE_COMMAND_UI(ID_LOCKED, &NoteApp::OnUpdateLocked)
END_MESSAGE_MAP()

BOOL NoteApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*) {
    // An empty name acts as a cancelled dialog and leaves fileName untouched. The name is not
    // cleared after use, so a second prompt gets it again.
    if (nextSaveName.IsEmpty())
        return FALSE;
    fileName = nextSaveName;
    return TRUE;
}

void NoteApp::OnAppAction() {
    g_log.emplace_back("app action");
}

BOOL NoteApp::OnShared(UINT) {
    return Shared("app");
}

void NoteApp::OnUpdateLocked(CCmdUI* ui) {
    ui->Enable(FALSE);
}

} // namespace platform::afx::testing
