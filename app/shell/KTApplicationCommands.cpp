// The application's commands: for each, the rule that enables (and checks) it and what it does.
// Task commands go to the active Gantt view, workspace commands to the active document, dialogs
// to the program's dialogs, file dialogs to the framework. A command whose dialog or converter
// the program does not have yet stays disabled.

#include "app/IKTBaseView.h"
#include "app/IKTGanttView.h"
#include "app/KTDocumentProperty.h"
#include "app/KTFileConverter.h"
#include "app/KTFormatManager.h"
#include "app/KTPrintSettings.h"
#include "app/KTSerializationStream_Arch.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocManager.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTPageSetup.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "framework/ExportFileDialog.h"
#include "framework/ImportFileDialog.h"
#include "framework/RXFormatInfo.h"
#include "framework/VNAboutDialog.h"
#include "framework/stream/Archive.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/DesktopApplication.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"

#include <cstdio>
#include <cstring>

// Sends the application's commands through two handlers that share one set of rules.
// OnUpdateAppCommand asks UpdateCommand for the state to show, and OnAppCommandEx asks it again
// before it passes the identifier to RunCommand. RunCommand and its helpers therefore use the
// document, the view and the dialogs largely without testing them, so a rule in one switch and its
// action in the other must change together. Changes that dialogs make outside the undo history are
// found by comparing serialized bytes from before and after, and only a difference marks the
// document modified.
BEGIN_MESSAGE_MAP(CKTApplication, CVNBaseApplication)
ON_COMMAND_EX(ID_FILE_PRINT_SETUP, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_PAGE_SETUP, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_PAGE_SETUP, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_IMPORT_OUTLINE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_IMPORT_OUTLINE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_IMPORT_MSXML, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_IMPORT_MSXML, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_IMPORT_MSXML_INTO, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_IMPORT_MSXML_INTO, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_EXPORT_OUTLINE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_EXPORT_OUTLINE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_EXPORT_MSXML, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_EXPORT_MSXML, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_EXPORT_DIAGRAM, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_EXPORT_DIAGRAM, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_CLOSE_ALL, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_CLOSE_ALL, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_CLOSE_WINDOW, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_CLOSE_WINDOW, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_EDIT_UNDO, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_EDIT_REDO, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_GANTT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_GANTT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_RESOURCES, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_RESOURCES, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_PROJECTS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_PROJECTS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_CUSTOMIZE, &CKTApplication::OnAppCommandEx)
ON_COMMAND_EX(ID_VIEW_TOOLBAR_MAIN, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_MAIN, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_TOOLBAR_VIEW, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_VIEW, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_TOOLBAR_WORKSPACE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_WORKSPACE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_TOOLBAR_TASK, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_TASK, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_VIEW_STATUSBAR, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUSBAR, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_COLUMN_CUSTOMIZATION, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_COLUMN_CUSTOMIZATION, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_CHANGE_WORKING_TIME, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_CHANGE_WORKING_TIME, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_WORKSPACE_PROPERTIES, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_WORKSPACE_PROPERTIES, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_REPORTS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_REPORTS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_LINK_TASKS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_LINK_TASKS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_UNLINK_TASKS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_UNLINK_TASKS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_INSERT_PROJECT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_INSERT_PROJECT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_INSERT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_INSERT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_ADD_SUBTASK, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_ADD_SUBTASK, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_APPEND, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_APPEND, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_DELETE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_DELETE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_MOVE_UP, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_MOVE_UP, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_MOVE_DOWN, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_MOVE_DOWN, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_INDENT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_INDENT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_OUTDENT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_OUTDENT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_SHOW_SUBTASKS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_SHOW_SUBTASKS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_HIDE_SUBTASKS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_HIDE_SUBTASKS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_SHOW_ALL, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_SHOW_ALL, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_HIDE_ALL, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_HIDE_ALL, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_GO_TO, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_GO_TO, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_MILESTONE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_MILESTONE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_DEADLINE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_DEADLINE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_INFORMATION, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_INFORMATION, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_RESOURCES, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_RESOURCES, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_PREDECESSORS, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_PREDECESSORS, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_NOTES, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_NOTES, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_TASK_EMAIL, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_TASK_EMAIL, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_APP_ABOUT, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_PRODUCT_WEB_SITE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_PRODUCT_WEB_SITE, &CKTApplication::OnUpdateAppCommand)
ON_COMMAND_EX(ID_LATEST_UPDATE, &CKTApplication::OnAppCommandEx)
ON_UPDATE_COMMAND_UI(ID_LATEST_UPDATE, &CKTApplication::OnUpdateAppCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CKTApplication::OnUpdateAppCommand)
END_MESSAGE_MAP()

