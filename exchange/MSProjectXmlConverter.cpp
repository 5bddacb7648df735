/*
 * Runs each import and export of MS Project XML through an archive object of its own and keeps the
 * archive's error code. The public overloads differ in where their arguments come from and meet in
 * Write and Read, which set the archive up, call it once and copy its code before it goes out of
 * scope. Between calls only the library folder, the include flag and the last code live on.
 */
#include "exchange/MSProjectXmlConverter.h"

#include "app/KTDocumentCore.h"
#include "exchange/MSProjectXmlArch.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"

bool MSProjectXmlConverter::Export(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
                                   CKTFormatManager* formatManager) {
    return Write(path, kernel, project, formatManager, m_includeSubprojects, nullptr);
}

bool MSProjectXmlConverter::Write(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
                                  CKTFormatManager* formatManager, bool includeSubprojects,
                                  CKTDocumentProperty* property) {
    // Cleared before the early return, so a missing kernel or an empty one gives false with code 0
    // and not the code of an earlier call.
    m_errorCode = 0;
    if (kernel == nullptr || kernel->GetProjectManager()->GetCount() == 0) {
        return false;
    }
    CMSProjectXmlArch arch;
    arch.SetLibraryFolder(m_libraryFolder);
    arch.SetIncludeSubprojects(includeSubprojects);
    arch.SetDocumentProperty(property);
    const bool written = arch.WriteFile(kernel, project, formatManager, path);
    m_errorCode = arch.GetErrorCode();
    return written;
}

bool MSProjectXmlConverter::Import(const std::wstring& path, CKTKernel* kernel,
                                   CKTFormatManager* formatManager,
                                   CVNProgressInterface* progress) {
    return Read(path, kernel, formatManager, progress, nullptr, false);
}

bool MSProjectXmlConverter::Read(const std::wstring& path, CKTKernel* kernel,
                                 CKTFormatManager* formatManager, CVNProgressInterface* progress,
                                 CKTDocumentProperty* property, bool intoOpenWorkspace) {
    CMSProjectXmlArch arch;
    arch.SetLibraryFolder(m_libraryFolder);
    arch.SetIncludeSubprojects(m_includeSubprojects);
    arch.SetDocumentProperty(property);
    arch.SetIntoOpenWorkspace(intoOpenWorkspace);
    const bool read = arch.ReadFile(kernel, formatManager, path, progress);
    m_errorCode = arch.GetErrorCode();
    return read;
}

bool MSProjectXmlConverter::Import(const std::wstring& path, CKTDocumentCore& document) {
    // The document's properties go along so that the file's week start can reach them.
    return Read(path, document.GetKernel(), document.GetFormatManager(), nullptr,
                document.GetDocumentProperty(), false);
}

bool MSProjectXmlConverter::ImportInto(const std::wstring& path, CKTDocumentCore& document,
                                       CVNProgressInterface* progress) {
    // Null properties keep the file's week start away from the document, and the flag makes the
    // serializer leave the other workspace settings alone.
    return Read(path, document.GetKernel(), document.GetFormatManager(), progress, nullptr, true);
}

bool MSProjectXmlConverter::Export(const std::wstring& path, CKTDocumentCore& document,
                                   const CKTExportChoice& choice) {
    return Write(path, document.GetKernel(), choice.project, document.GetFormatManager(),
                 choice.includeSubprojects, document.GetDocumentProperty());
}
