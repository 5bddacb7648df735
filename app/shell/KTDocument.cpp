/*
 * Joins the workspace core, which holds the data, with the framework document, which holds views,
 * title and file commands. Opening, saving, importing and exporting run through the core or a
 * converter; exceptions thrown there become a failure with a message or a plain false result. The
 * modified state exists in both bases and has to be kept equal. View methods find, open and close
 * frames, with a list of views marked for later closing. Edit commands go first to a cell being
 * edited, and otherwise to the active view's selection.
 */
#include "app/shell/KTDocument.h"

#include "app/IKTGanttView.h"
#include "app/IKTProjectView.h"
#include "app/IKTResourceView.h"
#include "app/KTCopyPaste.h"
#include "app/KTExportChoice.h"
#include "app/KTFileConverter.h"
#include "app/KTStrings.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "app/shell/KTSrvrItem.h"
#include "app/shell/KTStringResDecoder.h"
#include "dialogs/KTDlgControllerFactory_Dlg.h"
#include "framework/BaseApplication.h"
#include "framework/ExportFileDialog.h"
#include "framework/ProgressWnd.h"
#include "framework/RXFormatInfo.h"
#include "framework/View.h"
#include "grid/KTPrintManager.h"
#include "grid/KTPrintView.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/DesktopApplication.h"
#include "platform/user/DialogTypes.h"
#include "reports/KTROutputHTML.h"
#include "reports/KTReportManager.h"

#include <algorithm>
#include <sys/stat.h>

IMPLEMENT_DYNCREATE(CKTDocument, CVNDocument)

BEGIN_MESSAGE_MAP(CKTDocument, CVNDocument)
ON_COMMAND(ID_EDIT_COPY, &CKTDocument::OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, &CKTDocument::OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, &CKTDocument::OnEditPaste)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CKTDocument::OnEditSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CKTDocument::OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CKTDocument::OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CKTDocument::OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CKTDocument::OnUpdateEditSelectAll)
END_MESSAGE_MAP()

