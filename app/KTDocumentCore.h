#pragma once
// The workspace document without its windows: the one owner of a workspace's kernel, its undo
// manager and every per-document manager, each made on first use by its getter; it opens and
// saves the native workspace file, hands foreign formats to their converters by extension, and
// holds the default values the kernel names new objects with. The program's document builds
// on it; tests use it as it is.
//
// Opening reads into a fresh workspace and takes it over only when the whole file was read, so
// a file that cannot be read leaves the open workspace as it was. Saving replaces the target
// atomically (platform/base/AtomicFile.h: its mode, owner and links kept, read-only files
// refused); when that fails the old file is untouched and "Cannot save the file '<name>'" is
// reported with the file's name.

#include "kernel/KTInterfacesFwd.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Archive;
class CDC;
class CKTCopyPaste;
class CKTDocDefValues;
class CKTDocumentProperty;
class CKTDskStoreManager;
class CKTFormatManager;
class CKTGanttListManager;
class CKTKernel;
class CKTPrintSettings;
class CKTSerializationKernelItem;
class CKTSerializatonManager;
class CKTTimeScaleManager;
class CSUUndoManager;
class CView;
class IKTFileConverter;
class IKTMessageSink;

class CKTDocumentCore {
public:
    static constexpr int kUndoDepth = 30;

    CKTDocumentCore();
    CKTDocumentCore(const CKTDocumentCore&) = delete;
    CKTDocumentCore& operator=(const CKTDocumentCore&) = delete;
    virtual ~CKTDocumentCore();

    // Not owned; null for none.
    void SetMessageSink(IKTMessageSink* sink) { m_messageSink = sink; }
    // The converter of a lower-case extension ("xml", "txt", "rxd"); not owned.
    void SetConverter(const std::wstring& extension, IKTFileConverter* converter);

    CKTSerializatonManager* GetSerializationManager();
    CSUUndoManager* GetUndoManager();
    // Made inside an undo group of its own with the workspace calendar named, the default
    // values set, the default timescale and the Gantt row model; that group's history is
    // discarded, so none of it can be undone.
    CKTKernel* GetKernel();
    CKTFormatManager* GetFormatManager();
    CKTPrintSettings* GetPrintSettings();
    CKTDocumentProperty* GetDocumentProperty();
    CKTGanttListManager* GetGanttListManager();
    CKTTimeScaleManager* GetTimeScaleManager();
    CKTDskStoreManager* GetDskStoreManager();
    CKTDocDefValues* GetDocDefValues();
    CKTCopyPaste* GetCopyPaste();

    // The clipboard's owner while the document copies or pastes: the active view's window;
    // none without windows.
    virtual HWND GetClipboardOwner() const { return nullptr; }
    // The project the user works on in a view; none without windows.
    virtual IKTProject* GetCurrentProject() { return nullptr; }
    // Around a deletion of projects: views a windowed document marks for closing while the
    // projects go close together afterwards. Without windows there are none.
    virtual void ClearViewsForClosing() {}
    // A view whose project is gone: a windowed document closes it at CloseMarkedViews.
    virtual void MarkViewForClosing(CView* /*view*/) {}
    virtual void CloseMarkedViews() {}
    // The page-setup step before a view paginates: a windowed document gives the application's
    // printer the page setup's orientation and takes that printer's printable size into the
    // print settings; without windows there is no printer and the settings stay.
    virtual void ApplyPrinterPage() {}
    // The page a print job prints on (its printer's context), which the print dialog may have
    // changed, into the print settings before the job's pages are cut.
    virtual void ApplyPrintedPage(CDC& /*printer*/) {}
    // Copies with the flags the kernel expects for each kind: 1, 1, 1 for tasks, 1, 1, 0 for
    // projects. True when the selection reached the clipboard; an empty one copies nothing.
    bool CopyTasks(const std::vector<IKTTreeItem*>& items);
    bool CopyResources(const std::vector<IKTResource*>& resources);
    bool CopyProjects(const std::vector<IKTProject*>& projects);
    // Pasted tasks go into the selected item's place under its parent, before it; without a
    // selected item (or with the project's own root item selected) they go to the end of the
    // project's top level.
    bool PasteTasks(IKTProject* project, IKTTreeItem* selected);
    bool PasteResources();
    bool PasteProjects();

    // A new workspace: one project made in one update, its name as the title, no history,
    // modified.
    bool OnNewDocument();
    // By the lower-cased text after the path's last ".": "xml", "txt" and "rxd" are imported
    // (the document is then modified and counts as imported), anything else is read as a
    // native file (unmodified afterwards, no undo history). A native file that cannot be
    // opened fails without a message; one that cannot be read reports
    // "Error while try reading file".
    bool OnOpenDocument(const std::wstring& path);
    // "xml" and "txt" export and always answer failure, so the document keeps its name and
    // modified state; anything else is saved natively.
    bool OnSaveDocument(const std::wstring& path);
    // Writes or reads the whole workspace through the archive; every item is made first.
    // Reading runs in one undo group. Throws CKTStreamException ("Invalid File Format") when
    // the data cannot be read, and then the workspace must be thrown away.
    void Serialize(Archive& archive);

    // Whether the workspace differs from what its file holds: a change the undo history does
    // not hold was marked, or the history stands at another state than the one last saved or
    // read (undoing back to that state leaves nothing to save).
    bool IsModified() const;
    // True marks a change the undo history does not hold (a new or imported workspace, the
    // page setup, the rows shown); changes the history holds need no mark. False: the
    // workspace as it stands is what its file holds. Virtual so that a document with a second
    // modified flag of its own (the windowed one's) keeps both as one whoever marks.
    virtual void SetModifiedFlag(bool modified = true);
    bool IsImported() const { return m_imported; }
    // A save under a name of its own ends the imported state.
    void ClearImported() { m_imported = false; }
    const std::wstring& GetTitle() const { return m_title; }

    // The file name's extension without its ".", lower-cased; empty without one.
    static std::wstring GetExtension(const std::wstring& path);
    // Whether an open reads the path as a native file rather than importing it.
    static bool IsNativeFile(const std::wstring& path);
    // The workspace another core opened from a native file (read ahead on a thread of its
    // own) becomes this one's, as this core's own open of the file would have left it:
    // unmodified, not imported, with no history. The other core gets this one's old workspace.
    void TakeOpened(CKTDocumentCore& opened);

protected:
    void ShowMessage(const std::wstring& text);

private:
    // Everything that makes up one workspace; an open swaps it whole.
    struct Contents;

    // Every item of the file, in the order the file's owners expect them made.
    void MakeItems();
    bool SaveNative(const std::wstring& path);
    bool Import(const std::wstring& path, IKTFileConverter* converter);
    bool OpenNative(const std::wstring& path);
    void TakeContents(CKTDocumentCore& loaded);
    IKTFileConverter* FindConverter(const std::wstring& extension) const;
    // Whether an open imports a file of that extension (as GetExtension gives it).
    static bool IsImportExtension(const std::wstring& extension);

    std::unique_ptr<Contents> m_contents;
    IKTMessageSink* m_messageSink = nullptr;
    std::unique_ptr<CKTCopyPaste> m_copyPaste;
    std::map<std::wstring, IKTFileConverter*> m_converters;
    std::wstring m_title;
    bool m_modified = false;
    bool m_imported = false;
};
