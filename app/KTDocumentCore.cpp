/*
 * Assembles a workspace from parts made on first use, and opens, imports, saves, copies and pastes
 * it. What belongs to one workspace sits in Contents, so opening or importing fills a second
 * document and swaps its Contents in only after success; a failure leaves the current workspace
 * alone. GetKernel is the centre: making the kernel also makes the timescale manager and the Gantt
 * row model, which themselves ask for the kernel. The modified state joins m_modified with the
 * undo manager's save point.
 */
#include "app/KTDocumentCore.h"

#include "app/KTCopyPaste.h"
#include "app/KTDocDefValues.h"
#include "app/KTDocumentProperty.h"
#include "app/KTDskStoreManager.h"
#include "app/KTFileConverter.h"
#include "app/KTFormatManager.h"
#include "app/KTGanttListManager.h"
#include "app/KTMessageSink.h"
#include "app/KTPrintSettings.h"
#include "app/KTSerializationKernelItem.h"
#include "app/KTSerializationManager.h"
#include "app/KTSerializationStream_Arch.h"
#include "app/KTStrings.h"
#include "app/KTTimeScaleManager.h"
#include "framework/stream/Archive.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManagerBase.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTStreamException.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <cwctype>

// Declared so that destruction runs bottom-up: the listeners (layout store, Gantt row model,
// timescale manager) leave before the kernel and the undo manager whose buses and lists they
// joined, and the serialization manager detaches the kernel item before it goes.
struct CKTDocumentCore::Contents {
    std::unique_ptr<CKTPrintSettings> printSettings;
    std::unique_ptr<CKTSerializationKernelItem> kernelItem;
    std::unique_ptr<CKTSerializatonManager> serializationManager;
    std::unique_ptr<CKTDocumentProperty> documentProperty;
    // The kernel is given a plain pointer to this object, so it stands above the kernel and is
    // destroyed after it.
    std::unique_ptr<CKTDocDefValues> defValues = std::make_unique<CKTDocDefValues>();
    std::unique_ptr<CKTFormatManager> formatManager;
    std::unique_ptr<CSUUndoManager> undoManager;
    std::unique_ptr<CKTKernel> kernel;
    std::unique_ptr<CKTTimeScaleManager> timeScaleManager;
    std::unique_ptr<CKTGanttListManager> ganttListManager;
    std::unique_ptr<CKTDskStoreManager> dskStoreManager;
};

