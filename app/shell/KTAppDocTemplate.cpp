/*
 * Decides whether a path is already open in this template or could be opened by it, comparing
 * resolved paths on both sides so that two spellings of one file meet.
 */
#include "app/shell/KTAppDocTemplate.h"

#include "app/shell/KTDocument.h"
#include "platform/afx/MessageMap.h"
#include "platform/base/Paths.h"

#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CKTAppDocTemplate, CMultiDocTemplate)

CString CKTAppDocTemplate::CanonicalPath(const CString& path) {
    std::error_code error;
    // The weak form also accepts a path whose last parts do not exist yet, and the error code
    // replaces an exception.
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(platform::NativePath(path.GetString()), error);
    return error ? path : CString(platform::WidePath(resolved.string()));
}

CDocTemplate::Confidence CKTAppDocTemplate::MatchDocType(LPCWSTR lpszPathName,
                                                         CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    const CString wanted = CanonicalPath(lpszPathName);
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        CDocument* document = GetNextDoc(pos);
        // A document without a path has never been tied to a file, so it cannot match.
        if (!document->GetPathName().IsEmpty() &&
            CanonicalPath(document->GetPathName()) == wanted) {
            rpDocMatch = document;
            return yesAlreadyOpen;
        }
    }
    return m_pDocClass == RUNTIME_CLASS(CKTDocument) ? yesAttemptNative : noAttempt;
}