namespace {

// Where the kind of the active view decides: 1 tasks, 2 resources, 3 projects, 0 none.
LONG KindOfActiveView() {
    if (GetActiveViewAs<IKTGanttView>() != nullptr) {
        return kpkTasks;
    }
    if (GetActiveViewAs<IKTResourceView>() != nullptr) {
        return kpkResources;
    }
    if (GetActiveViewAs<IKTProjectView>() != nullptr) {
        return kpkProjects;
    }
    return 0;
}

// Opening anything but a regular file (a folder, a FIFO that would block) is refused before
// the file is touched.
bool IsRegularFile(LPCWSTR path) {
    // stat follows symbolic links, so a link to a regular file is accepted. A missing file fails
    // here as well.
    struct stat status {};
    return ::stat(platform::NativePath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

// Null until CreatePrintManager has run, or when the print interface is of another type.
CKTPrintManager* CKTDocument::GetPrintManager() {
    return dynamic_cast<CKTPrintManager*>(m_printInterface.get());
}

// The manager gets a function, not a view, so each call finds the print view that is active at
// that moment. A second call keeps the existing manager.
void CKTDocument::CreatePrintManager() {
    if (!m_printInterface)
        m_printInterface =
            std::make_unique<CKTPrintManager>([] { return GetActiveViewAs<IKTPrintView>(); });
}

void CKTDocument::ApplyPrinterPage() {
    auto* app = GetApplicationObject();
    if (app == nullptr)
        return;
    // The orientation is selected first, because the page is then applied to the same settings
    // object.
    app->SelectPageOrientation(*GetPrintSettings());
    app->ApplyPrinterPage(GetPrintSettings());
}

void CKTDocument::ApplyPrintedPage(CDC& printer) {
    if (auto* app = GetApplicationObject())
        app->ApplyPrinterPage(GetPrintSettings(), &printer);
}

// The document is its own message sink, so messages raised by the core reach ShowMessage. The
// converters come from the shared services, so they must be registered there before a document is
// created.
CKTDocument::CKTDocument() {
    SetMessageSink(this);
    for (const auto& [extension, converter] : GetShellServices().converters) {
        SetConverter(extension, converter);
    }
}

CKTDocument::~CKTDocument() = default;

IKTShellDialogs* CKTDocument::GetDialogs() {
    return GetShellServices().dialogs;
}

// Built on first use and owned by the document; callers get a plain pointer that must not outlive
// it.
CKTStringResDecoder* CKTDocument::GetStringResDecoder() {
    if (!m_stringDecoder) {
        m_stringDecoder = std::make_unique<CKTStringResDecoder>();
    }
    return m_stringDecoder.get();
}

// Built once, on first request. The format manager, string decoder and kernel are set before the
// report groups are built. The output is registered as a plain pointer, so m_reportOutput has to
// live as long as the manager uses it.
CKTReportManager* CKTDocument::GetReportManager() {
    if (!m_reportManager) {
        m_reportOutput = std::make_unique<CKTROutputHTML>();
        m_reportManager = std::make_unique<CKTReportManager>();
        m_reportManager->SetFormatManager(GetFormatManager());
        m_reportManager->SetStringDecoder(GetStringResDecoder());
        m_reportManager->SetKernel(GetKernel());
        m_reportManager->BuildReportGroups();
        m_reportManager->RegisterOutput(CKTReportManager::kHtmlOutput, m_reportOutput.get());
        m_reportManager->SetCurrentOutput(CKTReportManager::kHtmlOutput);
    }
    return m_reportManager.get();
}

// The factory is tied to this document's format manager, kernel and undo manager, so it must not
// be used with another document.
CKTDlgControllerFactory* CKTDocument::GetDlgControllerFactory() {
    if (!m_dlgControllerFactory) {
        m_dlgControllerFactory = std::make_unique<CKTDlgControllerFactory_Dlg>(
            GetFormatManager(), GetKernel(), GetUndoManager());
    }
    return m_dlgControllerFactory.get();
}

// Both bases keep their own flag. Setting only one would let the core and the framework disagree
// about unsaved changes.
void CKTDocument::SetModifiedFlag(BOOL modified) {
    CKTDocumentCore::SetModifiedFlag(modified != FALSE);
    CVNDocument::SetModifiedFlag(modified);
}

// Copies in one direction, from the core to the framework. It is called after core operations that
// may have changed the core's flag on their own.
void CKTDocument::TakeCoreState() {
    CVNDocument::SetModifiedFlag(CKTDocumentCore::IsModified() ? TRUE : FALSE);
}

// The flag lets OnOpenDocument see that the user has already been told about a failure, so no
// second box appears.
void CKTDocument::ShowMessage(const std::wstring& text) {
    m_messageShown = true;
    AfxMessageBox(text.c_str(), MB_OK);
}

// The framework part runs first and the core part second; if either fails, nothing after them
// runs. Then come the project dialog, the title and the modified flag.
BOOL CKTDocument::OnNewDocument() {
    if (!CVNDocument::OnNewDocument() || !CKTDocumentCore::OnNewDocument()) {
        return FALSE;
    }
    IKTProject* project = GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    // A copy taken before the dialog, which may rename the project; the comparison below needs the
    // old name.
    const std::wstring proposed = project != nullptr ? project->GetName() : std::wstring();
    if (IKTShellDialogs* dialogs = GetDialogs(); dialogs != nullptr && project != nullptr) {
        dialogs->ShowProjectForNew(*this, project);
        // Whatever the dialog changed belongs to creating the workspace, so Undo must not step
        // back behind it.
        GetUndoManager()->DiscardHistory();
    }
    // The first project of every new workspace is proposed the same name: kept, the title
    // stays the one the template numbered ("Untitled1", "Untitled2" ...), so that the windows
    // and the save questions of several new workspaces tell them apart. A name the user gave
    // becomes the title, as does the project's when no template numbered the document.
    const bool named = project != nullptr && project->GetName() != proposed;
    if (named || CVNDocument::GetTitle().IsEmpty()) {
        SetTitle(project != nullptr ? project->GetName().c_str()
                                    : CKTDocumentCore::GetTitle().c_str());
    }
    // Set last and through the override, so both bases end up modified whatever the steps above
    // did to their flags.
    SetModifiedFlag(TRUE);
    return TRUE;
}

// Tries a copy read ahead by the application first, and reads the file itself only when there is
// none. A null or empty path fails without a message; every later failure shows one.
BOOL CKTDocument::OnOpenDocument(LPCWSTR path) {
    if (path == nullptr || path[0] == L'\0') {
        return FALSE;
    }
    // Cleared for each open, or a message from an earlier file would suppress the one for this
    // file.
    m_messageShown = false;
    bool opened = false;
    if (IsRegularFile(path)) {
        try {
            auto* app = GetApplicationObject();
            if (std::unique_ptr<CKTDocumentCore> read =
                    app != nullptr ? app->TakeReadAhead(path) : nullptr) {
                TakeOpened(*read);
                opened = true;
            } else {
                opened = CKTDocumentCore::OnOpenDocument(path);
            }
        } catch (...) {
            // An exception from either way of reading counts as a failed open and does not reach
            // the framework.
            opened = false;
        }
    }
    if (!opened) {
        // A file that cannot be read at all says so too, not only a damaged one.
        if (!m_messageShown) {
            ShowMessage(ktstr::kErrorReadingFile);
        }
        return FALSE;
    }
    // The first view is prepared before the core's flag is copied, so the framework takes over the
    // state as it stands after that step.
    PrepareFirstView(false);
    TakeCoreState();
    return TRUE;
}

// Imports into this document, not into a new one. A missing converter or an empty path gives false
// without a message; a failed or throwing import shows one. Only a successful import marks the
// document as modified.
bool CKTDocument::ImportMSProjectXml(const CString& path) {
    IKTFileConverter* converter = GetShellServices().FindConverter(L"xml");
    if (converter == nullptr || path.IsEmpty()) {
        return false;
    }
    bool imported = false;
    {
        // The inner block ends the progress window's life before the error box below can open, so
        // the two are never on screen together.
        CVNProgressWnd progress(nullptr);
        progress.SetRange(1, 100);
        progress.SetStep(1);
        progress.SetMessageText(L"Import <" + CString(platform::SplitFilePath(path.Str()).name) +
                                L">...");
        progress.ShowAndUpdate();
        try {
            imported = converter->ImportInto(path.GetString(), *this, &progress);
        } catch (...) {
            imported = false;
        }
    }
    if (!imported) {
        ShowMessage(ktstr::kErrorReadingFile);
        return false;
    }
    SetModifiedFlag(TRUE);
    return true;
}

// Project and item only fill the choice in advance; the outline dialog receives the same object
// and can change it.
bool CKTDocument::ExportOutline(const CString& path, IKTProject* project, IKTTreeItem* item) {
    CKTExportChoice choice;
    choice.project = project;
    choice.treeItem = item;
    return RunExport(L"txt", path, choice, ExportOptions::kOutline);
}

bool CKTDocument::ExportMSProjectXml(const CString& path) {
    CKTExportChoice choice;
    return RunExport(L"xml", path, choice, ExportOptions::kXml);
}

// Uses the converter registered as "diagram" but the same dialog as the XML export. The offer to
// open the result is made only after a successful write.
bool CKTDocument::ExportDiagram(const CString& path) {
    CKTExportChoice choice;
    if (!RunExport(L"diagram", path, choice, ExportOptions::kXml)) {
        return false;
    }
    OfferToOpenInOtherProduct(path);
    return true;
}

// The question is passed as a function, so it is up to the shell helper whether and when to ask.
// Yes is reported as true, any other answer as false.
void CKTDocument::OfferToOpenInOtherProduct(const CString& path) {
    platform::shell::OfferToOpenWithDesktopApplication(
        path.GetString(), [](const std::wstring& fileName) {
            CString format;
            format.LoadString(IDS_OPEN_IN_OTHER);
            CString message;
            message.Format(format, fileName.c_str());
            return AfxMessageBox(message, MB_YESNO) == IDYES;
        });
}

// The common path of the three exports: find the converter, let the user choose, write. A
// cancelled dialog gives false without a message, whereas a missing converter, a failed write or
// an exception shows the cannot-save message. When no export dialogs are registered, the choice is
// used as the caller filled it.
bool CKTDocument::RunExport(const wchar_t* converterKey, const CString& path,
                            CKTExportChoice& choice, ExportOptions options) {
    IKTFileConverter* converter = GetShellServices().FindConverter(converterKey);
    if (converter == nullptr) {
        ShowCannotSave(path);
        return false;
    }
    if (IKTExportDialogs* dialogs = GetShellServices().exportDialogs) {
        const bool chosen = options == ExportOptions::kOutline
                                ? dialogs->ChooseOutlineExport(choice)
                                : dialogs->ChooseXmlExport(*this, choice);
        if (!chosen) {
            return false;
        }
    }
    bool written = false;
    try {
        written = converter->Export(path.GetString(), *this, choice);
    } catch (...) {
        written = false;
    }
    if (!written) {
        ShowCannotSave(path);
    }
    return written;
}

void CKTDocument::ShowCannotSave(const CString& path) {
    CString format;
    format.LoadString(IDS_CANNOT_SAVE);
    CString message;
    // Only the file name is shown: for /home/u/plan.xml the text holds plan.xml.
    message.Format(format, ::PathFindFileNameW(path.GetString()));
    ShowMessage(message.GetString());
}

// The extension decides the route: xml and txt are exports, anything else is written by the core.
// FALSE therefore does not always mean that nothing was written.
BOOL CKTDocument::OnSaveDocument(LPCWSTR path) {
    if (path == nullptr || path[0] == L'\0') {
        return FALSE;
    }
    // Saving under a foreign format exports to it; the answer is failure so that the document
    // keeps its name and its modified state.
    const std::wstring extension = GetExtension(path);
    if (extension == L"xml") {
        ExportMSProjectXml(path);
        return FALSE;
    }
    if (extension == L"txt") {
        ExportOutline(path);
        return FALSE;
    }
    bool saved = false;
    try {
        saved = CKTDocumentCore::OnSaveDocument(path);
    } catch (...) {
        saved = false;
    }
    // Done after a failure too, so the framework's flag follows whatever state the core is left
    // in.
    TakeCoreState();
    return saved ? TRUE : FALSE;
}

// An imported document passes no path, and in MFC a save without a path asks for a file name, so
// the imported source is not silently overwritten. The imported mark goes only after a successful
// save; after a cancelled one the next save asks again.
BOOL CKTDocument::DoSave(LPCWSTR path, BOOL) {
    const BOOL saved = CVNDocument::DoSave(IsImported() ? nullptr : path, TRUE);
    if (saved) {
        ClearImported();
    }
    return saved;
}

// fileName goes in as the proposal and comes out as the choice; on cancel it is left unchanged.
bool CKTDocument::PromptSaveAsFileName(CString& fileName) {
    auto* app = GetApplication();
    CString title;
    title.LoadString(IDS_SAVE);
    CVNExportFileDialog dialog(app != nullptr ? app->GetFormatList() : nullptr,
                               CRXFormatInfo::kSaveAsMask, fileName, "pmk", CRXFormatInfo::kNative,
                               title);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    fileName = dialog.GetPathName();
    return true;
}

void CKTDocument::SerializeDocument(Archive& archive, bool) {
    CKTDocumentCore::Serialize(archive);
}

COleServerItem* CKTDocument::OnGetEmbeddedItem() {
    return new CKTSrvrItem(this);
}

// Prefers the active view's window and falls back to the document's first view. The result is null
// when there is no view at all.
HWND CKTDocument::GetClipboardOwner() const {
    if (CVNView* view = GetActiveView()) {
        return view->GetSafeHwnd();
    }
    POSITION pos = CDocument::GetFirstViewPosition();
    CView* first = pos != nullptr ? CDocument::GetNextView(pos) : nullptr;
    return first != nullptr ? first->GetSafeHwnd() : nullptr;
}

// ---- Views

namespace {

// Returns the first view, in the document's order, that implements the interface. The project
// matters for Gantt views only, where it must be the same pointer; for other interfaces the
// argument is ignored.
template <class Interface> CView* FindView(CDocument& document, IKTProject* project = nullptr) {
    for (POSITION pos = document.GetFirstViewPosition(); pos != nullptr;) {
        CView* view = document.GetNextView(pos);
        auto* found = dynamic_cast<Interface*>(view);
        if (found == nullptr) {
            continue;
        }
        if constexpr (std::is_same_v<Interface, IKTGanttView>) {
            if (found->GetProject() != project) {
                continue;
            }
        }
        return view;
    }
    return nullptr;
}

// The view must not be null; callers test it first. A view without a parent frame is left alone.
void BringFrameToTop(CView* view) {
    if (CFrameWnd* frame = view->GetParentFrame()) {
        frame->ActivateFrame();
    }
}

} // namespace

CView* CKTDocument::FindResourceView() {
    return FindView<IKTResourceView>(*this);
}

CView* CKTDocument::FindProjectView() {
    return FindView<IKTProjectView>(*this);
}

CView* CKTDocument::FindGanttView(IKTProject* project) {
    return FindView<IKTGanttView>(*this, project);
}

// Finds the document template by the name of its view class and opens a new frame on this
// document. It does not look for an existing view, so each call that succeeds adds one. Null means
// no application, no matching template, or a frame or view that could not be made.
CVNView* CKTDocument::OpenView(const CString& viewClassName) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return nullptr;
    }
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        // A template without a view class is passed over before its class name is read.
        if (docTemplate->m_pViewClass == nullptr ||
            viewClassName != docTemplate->m_pViewClass->m_lpszClassName) {
            continue;
        }
        CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr);
        if (frame == nullptr) {
            return nullptr;
        }
        auto* view = dynamic_cast<CVNView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        if (view == nullptr) {
            return nullptr;
        }
        // Initialized before InitialUpdateFrame, which in MFC sends the first update to the view;
        // the view should be ready when that arrives.
        view->InitializeView();
        docTemplate->InitialUpdateFrame(frame, this, TRUE);
        return view;
    }
    return nullptr;
}