namespace {

// Closes the undo group a load opened, whatever way the load ends.
class CUndoGroup {
public:
    // The undo manager is held by reference and must outlive the group.
    explicit CUndoGroup(CSUUndoManager& undo) : m_undo(undo) { m_undo.BeginGroup(); }
    CUndoGroup(const CUndoGroup&) = delete;
    CUndoGroup& operator=(const CUndoGroup&) = delete;
    ~CUndoGroup() { m_undo.EndGroup(); }

private:
    CSUUndoManager& m_undo;
};

// Replaces the first %s only and inserts the value as plain text, so percent signs in a file name
// do no harm. "A %s B" with "x" gives "A x B"; a format without %s comes back unchanged.
std::wstring FormatMessage(const wchar_t* format, const std::wstring& value) {
    std::wstring text = format;
    const std::size_t at = text.find(L"%s");
    if (at != std::wstring::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

CKTDocumentCore::CKTDocumentCore() : m_contents(std::make_unique<Contents>()) {}

// Defined here because the unique pointer can destroy Contents only where the type is complete.
CKTDocumentCore::~CKTDocumentCore() = default;

// The extension must be written as GetExtension gives it, in lower case without the dot. The
// converter is not owned and must stay alive while it is registered; a second one for the same
// extension replaces the first. Converters belong to the document, not to Contents, so they stay
// when a file is opened.
void CKTDocumentCore::SetConverter(const std::wstring& extension, IKTFileConverter* converter) {
    m_converters[extension] = converter;
}

IKTFileConverter* CKTDocumentCore::FindConverter(const std::wstring& extension) const {
    const auto found = m_converters.find(extension);
    return found != m_converters.end() ? found->second : nullptr;
}

CKTSerializatonManager* CKTDocumentCore::GetSerializationManager() {
    if (m_contents->serializationManager == nullptr) {
        m_contents->serializationManager = std::make_unique<CKTSerializatonManager>();
    }
    return m_contents->serializationManager.get();
}

CSUUndoManager* CKTDocumentCore::GetUndoManager() {
    if (m_contents->undoManager == nullptr) {
        m_contents->undoManager = std::make_unique<CSUUndoManager>(kUndoDepth);
    }
    return m_contents->undoManager.get();
}

bool CKTDocumentCore::IsModified() const {
    // Reads the pointer directly, since GetUndoManager would make a manager just to answer a
    // question. Without one there are no steps to count.
    const CSUUndoManager* undo = m_contents->undoManager.get();
    return m_modified || (undo != nullptr && !undo->IsAtSavePoint());
}

// Clearing the flag alone would not be enough: with undo steps since the last save point
// IsModified would still answer true, so the save point moves as well. Setting the flag leaves the
// save point where it is.
void CKTDocumentCore::SetModifiedFlag(bool modified) {
    m_modified = modified;
    if (!modified) {
        GetUndoManager()->SetSavePoint();
    }
}

CKTKernel* CKTDocumentCore::GetKernel() {
    Contents& contents = *m_contents;
    if (contents.kernel != nullptr) {
        return contents.kernel.get();
    }
    CSUUndoManager& undo = *GetUndoManager();
    // Setting up the kernel may record undo steps. They are gathered in one group and discarded
    // once it is closed, so the user cannot undo the workspace's own foundations.
    undo.BeginGroup();
    // The pointer must be stored before the calls below. GetTimeScaleManager and
    // GetGanttListManager call GetKernel again, and only the early return above keeps that from
    // making a second kernel.
    contents.kernel = std::make_unique<CKTKernel>(undo);
    CKTKernel& kernel = *contents.kernel;
    kernel.GetCalendarManager()->GetDefaultCalendar()->SetName(ktstr::kWorkspaceCalendar);
    kernel.SetDocDefValues(contents.defValues.get());
    GetTimeScaleManager()->GetTimeScale(nullptr);
    GetGanttListManager();
    undo.EndGroup();
    undo.DiscardHistory();
    contents.kernelItem =
        std::make_unique<CKTSerializationKernelItem>(GetSerializationManager(), &kernel);
    return &kernel;
}

CKTFormatManager* CKTDocumentCore::GetFormatManager() {
    if (m_contents->formatManager == nullptr) {
        m_contents->formatManager = std::make_unique<CKTFormatManager>(GetSerializationManager());
    }
    return m_contents->formatManager.get();
}

CKTPrintSettings* CKTDocumentCore::GetPrintSettings() {
    if (m_contents->printSettings == nullptr) {
        m_contents->printSettings = std::make_unique<CKTPrintSettings>(GetSerializationManager());
    }
    return m_contents->printSettings.get();
}

CKTDocumentProperty* CKTDocumentCore::GetDocumentProperty() {
    if (m_contents->documentProperty == nullptr) {
        m_contents->documentProperty =
            std::make_unique<CKTDocumentProperty>(GetSerializationManager());
    }
    return m_contents->documentProperty.get();
}

CKTGanttListManager* CKTDocumentCore::GetGanttListManager() {
    if (m_contents->ganttListManager == nullptr) {
        // Making the kernel makes the row model too.
        IKTSerializationManager* manager = GetSerializationManager();
        CSUUndoManager* undo = GetUndoManager();
        CKTKernel* kernel = GetKernel();
        // When this method is called before a kernel exists, GetKernel calls it again and the
        // inner call makes the manager. Without the second check the outer call would replace that
        // one, which is already registered as a listener.
        if (m_contents->ganttListManager == nullptr) {
            m_contents->ganttListManager =
                std::make_unique<CKTGanttListManager>(kernel, undo, manager);
            // The list is given a plain pointer. Adding it in the branch that makes the manager
            // registers it once.
            kernel->GetClientEventManager()->AddListener(m_contents->ganttListManager.get());
        }
    }
    return m_contents->ganttListManager.get();
}

CKTTimeScaleManager* CKTDocumentCore::GetTimeScaleManager() {
    if (m_contents->timeScaleManager == nullptr) {
        // Making the kernel asks for the default timescale, which makes the manager.
        CKTKernel* kernel = GetKernel();
        // The same second check as for the row model: the manager made during GetKernel is already
        // listening and must not be replaced.
        if (m_contents->timeScaleManager == nullptr) {
            m_contents->timeScaleManager = std::make_unique<CKTTimeScaleManager>(
                GetUndoManager(), GetSerializationManager(), kernel, GetDocumentProperty());
            kernel->GetClientEventManager()->AddListener(m_contents->timeScaleManager.get());
        }
    }
    return m_contents->timeScaleManager.get();
}

CKTDskStoreManager* CKTDocumentCore::GetDskStoreManager() {
    if (m_contents->dskStoreManager == nullptr) {
        CSUUndoManager* undo = GetUndoManager();
        // No second check is needed after this call, because making the kernel does not make the
        // layout store.
        CKTKernel* kernel = GetKernel();
        m_contents->dskStoreManager =
            std::make_unique<CKTDskStoreManager>(GetSerializationManager(), kernel, undo);
    }
    return m_contents->dskStoreManager.get();
}

CKTDocDefValues* CKTDocumentCore::GetDocDefValues() {
    return m_contents->defValues.get();
}

CKTCopyPaste* CKTDocumentCore::GetCopyPaste() {
    // Clipboard data names every item of the workspace that wrote it; a workspace that had not
    // made all of its own would refuse data from one that had.
    MakeItems();
    // Kept outside Contents and tied to the document itself, so it goes on working after a swap
    // and finds the new workspace's managers.
    if (m_copyPaste == nullptr) {
        m_copyPaste = std::make_unique<CKTCopyPaste>(this);
    }
    return m_copyPaste.get();
}

// An empty selection answers false before the clipboard is touched, so its present contents stay.
bool CKTDocumentCore::CopyTasks(const std::vector<IKTTreeItem*>& items) {
    return !items.empty() && GetCopyPaste()->CopyTasks(items, 1, 1, 1);
}

bool CKTDocumentCore::CopyResources(const std::vector<IKTResource*>& resources) {
    return !resources.empty() && GetCopyPaste()->CopyResources(resources);
}

bool CKTDocumentCore::CopyProjects(const std::vector<IKTProject*>& projects) {
    return !projects.empty() && GetCopyPaste()->CopyProjects(projects, 1, 1, 0);
}

// Pastes at the place of the selected row, or at the end of the project when no row with a parent
// is selected. With the third child selected, the index is 2 and the owner is that child's parent;
// with nothing selected in a project of five top-level tasks, the index is 5 and the owner is the
// root's object. Without a usable row or a project the answer is false.
bool CKTDocumentCore::PasteTasks(IKTProject* project, IKTTreeItem* selected) {
    PasteTarget target;
    target.kind = kpkTasks;
    IKTTreeItem* parent = selected != nullptr ? selected->GetParent() : nullptr;
    if (parent != nullptr && selected->GetIndexInParent() >= 0) {
        target.index = selected->GetIndexInParent();
    } else if (project != nullptr) {
        parent = project->GetTreeItemManager()->GetRoot();
        target.index = parent->GetChildCount();
    } else {
        return false;
    }
    target.owner = parent->GetObject();
    return GetCopyPaste()->Paste(target);
}

// Resources have no place to choose, so the owner and index keep their defaults.
bool CKTDocumentCore::PasteResources() {
    PasteTarget target;
    target.kind = kpkResources;
    return GetCopyPaste()->Paste(target);
}

bool CKTDocumentCore::PasteProjects() {
    PasteTarget target;
    target.kind = kpkProjects;
    return GetCopyPaste()->Paste(target);
}

bool CKTDocumentCore::OnNewDocument() {
    GetPrintSettings();
    CKTKernel& kernel = *GetKernel();
    IKTProject* project = nullptr;
    {
        // The inner block ends the update before the title is read and the history discarded, so
        // the creation of the project leaves no undo step behind.
        CKTUpdateGuard update(kernel);
        project = kernel.GetProjectManager()->CreateProject();
    }
    m_title = project->GetName();
    GetUndoManager()->DiscardHistory();
    // With the history empty, this flag is what makes a new workspace count as modified.
    m_modified = true;
    return true;
}

// The parts are otherwise made only when asked for, so they must all exist before the
// serialization manager walks its items. A part not made yet would have no item to store or to
// load into.
void CKTDocumentCore::MakeItems() {
    GetKernel();
    GetDocumentProperty();
    GetTimeScaleManager();
    GetGanttListManager();
    GetFormatManager();
    GetPrintSettings();
    GetDskStoreManager();
}

void CKTDocumentCore::Serialize(Archive& archive) {
    CKTSerializationStream_Arch stream(&archive);
    MakeItems();
    if (stream.IsStoring()) {
        // The result is not looked at when storing: the archive remembers failed writes, and
        // SaveNative learns of them from Close.
        GetSerializationManager()->Serialize(stream);
        return;
    }
    // The changes of one load fall into one group, which is closed even when the exception below
    // is thrown.
    CUndoGroup group(*GetUndoManager());
    if (!GetSerializationManager()->Serialize(stream)) {
        // Turns refused data into an exception, so a caller handles it in the same place as errors
        // thrown while reading.
        throw CKTStreamException();
    }
}

std::wstring CKTDocumentCore::GetExtension(const std::wstring& path) {
    const std::wstring_view dotted = platform::SplitFilePath(path).extension;
    // "Plan.XML" yields ".XML", loses its dot here and ends as "xml". An empty extension starts at
    // 0 instead, because substr throws for a start beyond the end.
    std::wstring extension(dotted.substr(dotted.empty() ? 0 : 1));
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return extension;
}

// Compares exact lower-case text, so it must be given what GetExtension returns.
bool CKTDocumentCore::IsImportExtension(const std::wstring& extension) {
    return extension == L"xml" || extension == L"txt" || extension == L"rxd";
}

// Whatever is not an import format counts as native, including a path without an extension.
bool CKTDocumentCore::IsNativeFile(const std::wstring& path) {
    return !IsImportExtension(GetExtension(path));
}

bool CKTDocumentCore::OnOpenDocument(const std::wstring& path) {
    if (path.empty()) {
        return false;
    }
    if (const std::wstring extension = GetExtension(path); IsImportExtension(extension)) {
        // The converter may be null when none is registered; Import then reports the failure like
        // any other.
        return Import(path, FindConverter(extension));
    }
    m_imported = false;
    return OpenNative(path);
}

bool CKTDocumentCore::OpenNative(const std::wstring& path) {
    Archive archive(path, Archive::kLoading);
    if (!archive.IsOpen()) {
        return false;
    }
    // Reading goes into a separate document. If it throws, that document is discarded with its
    // half-read data and this one has not changed.
    CKTDocumentCore loaded;
    try {
        loaded.Serialize(archive);
    } catch (...) {
        ShowMessage(ktstr::kErrorReadingFile);
        return false;
    }
    TakeOpened(loaded);
    return true;
}

// The order matters: after the swap GetUndoManager answers the opened workspace's manager, so it
// is the steps of loading that are discarded and the new history that gets the save point.
void CKTDocumentCore::TakeOpened(CKTDocumentCore& opened) {
    TakeContents(opened);
    GetUndoManager()->DiscardHistory();
    SetModifiedFlag(false);
    m_imported = false;
}

bool CKTDocumentCore::Import(const std::wstring& path, IKTFileConverter* converter) {
    CKTDocumentCore loaded;
    bool imported = false;
    try {
        // A missing converter, a refusal and an exception all end in the same message, with the
        // current workspace untouched.
        imported = converter != nullptr && converter->Import(path, loaded);
    } catch (...) {
        imported = false;
    }
    if (!imported) {
        ShowMessage(ktstr::kErrorReadingFile);
        return false;
    }
    TakeContents(loaded);
    GetUndoManager()->DiscardHistory();
    m_imported = true;
    // Unlike an opened file, an imported one counts as modified from the start, although its
    // history is empty.
    m_modified = true;
    return true;
}

// Only the two owning pointers change places. The parts stay at their addresses, so the pointers
// they hold to one another remain valid. The previous workspace passes to the other document and
// is destroyed with it.
void CKTDocumentCore::TakeContents(CKTDocumentCore& loaded) {
    std::swap(m_contents, loaded.m_contents);
}

bool CKTDocumentCore::OnSaveDocument(const std::wstring& path) {
    if (path.empty()) {
        return false;
    }
    const std::wstring extension = GetExtension(path);
    if (extension == L"xml" || extension == L"txt") {
        if (IKTFileConverter* converter = FindConverter(extension)) {
            try {
                converter->Export(path, *this, CKTExportChoice());
            } catch (...) {
                // An export reports its own failures; the document stays as it was either way.
            }
        }
        // An export is not a save: the answer is false even when it worked, and the modified state
        // stays, as the native file has not been written.
        return false;
    }
    if (!SaveNative(path)) {
        ShowMessage(FormatMessage(ktstr::kCannotSaveFile, PathFindFileNameW(path.c_str())));
        return false;
    }
    // Reached only after the file has been written, so a failed save leaves the document marked as
    // modified.
    SetModifiedFlag(false);
    return true;
}

// The callback writes to the temporary path it is handed and answers whether the whole workspace
// got there. Exceptions are turned into false inside it. By then the archive has been destroyed,
// so the temporary file is closed before the answer is given.
bool CKTDocumentCore::SaveNative(const std::wstring& path) {
    return platform::WriteFileAtomically(
        platform::NativePath(path), [this](const std::filesystem::path& temporary) {
            try {
                Archive archive(platform::WidePath(temporary.native()), Archive::kStoring);
                if (!archive.IsOpen()) {
                    return false;
                }
                Serialize(archive);
                // Closing writes the last buffered bytes and can still fail. Left to the
                // destructor, that failure would go unnoticed and an incomplete file would pass
                // for a good one.
                return archive.Close();
            } catch (...) {
                return false;
            }
        });
}

// Without a sink the message is dropped, and callers still learn of the failure from the returned
// value.
void CKTDocumentCore::ShowMessage(const std::wstring& text) {
    if (m_messageSink != nullptr) {
        m_messageSink->ShowMessage(text);
    }
}
