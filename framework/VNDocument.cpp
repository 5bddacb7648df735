/*
 * Loads and saves a document through an archive and prepares its first view. Both directions go
 * through SerializeDocument, with true to load and false to store; a failure or an exception
 * becomes FALSE, and the modified flag is cleared only after success. The print manager is created
 * before the first view is initialised: by InitializeDocument for a new document, by
 * PrepareFirstView for one that was opened.
 */
#include "framework/VNDocument.h"

#include "framework/PrintIFace.h"
#include "framework/View.h"
#include "framework/stream/Archive.h"

#include "platform/afx/MessageMap.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <exception>
#include <filesystem>

IMPLEMENT_DYNCREATE(CVNDocument, CVNWinDocument)

CVNDocument::CVNDocument() = default;
CVNDocument::~CVNDocument() = default;

void CVNDocument::PrepareFirstView(bool) {
    CreatePrintManager();
    InitializeFirstView();
}

BOOL CVNDocument::OnNewDocument() {
    if (!COleLinkingDoc::OnNewDocument() || !InitializeDocument())
        return FALSE;
    InitializeFirstView();
    return TRUE;
}

BOOL CVNDocument::OnOpenDocument(LPCWSTR path) {
    if (!path || path[0] == L'\0')
        return FALSE;
    try {
        Archive archive(path, Archive::kLoading);
        if (!archive.IsOpen())
            return FALSE;
        SerializeDocument(archive, true);
    } catch (...) {
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    PrepareFirstView(false);
    return TRUE;
}

BOOL CVNDocument::OnSaveDocument(LPCWSTR path) {
    if (!path || path[0] == L'\0')
        return FALSE;
    try {
        const bool written = platform::WriteFileAtomically(
            platform::NativePath(path), [this](const std::filesystem::path& temporary) {
                Archive archive(platform::WidePath(temporary.native()), Archive::kStoring);
                if (!archive.IsOpen())
                    return false;
                SerializeDocument(archive, false);
                // Buffered data may fail to reach the file only at the close, so its result
                // decides whether the save counts as written. The archive must also be closed
                // before the temporary file can take the target's place.
                return archive.Close();
            });
        if (!written)
            return FALSE;
    } catch (...) {
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CVNDocument::SetModifiedFlag(BOOL modified) {
    // Both values become bool first, as a BOOL may hold any non-zero number: 2 and TRUE are the
    // same state. Without a change the views hear nothing.
    if ((IsModified() != FALSE) == (modified != FALSE))
        return;
    CVNWinDocument::SetModifiedFlag(modified);
    for (POSITION pos = CDocument::GetFirstViewPosition(); pos;)
        OnModifiedChanged(modified != FALSE, CDocument::GetNextView(pos));
}

CString CVNDocument::GetTitleWithoutExtension() const {
    // The title of a document never saved names no file: a dot in it ("Release 2.0") stays.
    const CString& title = GetTitle();
    if (GetPathName().IsEmpty())
        return title;
    return CString(platform::SplitFilePath(title.Str()).stem);
}

bool CVNDocument::InitializeDocument() {
    CreatePrintManager();
    return true;
}

void CVNDocument::InitializeFirstView() {
    POSITION pos = CDocument::GetFirstViewPosition();
    // Only the first view is initialised, and only if it is a CVNView; another kind of view, or
    // none, is passed over.
    if (auto* view = pos ? dynamic_cast<CVNView*>(CDocument::GetNextView(pos)) : nullptr)
        view->InitializeView();
}

CView* CVNDocument::GetFirstView() {
    m_viewPos = CDocument::GetFirstViewPosition();
    return GetNextView();
}

CView* CVNDocument::GetNextView() {
    // GetNextView moves m_viewPos on through its reference. After the last view it is null, and
    // further calls return null until GetFirstView starts again.
    return m_viewPos ? CDocument::GetNextView(m_viewPos) : nullptr;
}