// The project is set after OpenView has returned, so the view's first update happens before it has
// its project.
CVNView* CKTDocument::OpenGanttView(IKTProject* project) {
    if (project == nullptr) {
        return nullptr;
    }
    CVNView* view = OpenView(L"CKTGanttView");
    if (auto* gantt = dynamic_cast<IKTGanttView*>(view)) {
        gantt->SetProject(project);
        BringFrameToTop(view);
    }
    return view;
}

// A Gantt view that already shows the project is brought forward instead of opening a second one.
// Without a project from the caller, GetProjectToShow picks one; if the workspace has none,
// nothing happens.
void CKTDocument::ShowGanttView(IKTProject* project) {
    if (project == nullptr) {
        project = GetProjectToShow();
    }
    if (project == nullptr) {
        return;
    }
    if (CView* view = FindGanttView(project)) {
        BringFrameToTop(view);
    } else {
        OpenGanttView(project);
    }
}

// An open project view decides, even when it is not active and even when its answer is null; the
// Gantt view is asked only if there is no project view.
IKTProject* CKTDocument::GetCurrentProject() {
    if (CView* view = FindProjectView()) {
        return dynamic_cast<IKTProjectView*>(view)->GetCurrentProject();
    }
    CVNView* active = GetActiveView();
    auto* gantt = dynamic_cast<IKTGanttView*>(active);
    // The active view may belong to another document, whose project must not be returned here. A
    // non-null gantt also means that active is not null.
    if (gantt != nullptr && active->CView::GetDocument() == this) {
        return gantt->GetProject();
    }
    return nullptr;
}