namespace {

// Null when the services know no converter under this key; the import and export rules turn that
// into a disabled command.
IKTFileConverter* Converter(const wchar_t* key) {
    return GetShellServices().FindConverter(key);
}

// An export needs a workspace, its format's converter and the dialog of its options.
bool CanExport(const CKTDocument* document, const wchar_t* key) {
    return document != nullptr && Converter(key) != nullptr &&
           GetShellServices().exportDialogs != nullptr;
}

// Null when there is no main window, when it is not this kind of frame, or when the frame lacks
// the bar. UpdateCommand relies on that to leave the entry disabled.
CRXKMBaseControlBar* ControlBar(UINT id) {
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(AfxGetMainWnd());
    return frame != nullptr ? frame->GetControlBar(id) : nullptr;
}

// The control bar a ToolBars entry shows or hides.
UINT BarOf(UINT command) {
    // The tool bar's identifier is found by distance: ID_VIEW_TOOLBAR_MAIN gives kFirstToolBarId +
    // 0, and a command two above it gives kFirstToolBarId + 2. The commands and the bars must
    // therefore keep the same order and spacing. The status bar lies outside that run and is
    // picked out first.
    return command == ID_VIEW_STATUSBAR
               ? AFX_IDW_STATUS_BAR
               : CKTApplication::kFirstToolBarId + (command - ID_VIEW_TOOLBAR_MAIN);
}

// An item as the workspace file holds it, to tell whether a dialog changed what the undo
// history does not hold.
std::vector<BYTE> Snapshot(IKTSerializationItem& item) {
    // The archive gets no file, so the item is written to memory through the same Serialize that
    // takes a stream elsewhere; a field Serialize leaves out goes unnoticed by the comparison.
    Archive archive(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch stream(&archive);
    item.Serialize(stream);
    const BYTE* block = nullptr;
    std::size_t size = 0;
    archive.GetMemoryBlock(block, size);
    // The bytes are copied out because the archive they come from ends with this function. An item
    // that writes nothing gives an empty vector.
    return std::vector<BYTE>(block, block + size);
}

// What Workspace Properties changes besides the kernel's settings: the display formats, the
// workspace's own properties and the undo depth.
std::vector<BYTE> WorkspaceSettings(CKTDocument& document) {
    // The parts are joined without separators or lengths. That is enough because the result is
    // only compared with another one built in the same order, and never read back.
    std::vector<BYTE> bytes = Snapshot(*document.GetFormatManager());
    const std::vector<BYTE> property = Snapshot(*document.GetDocumentProperty());
    bytes.insert(bytes.end(), property.begin(), property.end());
    const int depth = document.GetUndoManager()->GetDepth();
    const auto* depthBytes = reinterpret_cast<const BYTE*>(&depth);
    // The depth goes in as the raw bytes of an int; both sides of the comparison are made in the
    // same process, so byte order does not matter.
    bytes.insert(bytes.end(), depthBytes, depthBytes + sizeof(depth));
    return bytes;
}

// Tests nothing on the way, so the project must already have its tree manager, a root item and the
// root's task.
IKTTask* RootTask(IKTProject* project) {
    return project->GetTreeItemManager()->GetRoot()->GetObject();
}

// Characters a mailto address keeps as they are (RFC 6068's qchar without the separators).
bool KeptInMailTo(unsigned char c) {
    // strchr also finds the terminating zero of its string, so a zero byte would count as kept
    // here; the caller must rule it out first. Bytes from 0x80 up match nothing and are escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~!$'()*+;:@", c) != nullptr;
}

// Works on the UTF-8 bytes and not on the characters, so one character outside ASCII becomes
// several escapes: a space gives %20, while é, stored as C3 A9, gives %C3%A9.
CString PercentEncoded(const CString& text) {
    std::wstring encoded;
    // The byte must be unsigned: a negative char would be widened with its sign, and %02X would
    // then print more digits than the buffer below can take.
    for (const unsigned char c : platform::WideToUtf8(text.GetString())) {
        if (c != 0 && KeptInMailTo(c)) {
            encoded += static_cast<wchar_t>(c);
        } else {
            // Room for the percent sign, two hexadecimal digits and the terminator, which is the
            // most a value from 0 to 255 needs.
            wchar_t escape[4];
            std::swprintf(escape, 4, L"%%%02X", c);
            encoded += escape;
        }
    }
    return CString(encoded);
}

} // namespace

// Runs a command after checking its rule anew, since the state last shown in a menu or bar may be
// out of date and a shortcut need not have shown one at all.
BOOL CKTApplication::OnAppCommandEx(UINT id) {
    bool enabled = false;
    int check = 0;
    // A command runs only while its rule enables it, however it arrives.
    if (!UpdateCommand(id, enabled, check) || !enabled) {
        // In AFX command routing, FALSE from an extended handler means the command was not handled
        // here and lets the routing go on to other targets.
        return FALSE;
    }
    // False comes back only for an identifier that has no case in RunCommand. A dialog the user
    // cancels still counts as a handled command.
    return RunCommand(id) ? TRUE : FALSE;
}

// The result of UpdateCommand can be ignored, because it clears both outputs before its switch: an
// identifier without a rule is shown disabled and unchecked.
void CKTApplication::OnUpdateAppCommand(CCmdUI* cmdUI) {
    bool enabled = false;
    int check = 0;
    UpdateCommand(cmdUI->m_nID, enabled, check);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(check);
}

// The return value tells whether the identifier has a rule, and enabled tells whether the command
// may run; callers need both. The state the rules share is gathered once at the top, and each
// pointer may be null when no suitable document or view is active.
bool CKTApplication::UpdateCommand(UINT id, bool& enabled, int& check) {
    CKTDocument* document = GetActiveKTDocument();
    IKTGanttView* gantt = GetActiveGanttView();
    // False when no Gantt view is active, so rules that only ask for no editing are not held back
    // by other kinds of view.
    const bool editing = gantt != nullptr && gantt->IsEditing();
    IKTTreeItem* item = gantt != nullptr ? gantt->GetSelectedTreeItem() : nullptr;
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    // When this is true, gantt, item and task are all non-null. The rules below test it first and
    // then use those pointers freely, so it must stay the leftmost condition.
    const bool selected = task != nullptr && !editing;
    IKTShellDialogs* dialogs = CKTDocument::GetDialogs();
    enabled = false;
    check = 0;
    switch (id) {
    case ID_FILE_SAVE:
        // Only the state of the save command is decided here: the map has no command entry for it
        // and RunCommand has no case.
        enabled = document != nullptr && document->IsModified();
        break;
    case ID_FILE_PRINT_SETUP:
    case ID_VIEW_CUSTOMIZE:
        // ID_VIEW_CUSTOMIZE has no update entry in the map but still needs this case, because
        // OnAppCommandEx refuses a command without a rule.
        enabled = true;
        break;
    case ID_PAGE_SETUP:
        enabled = document != nullptr;
        break;
    case ID_IMPORT_OUTLINE:
        enabled = Converter(L"txt") != nullptr;
        break;
    case ID_IMPORT_MSXML:
        enabled = Converter(L"xml") != nullptr;
        break;
    case ID_IMPORT_MSXML_INTO:
        // Unlike the other two imports, which open the file as a document, this one adds to the
        // active workspace and so needs one.
        enabled = document != nullptr && Converter(L"xml") != nullptr;
        break;
    case ID_EXPORT_MSXML:
        enabled = CanExport(document, L"xml");
        break;
    case ID_EXPORT_OUTLINE:
        enabled = CanExport(document, L"txt");
        break;
    case ID_EXPORT_DIAGRAM:
        enabled = CanExport(document, L"diagram");
        break;
    case ID_CLOSE_ALL: {
        auto* manager = dynamic_cast<CVNDocManager*>(m_pDocManager);
        enabled = manager != nullptr && manager->GetFirstDocument() != nullptr;
        break;
    }
    case ID_CLOSE_WINDOW:
        enabled = GetActiveView() != nullptr;
        break;
    case ID_EDIT_UNDO:
        // Undo and redo wait until an edit in the Gantt view has ended, so the history does not
        // step while a value is still being typed.
        enabled = document != nullptr && document->GetUndoManager()->CanUndo() && !editing;
        break;
    case ID_EDIT_REDO:
        enabled = document != nullptr && document->GetUndoManager()->CanRedo() && !editing;
        break;
    case ID_VIEW_GANTT:
        enabled = document != nullptr && document->GetProjectToShow() != nullptr;
        break;
    case ID_VIEW_RESOURCES:
    case ID_VIEW_PROJECTS:
        enabled = document != nullptr;
        break;
    case ID_VIEW_TOOLBAR_MAIN:
    case ID_VIEW_TOOLBAR_VIEW:
    case ID_VIEW_TOOLBAR_WORKSPACE:
    case ID_VIEW_TOOLBAR_TASK:
    case ID_VIEW_STATUSBAR:
        // A bar that cannot be found leaves enabled false. RunCommand depends on this, as it uses
        // the frame and the bar without testing them.
        if (CRXKMBaseControlBar* bar = ControlBar(BarOf(id))) {
            enabled = true;
            check = bar->IsWindowVisible() ? 1 : 0;
        }
        break;
    case ID_COLUMN_CUSTOMIZATION: {
        auto* view = GetActiveViewAs<IKTBaseView>();
        enabled = view != nullptr && view->CanCustomizeColumns();
        break;
    }
    case ID_CHANGE_WORKING_TIME:
    case ID_WORKSPACE_PROPERTIES:
        enabled = document != nullptr && dialogs != nullptr;
        break;
    case ID_REPORTS:
        // The tests run from left to right, so the kernel is reached only through an existing
        // document. A workspace without projects has nothing to report on.
        enabled = document != nullptr && dialogs != nullptr &&
                  document->GetKernel()->GetProjectManager()->GetCount() > 0;
        break;
    case ID_LINK_TASKS:
    case ID_UNLINK_TASKS:
        enabled = gantt != nullptr && gantt->HasSelectedTreeItems(2);
        break;
    case ID_INSERT_PROJECT:
        // The list is built anew at each update. It is empty when no Gantt view with a document is
        // active, so this one test also covers what InsertProjectToProject needs from the view.
        enabled = dialogs != nullptr && !InsertableProjects().empty();
        break;
    case ID_TASK_INSERT:
    case ID_TASK_APPEND:
    case ID_TASK_SHOW_ALL:
    case ID_TASK_HIDE_ALL:
        // These need a view but no selected row, so they also work on an empty project.
        enabled = gantt != nullptr && !editing;
        break;
    case ID_TASK_ADD_SUBTASK:
    case ID_TASK_DELETE:
    case ID_TASK_GO_TO:
        enabled = selected;
        break;
    case ID_TASK_INFORMATION:
    case ID_TASK_RESOURCES:
    case ID_TASK_PREDECESSORS:
    case ID_TASK_NOTES:
        enabled = selected && dialogs != nullptr;
        break;
    case ID_TASK_MOVE_UP:
        // The first child of a parent has index 0 and nothing above it to change places with.
        enabled = selected && item->GetIndexInParent() >= 1;
        break;
    case ID_TASK_MOVE_DOWN:
        // The last child cannot go down: with three children the limit is 2, so indexes 0 and 1
        // pass and index 2 does not. The root has no parent and is excluded before the count is
        // read.
        enabled = selected && item->GetParent() != nullptr &&
                  item->GetIndexInParent() < item->GetParent()->GetChildCount() - 1;
        break;
    case ID_TASK_INDENT:
        // An index above 0 means there is a sibling before the task, under which the indented task
        // can go.
        enabled = selected && item->GetParent() != nullptr && item->GetIndexInParent() > 0;
        break;
    case ID_TASK_OUTDENT:
        // A task needs a grandparent to move out to. A top-level task has the root as its parent,
        // and the root has none, so the command is off for it.
        enabled =
            selected && item->GetParent() != nullptr && item->GetParent()->GetParent() != nullptr;
        break;
    case ID_TASK_SHOW_SUBTASKS:
        // This rule and the next are opposites: for a selected phase exactly one of the two
        // commands is enabled, and for a plain task neither is.
        enabled = selected && task->IsPhase() && !gantt->AreSubtasksVisible(item);
        break;
    case ID_TASK_HIDE_SUBTASKS:
        enabled = selected && task->IsPhase() && gantt->AreSubtasksVisible(item);
        break;
    case ID_TASK_MILESTONE:
        enabled = selected && !task->IsPhase();
        // The && binds more tightly than the conditional operator, so the task is asked only when
        // enabled is true. With nothing selected, task may be null and the check stays 0.
        check = enabled && task->IsMilestone() ? 1 : 0;
        break;
    case ID_TASK_DEADLINE:
        enabled = selected;
        check = enabled && task->HasDeadline() ? 1 : 0;
        break;
    case ID_TASK_EMAIL:
        // An empty list stands for several cases at once: no Gantt view, no selected task, or no
        // assigned resource with an address.
        enabled = !MailRecipients().empty();
        break;
    case ID_APP_ABOUT:
    case ID_PRODUCT_WEB_SITE:
    case ID_LATEST_UPDATE:
        enabled = true;
        break;
    default:
        // Tells OnAppCommandEx that the identifier has no rule, which is different from a known
        // command that is disabled at the moment.
        return false;
    }
    return true;
}

// Must be called only after UpdateCommand has enabled the identifier. The cases use document,
// gantt and dialogs without tests, each relying on what its rule has established. Returns true
// once a case has run, whatever the user chose in its dialog.
bool CKTApplication::RunCommand(UINT id) {
    CKTDocument* document = GetActiveKTDocument();
    IKTGanttView* gantt = GetActiveGanttView();
    IKTShellDialogs* dialogs = CKTDocument::GetDialogs();
    // What a task command changes in the workspace the undo history holds, and the view marks
    // the rows it shows or hides: nothing more marks the document modified here.
    const auto onTasks = [gantt](void (IKTGanttView::*operation)()) { (gantt->*operation)(); };
    switch (id) {
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        break;
    case ID_PAGE_SETUP:
        PageSetup(*document);
        break;
    case ID_IMPORT_OUTLINE:
        Import(CRXFormatInfo::kOutline);
        break;
    case ID_IMPORT_MSXML:
        Import(CRXFormatInfo::kMSProjectXml);
        break;
    case ID_IMPORT_MSXML_INTO:
        ImportIntoWorkspace(*document);
        break;
    case ID_EXPORT_OUTLINE:
        Export(CRXFormatInfo::kOutline);
        break;
    case ID_EXPORT_MSXML:
        Export(CRXFormatInfo::kMSProjectXml);
        break;
    case ID_EXPORT_DIAGRAM:
        Export(CRXFormatInfo::kDiagramXml);
        break;
    case ID_CLOSE_ALL:
        CloseAll();
        break;
    case ID_CLOSE_WINDOW:
        // The frame is sent WM_CLOSE and not destroyed directly, so the window closes along its
        // usual path, with whatever that path asks or refuses.
        if (CFrameWnd* frame = GetActiveView()->GetParentFrame()) {
            frame->SendMessage(WM_CLOSE);
        }
        break;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        // The order matters: old marks are cleared first, then the history steps, then the marked
        // views are closed. Without the clearing, a mark left from earlier could close a view this
        // step has nothing to do with.
        document->ClearViewsForClosing();
        // Whether the workspace then differs from its file follows from where the history
        // stands.
        CSUUndoManager* history = document->GetUndoManager();
        if (id == ID_EDIT_UNDO) {
            history->Undo();
        } else {
            history->Redo();
        }
        document->CloseMarkedViews();
        break;
    }
    case ID_VIEW_GANTT:
        document->ShowGanttView();
        break;
    case ID_VIEW_RESOURCES:
    case ID_VIEW_PROJECTS: {
        const bool resources = id == ID_VIEW_RESOURCES;
        // A view of this kind that is already open is brought to the front; a new one is opened
        // only when none is found.
        if (CView* view = resources ? document->FindResourceView() : document->FindProjectView()) {
            if (CFrameWnd* frame = view->GetParentFrame()) {
                frame->ActivateFrame();
            }
        } else {
            document->OpenView(resources ? L"CKTResourceView" : L"CKTProjectView");
        }
        break;
    }
    case ID_VIEW_CUSTOMIZE:
        ShowToolbarCustomize(true);
        break;
    case ID_VIEW_TOOLBAR_MAIN:
    case ID_VIEW_TOOLBAR_VIEW:
    case ID_VIEW_TOOLBAR_WORKSPACE:
    case ID_VIEW_TOOLBAR_TASK:
    case ID_VIEW_STATUSBAR: {
        // Neither pointer is tested: the rule found this bar through the same cast of the same
        // main window just before.
        auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(AfxGetMainWnd());
        CRXKMBaseControlBar* bar = ControlBar(BarOf(id));
        // Passes the opposite of the present visibility, so one command both shows and hides the
        // bar, in step with the check mark the rule sets.
        frame->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE, FALSE);
        break;
    }
    case ID_COLUMN_CUSTOMIZATION:
        GetActiveViewAs<IKTBaseView>()->CustomizeColumns();
        break;
    case ID_CHANGE_WORKING_TIME: {
        // Taken before the dialog opens, because the dialog works on the document itself and the
        // old values cannot be recovered afterwards.
        const std::vector<BYTE> before = Snapshot(*document->GetDocumentProperty());
        // The second snapshot is made only if the dialog was accepted. A value changed and then
        // changed back gives equal bytes, and the document stays unmodified.
        if (dialogs->ChangeWorkingTime(*document) &&
            Snapshot(*document->GetDocumentProperty()) != before) {
            document->SetModifiedFlag(TRUE);
        }
        break;
    }
    case ID_WORKSPACE_PROPERTIES: {
        // The properties alone would not do here: raising the undo depth from 10 to 20 alters only
        // the last bytes of this wider snapshot, yet must mark the document.
        const std::vector<BYTE> before = WorkspaceSettings(*document);
        if (dialogs->ShowWorkspaceProperties(*document) && WorkspaceSettings(*document) != before) {
            document->SetModifiedFlag(TRUE);
        }
        break;
    }
    case ID_REPORTS:
        dialogs->ShowReports(*document);
        break;
    case ID_LINK_TASKS:
        onTasks(&IKTGanttView::LinkTasks);
        break;
    case ID_UNLINK_TASKS:
        onTasks(&IKTGanttView::UnlinkTasks);
        break;
    case ID_INSERT_PROJECT:
        InsertProjectToProject();
        break;
    case ID_TASK_INSERT:
        onTasks(&IKTGanttView::InsertItem);
        break;
    case ID_TASK_ADD_SUBTASK:
        onTasks(&IKTGanttView::AddSubtask);
        break;
    case ID_TASK_APPEND:
        onTasks(&IKTGanttView::AppendTask);
        break;
    case ID_TASK_DELETE:
        onTasks(&IKTGanttView::DeleteItem);
        break;
    case ID_TASK_MOVE_UP:
        onTasks(&IKTGanttView::MoveTaskUp);
        break;
    case ID_TASK_MOVE_DOWN:
        onTasks(&IKTGanttView::MoveTaskDown);
        break;
    case ID_TASK_INDENT:
        onTasks(&IKTGanttView::IndentTask);
        break;
    case ID_TASK_OUTDENT:
        onTasks(&IKTGanttView::OutdentTask);
        break;
    case ID_TASK_SHOW_SUBTASKS:
        onTasks(&IKTGanttView::ShowSubtasks);
        break;
    case ID_TASK_HIDE_SUBTASKS:
        onTasks(&IKTGanttView::HideSubtasks);
        break;
    case ID_TASK_SHOW_ALL:
        onTasks(&IKTGanttView::ShowAllSubtasks);
        break;
    case ID_TASK_HIDE_ALL:
        onTasks(&IKTGanttView::HideAllSubtasks);
        break;
    case ID_TASK_GO_TO:
        // Called directly and not through onTasks, which takes only operations without arguments.
        gantt->GoToTask(gantt->GetSelectedTreeItem());
        break;
    case ID_TASK_MILESTONE:
        onTasks(&IKTGanttView::ToggleMilestone);
        break;
    case ID_TASK_DEADLINE:
        onTasks(&IKTGanttView::ToggleDeadline);
        break;
    case ID_TASK_INFORMATION:
        // The number is the page the sheet opens on: 0 for information, 1 for resources, 2 for
        // predecessors and 3 for notes.
        ShowTaskSheet(0);
        break;
    case ID_TASK_RESOURCES:
        ShowTaskSheet(1);
        break;
    case ID_TASK_PREDECESSORS:
        ShowTaskSheet(2);
        break;
    case ID_TASK_NOTES:
        ShowTaskSheet(3);
        break;
    case ID_TASK_EMAIL:
        SendMail();
        break;
    case ID_APP_ABOUT:
        ShowAbout();
        break;
    case ID_PRODUCT_WEB_SITE:
        OpenWebAddress(CString(kProductSite) + L"/en/");
        break;
    case ID_LATEST_UPDATE:
        OpenWebAddress(CString(kProductSite) + L"/en/download/project/update.php");
        break;
    default:
        // OnAppCommandEx turns this into FALSE, so the command counts as not handled here.
        return false;
    }
    return true;
}

