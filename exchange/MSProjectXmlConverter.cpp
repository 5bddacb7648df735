#include "exchange/MSProjectXmlConverter.h"

#include "app/KTDocumentCore.h"
#include "exchange/MSProjectXmlArch.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"

bool MSProjectXmlConverter::Export(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
                                   CKTFormatManager* formatManager) {
    return Write(path, kernel, project, formatManager, m_includeSubprojects);
}

bool MSProjectXmlConverter::Write(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
                                  CKTFormatManager* formatManager, bool includeSubprojects) {
    m_errorCode = 0;
    if (kernel == nullptr || kernel->GetProjectManager()->GetCount() == 0) {
        return false;
    }
    CMSProjectXmlArch arch;
    arch.SetLibraryFolder(m_libraryFolder);
    arch.SetIncludeSubprojects(includeSubprojects);
    const bool written = arch.WriteFile(kernel, project, formatManager, path);
    m_errorCode = arch.GetErrorCode();
    return written;
}

bool MSProjectXmlConverter::Import(const std::wstring& path, CKTKernel* kernel,
                                   CKTFormatManager* formatManager,
                                   CVNProgressInterface* progress) {
    CMSProjectXmlArch arch;
    arch.SetLibraryFolder(m_libraryFolder);
    arch.SetIncludeSubprojects(m_includeSubprojects);
    const bool read = arch.ReadFile(kernel, formatManager, path, progress);
    m_errorCode = arch.GetErrorCode();
    return read;
}

bool MSProjectXmlConverter::Import(const std::wstring& path, CKTDocumentCore& document) {
    return Import(path, document.GetKernel(), document.GetFormatManager(), nullptr);
}

bool MSProjectXmlConverter::ImportInto(const std::wstring& path, CKTDocumentCore& document,
                                       CVNProgressInterface* progress) {
    return Import(path, document.GetKernel(), document.GetFormatManager(), progress);
}

bool MSProjectXmlConverter::Export(const std::wstring& path, CKTDocumentCore& document,
                                   const CKTExportChoice& choice) {
    return Write(path, document.GetKernel(), choice.project, document.GetFormatManager(),
                 choice.includeSubprojects);
}