// Falls back to the first project of the kernel's list, and gives null for an empty list.
IKTProject* CKTDocument::GetProjectToShow() {
    if (IKTProject* current = GetCurrentProject()) {
        return current;
    }
    IteratorT<IKTProject*> projects = GetKernel()->GetProjectManager()->GetProjects();
    return projects.IsDone() ? nullptr : projects.GetCurrent();
}

// Each view is entered once. CloseMarkedViews compares the size of this list with the number of
// views, so a duplicate would spoil that comparison.
void CKTDocument::MarkViewForClosing(CView* view) {
    if (view != nullptr &&
        std::find(m_viewsToClose.begin(), m_viewsToClose.end(), view) == m_viewsToClose.end()) {
        m_viewsToClose.push_back(view);
    }
}

// Closes the frames of the views marked so far. Marks are collected first and acted on here, after
// the open has finished; see CKTDocManager::OpenDocumentFile.
void CKTDocument::CloseMarkedViews() {
    if (m_viewsToClose.empty()) {
        return;
    }
    int views = 0;
    for (POSITION pos = CDocument::GetFirstViewPosition(); pos != nullptr;
         CDocument::GetNextView(pos)) {
        ++views;
    }
    // If all views are marked, a project view is opened first, since in MFC closing a document's
    // last frame closes the document. With 2 views and 2 marks there are 3 views for a moment, and
    // 1 remains.
    if (views == static_cast<int>(m_viewsToClose.size())) {
        OpenView(L"CKTProjectView");
    }
    // Closing a frame changes the set; each view is closed from a copy, once.
    const std::vector<CView*> closing = std::move(m_viewsToClose);
    // The standard does not spell out what a moved-from vector holds, so it is emptied explicitly.
    // Marks made while the frames close then start a new list.
    m_viewsToClose.clear();
    for (CView* view : closing) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
            // Sent, not posted, so each frame has handled its close before the next view is looked
            // at.
            frame->SendMessage(WM_CLOSE);
        }
    }
}

