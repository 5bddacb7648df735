/*
 * Takes a save without a path from a proposed name through the application's file prompt to the
 * base class, and hands out the application's printer handles.
 */
#include "framework/WinDocument.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/commdlg/CommDlgTypes.h"

IMPLEMENT_DYNAMIC(CVNWinDocument, COleServerDoc)

CString CVNWinDocument::ProposeSaveName(bool replace) const {
    CString name = GetPathName();
    // Without replacing, an empty path is answered as it is and the prompt starts with no name.
    if (!replace || !name.IsEmpty())
        return name;
    name = GetTitle();
    const int cut = name.FindOneOf(L":/\\");
    if (cut >= 0)
        name = name.Left(cut);
    CString extension;
    // With the title "Plan: draft" and the filter ".abc;.abd" the name becomes "Plan.abc"; without
    // a template it stays "Plan".
    if (CDocTemplate* docTemplate = GetDocTemplate();
        docTemplate && docTemplate->GetDocString(extension, CDocTemplate::filterExt)) {
        const int semicolon = extension.Find(L';');
        if (semicolon >= 0)
            extension = extension.Left(semicolon);
        name += extension;
    }
    return name;
}

BOOL CVNWinDocument::DoSave(LPCWSTR path, BOOL replace) {
    if (path && path[0] != L'\0')
        return COleServerDoc::DoSave(path, replace);
    CString name = ProposeSaveName(replace != FALSE);
    // A cancelled prompt, or no application to show it, ends the save before the base class is
    // reached.
    if (!PromptSaveAsFileName(name))
        return FALSE;
    return COleServerDoc::DoSave(name, replace);
}

bool CVNWinDocument::PromptSaveAsFileName(CString& fileName) {
    CWinApp* app = AfxGetApp();
    return app && app->DoPromptFileName(fileName, 1, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                        GetDocTemplate());
}

HGLOBAL CVNWinDocument::GetDevModeHandle() {
    CWinApp* app = AfxGetApp();
    // The handle stays the application's; null when there is no application.
    return app ? app->m_hDevMode : nullptr;
}

HGLOBAL CVNWinDocument::GetDevNamesHandle() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_hDevNames : nullptr;
}