// The sheet edits the document's own print settings, not a copy, so the state to compare with has
// to be saved before the sheet is built.
void CKTApplication::PageSetup(CKTDocument& document) {
    CKTPrintSettings* settings = document.GetPrintSettings();
    const std::vector<BYTE> before = Snapshot(*settings);
    CKTPageSetup sheet(settings);
    const INT_PTR result = sheet.DoModal();
    // The sheet can also end with the identifier of a print command, which means the user wants to
    // accept the settings and go straight on to printing or preview.
    const bool goesOn = result == ID_FILE_PRINT || result == ID_FILE_PRINT_PREVIEW;
    // Values a page saved when it was left stay after Cancel, but only these ends count as a
    // change to the workspace.
    if ((result == IDOK || goesOn) && Snapshot(*settings) != before) {
        document.SetModifiedFlag(TRUE);
    }
    // Printing starts only after the sheet has closed and the document has been marked, so it
    // works with the final settings.
    if (goesOn) {
        if (CVNView* view = GetActiveView()) {
            // The sheet's result is itself a command identifier and is sent to the view as if
            // chosen from a menu. Without an active view the settings are kept and nothing is
            // printed.
            view->SendMessage(WM_COMMAND, static_cast<WPARAM>(result));
        }
    }
}

// An empty string means the user cancelled, and both callers then do nothing. Any format other
// than the outline gets the xml extension, so a further import format needs its own choice here.
CString CKTApplication::AskImportPath(LONG format) {
    CVNImportFileDialog dialog(GetFormatList(), format, format,
                               format == CRXFormatInfo::kOutline ? "txt" : "xml", false,
                               L"Select file for import", false);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void CKTApplication::Import(LONG format) {
    const CString path = AskImportPath(format);
    if (!path.IsEmpty()) {
        // The chosen file goes through the ordinary opening of documents, so no workspace has to
        // be open beforehand.
        OpenDocumentFile(path);
    }
}

void CKTApplication::ImportIntoWorkspace(CKTDocument& document) {
    const CString path = AskImportPath(CRXFormatInfo::kMSProjectXml);
    if (!path.IsEmpty()) {
        document.ImportMSProjectXml(path);
    }
}

// CanExport has made sure that a document is active, so it is used untested. The format picks the
// title, the extension and, at the end, the writer; all three choices treat whatever is neither
// outline nor MSXML as the diagram, and must be extended together.
void CKTApplication::Export(LONG format) {
    CKTDocument* document = GetActiveKTDocument();
    const wchar_t* title = format == CRXFormatInfo::kOutline        ? L"Export to Idealog Outline"
                           : format == CRXFormatInfo::kMSProjectXml ? L"Export to MSXML"
                                                                    : L"Export to RXXML";
    const char* extension = format == CRXFormatInfo::kOutline        ? "txt"
                            : format == CRXFormatInfo::kMSProjectXml ? "xml"
                                                                     : "rxx";
    // A workspace never saved is proposed under its title with the format's extension, so a
    // dot of the title ("Release 2.0") is not taken for an extension and replaced.
    const CString proposed = document->GetPathName().IsEmpty()
                                 ? document->GetTitle() + L"." + CString(extension)
                                 : document->GetPathName();
    // An unsaved workspace titled "Release 2.0" is offered as "Release 2.0.xml" for MSXML. A saved
    // one is offered under its full path with its own extension, and the dialog is told the
    // extension of the format separately.
    CVNExportFileDialog dialog(GetFormatList(), format, proposed, extension, format, title);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const CString path = dialog.GetPathName();
    if (format == CRXFormatInfo::kOutline) {
        document->ExportOutline(path);
    } else if (format == CRXFormatInfo::kMSProjectXml) {
        document->ExportMSProjectXml(path);
    } else {
        document->ExportDiagram(path);
    }
}

// Needs a selected item with a task behind it as well as the program's dialogs; the rule of the
// four sheet commands guarantees all of these.
void CKTApplication::ShowTaskSheet(int page) {
    IKTGanttView* gantt = GetActiveGanttView();
    CKTDocument* document = GetActiveKTDocument();
    CKTDocument::GetDialogs()->ShowTaskSheet(*document, gantt->GetSelectedTreeItem()->GetObject(),
                                             page);
}

// Lists name and address, in that order, for the resources assigned to the selected task. It
// serves both the rule of the mail command and SendMail, so the two cannot disagree on who is
// reachable.
std::vector<std::pair<CString, CString>> CKTApplication::MailRecipients() const {
    std::vector<std::pair<CString, CString>> recipients;
    IKTGanttView* gantt = GetActiveGanttView();
    IKTTreeItem* item = gantt != nullptr ? gantt->GetSelectedTreeItem() : nullptr;
    auto* view = dynamic_cast<CView*>(gantt);
    // The document is taken from the Gantt view itself, so the task and the assignments searched
    // belong to the same workspace. Casting a null view gives null, and the test below catches
    // every such case together.
    auto* document = view != nullptr ? dynamic_cast<CKTDocument*>(view->GetDocument()) : nullptr;
    if (item == nullptr || item->GetObject() == nullptr || document == nullptr) {
        return recipients;
    }
    CKTAssignmentManager* assignments = document->GetKernel()->GetAssignmentManager();
    if (assignments == nullptr) {
        return recipients;
    }
    for (auto it = assignments->GetAssignmentsByTask(item->GetObject()); !it.IsDone(); it.Next()) {
        IKTResource* resource = it.GetCurrent()->GetResource();
        // Assignments without a resource and resources without an address are passed over. Nothing
        // removes duplicates: two assignments of one resource to this task give two entries.
        if (resource != nullptr && !resource->GetEMail().empty()) {
            recipients.emplace_back(CString(resource->GetName()), CString(resource->GetEMail()));
        }
    }
    return recipients;
}

// Builds one address line for all recipients. An empty list gives just the scheme, which the rule
// of the mail command prevents in normal use.
CString CKTApplication::MakeMailTo(const std::vector<std::pair<CString, CString>>& recipients) {
    CString text = L"mailto:";
    bool first = true;
    for (const auto& [name, address] : recipients) {
        if (!first) {
            // The separator is added already encoded, outside PercentEncoded. A comma inside a
            // name becomes %2C, so it cannot be mistaken for the one between recipients.
            text += L",%20";
        }
        first = false;
        // Name and address are encoded as one text, so the brackets are escaped too: the name Ann
        // followed by its opening bracket becomes Ann%3C, while the @ of the address stays
        // readable.
        text += PercentEncoded(name + L"<" + address + L">");
    }
    return text;
}

void CKTApplication::ShowAbout() {
    // This is a reference to settings the dialog class holds, not a copy, so the colour is set
    // before the dialog is created and stays set afterwards.
    CVNAboutSettings& settings = CVNAboutDialog::Settings();
    settings.backgroundColor = 0x00BDB1A0;
    // The links keep the framework's dark blue: they lie on the pale lower part of the box's
    // picture, where white would not read.
    CVNAboutDialog dialog(CVNAboutDialog::kTemplateId, m_pMainWnd);
    dialog.m_firstLinkText.LoadString(IDS_PRODUCT);
    dialog.m_firstLinkTarget = CString(kProductSite) + L"/en/products/project/";
    dialog.m_secondLinkText.LoadString(IDS_MAKER);
    dialog.m_secondLinkTarget = kMakerSite;
    dialog.DoModal();
}

void CKTApplication::SendMail() {
    // The recipients are collected again at the moment of sending, so the message follows the
    // present selection and not the one at the last update.
    const CString address = MakeMailTo(MailRecipients());
    platform::shell::OpenAddressWithDesktopApplication(address.GetString());
}

// Offers the name and identifier of each project of the view's workspace that can go into the
// project shown. The result is empty without a Gantt view or its document.
std::vector<std::pair<std::wstring, int>> CKTApplication::InsertableProjects() const {
    std::vector<std::pair<std::wstring, int>> offered;
    IKTGanttView* gantt = GetActiveGanttView();
    auto* view = dynamic_cast<CView*>(gantt);
    auto* document = view != nullptr ? dynamic_cast<CKTDocument*>(view->GetDocument()) : nullptr;
    if (document == nullptr) {
        return offered;
    }
    // The view needs no test here: a document was found, and it can only have come through this
    // view.
    IKTProject* target = gantt->GetProject();
    for (auto it = document->GetKernel()->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        IKTProject* project = it.GetCurrent();
        // Three kinds are left out: the target itself, a project that already contains the target,
        // which would end up inside itself, and one the target already contains. If A contains B,
        // then A is not offered while B is shown, nor B while A is shown.
        if (project == target || RootTask(project)->FindTreeItem(target) != nullptr ||
            RootTask(target)->FindTreeItem(project) != nullptr) {
            continue;
        }
        // The identifier is what the dialog hands back as the choice, so it is kept as the int
        // that FindById is later given.
        offered.emplace_back(project->GetName(), static_cast<int>(project->GetId()));
    }
    return offered;
}

void CKTApplication::InsertProjectToProject() {
    IKTGanttView* gantt = GetActiveGanttView();
    // The chain is used untested because the rule demands a non-empty InsertableProjects, which
    // requires this same view and document.
    CKTDocument* document = dynamic_cast<CKTDocument*>(dynamic_cast<CView*>(gantt)->GetDocument());
    IKTTreeItem* selected = gantt->GetSelectedTreeItem();
    int chosen = -1;
    bool asSubtask = false;
    // The dialog is told whether a row is selected, since the choice of inserting as a subtask has
    // meaning only then. False means nothing was chosen, and nothing has been changed so far.
    if (!CKTDocument::GetDialogs()->SelectProject(InsertableProjects(), selected != nullptr, chosen,
                                                  asSubtask)) {
        return;
    }
    // The identifier is looked up among all kernel objects, so the cast also rejects one that
    // belongs to something other than a project.
    auto* project =
        dynamic_cast<IKTProject*>(document->GetKernel()->GetObjectManager()->FindById(chosen));
    if (project == nullptr) {
        return;
    }
    IKTTreeItem* parent = gantt->GetProject()->GetTreeItemManager()->GetRoot();
    // By default the project goes after the last top-level item: with three of them the position
    // is 3. This also holds when the selected item has no parent.
    int position = parent->GetChildCount();
    if (selected != nullptr && asSubtask) {
        parent = selected;
        // As a subtask, the project becomes the last child of the selected item.
        position = selected->GetChildCount();
    } else if (selected != nullptr && selected->GetParent() != nullptr) {
        parent = selected->GetParent();
        // Taking the selected item's own index puts the project in its place: with the item at
        // index 1, the project is inserted at 1, before the item.
        position = selected->GetIndexInParent();
    }
    // The guard must exist before the insertion and lasts to the end of the function, so the whole
    // change to the kernel happens while it is held.
    CKTUpdateGuard update(*document->GetKernel());
    parent->GetObject()->InsertProject(position, project);
}

// Works in two passes, asking first and closing afterwards. If the third document is refused, the
// first two may already have been saved, but all of them remain open.
void CKTApplication::CloseAll() {
    auto* manager = dynamic_cast<CKTDocManager*>(m_pDocManager);
    if (manager == nullptr) {
        return;
    }
    // Each modified document asks to be saved first; one refusal stops it all.
    for (CDocument* document = manager->GetFirstDocument(); document != nullptr;
         document = manager->GetNextDocument()) {
        // False means the user cancelled or the saving did not succeed; in both cases closing
        // would lose changes.
        if (!document->SaveModified()) {
            return;
        }
    }
    // Reached only when every document has agreed, so the closing does not stop halfway because of
    // an answer.
    manager->CloseAllDocuments(FALSE);
}