// Runs whenever views come or go. The marked pointers are only compared with the current views and
// never followed, since a marked view may already be destroyed.
void CKTDocument::OnChangedViewList() {
    // A view that went away leaves the set, so it is never closed twice.
    std::erase_if(m_viewsToClose, [this](CView* view) {
        for (POSITION pos = CDocument::GetFirstViewPosition(); pos != nullptr;) {
            if (CDocument::GetNextView(pos) == view) {
                return false;
            }
        }
        return true;
    });
    CVNDocument::OnChangedViewList();
}

// ---- Edit commands

bool CKTDocument::EditInCell(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = GetActiveViewAs<IKTBaseView>();
    if (view == nullptr || !view->IsEditing()) {
        return false;
    }
    HWND focus = ::GetFocus();
    if (focus == nullptr) {
        // Editing without a focused window has no receiver, but the command still counts as
        // handled.
        return true;
    }
    // The editor takes text only. If the clipboard cannot be opened or holds no Unicode text, the
    // paste ends here instead of pasting rows while a cell is open.
    if (message == WM_PASTE) {
        bool text = false;
        if (::OpenClipboard(nullptr)) {
            text = ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
            ::CloseClipboard();
        }
        if (!text) {
            return true;
        }
    }
    ::SendMessageW(focus, message, wParam, lParam);
    return true;
}

// Copies the selection of the active view according to its kind. False means that nothing was
// copied, and OnEditCut relies on this before it deletes.
bool CKTDocument::Copy() {
    if (auto* gantt = GetActiveViewAs<IKTGanttView>()) {
        return CopyTasks(gantt->GetSelectedTreeItems());
    }
    if (auto* sheet = GetActiveViewAs<IKTResourceView>()) {
        return CopyResources(sheet->GetSelectedResources());
    }
    if (auto* projects = GetActiveViewAs<IKTProjectView>()) {
        return CopyProjects(projects->GetSelectedProjects());
    }
    return false;
}

void CKTDocument::OnEditCopy() {
    if (!EditInCell(WM_COPY)) {
        Copy();
    }
}

void CKTDocument::OnEditCut() {
    if (EditInCell(WM_CUT)) {
        return;
    }
    // Deleting what did not reach the clipboard would lose it.
    if (Copy()) {
        if (auto* view = GetActiveViewAs<IKTBaseView>()) {
            view->DeleteSelection();
        }
    }
}

// While a cell is edited the text paste is the whole command; otherwise the kind of the active
// view selects what is pasted.
void CKTDocument::OnEditPaste() {
    if (EditInCell(WM_PASTE)) {
        return;
    }
    switch (KindOfActiveView()) {
    case kpkTasks: {
        // Not null here: KindOfActiveView has just found a Gantt view by the same lookup. The
        // tasks go into that view's project, with its selected item as the reference.
        auto* gantt = GetActiveViewAs<IKTGanttView>();
        PasteTasks(gantt->GetProject(), gantt->GetSelectedTreeItem());
        break;
    }
    case kpkResources:
        PasteResources();
        break;
    case kpkProjects:
        PasteProjects();
        break;
    default:
        break;
    }
}

void CKTDocument::OnEditSelectAll() {
    // In a cell being edited, the editor's text, as Copy, Cut and Paste act on it there.
    if (EditInCell(EM_SETSEL, 0, static_cast<LPARAM>(-1))) {
        return;
    }
    if (auto* view = GetActiveViewAs<IKTBaseView>()) {
        view->SelectAll();
    }
}

// The message map uses this handler for Cut as well as Copy, so both are enabled together. An open
// cell editor is tested first and enables them whatever rows are selected; with no fitting view
// they stay disabled.
void CKTDocument::OnUpdateEditCopy(CCmdUI* cmdUI) {
    bool enable = false;
    if (auto* view = GetActiveViewAs<IKTBaseView>(); view != nullptr && view->IsEditing()) {
        enable = true;
    } else if (auto* gantt = GetActiveViewAs<IKTGanttView>()) {
        enable = gantt->HasSelectedTreeItems(1);
    } else if (auto* sheet = GetActiveViewAs<IKTResourceView>()) {
        enable = !sheet->GetSelectedResources().empty();
    } else if (auto* projects = GetActiveViewAs<IKTProjectView>()) {
        enable = !projects->GetSelectedProjects().empty();
    }
    cmdUI->Enable(enable);
}

void CKTDocument::OnUpdateEditPaste(CCmdUI* cmdUI) {
    auto* view = GetActiveViewAs<IKTBaseView>();
    const bool editing = view != nullptr && view->IsEditing();
    // Outside a cell the answer depends on the kind of the active view, so copied tasks and copied
    // resources can be treated differently. With no such view the kind is 0.
    cmdUI->Enable(editing || GetCopyPaste()->CanPaste(KindOfActiveView()));
}

// Needs only an active view of the base kind, because OnEditSelectAll can serve both a cell editor
// and the rows.
void CKTDocument::OnUpdateEditSelectAll(CCmdUI* cmdUI) {
    cmdUI->Enable(GetActiveViewAs<IKTBaseView>() != nullptr);
}
