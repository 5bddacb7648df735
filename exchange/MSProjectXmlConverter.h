#pragma once
// The document's converter for MS Project XML: Export writes all projects (or the chosen
// one) to a file, Import reads one file into the kernel as a new project in one undo step.

#include "app/KTFileConverter.h"

#include <string>

class CKTDocumentProperty;
class CKTFormatManager;
class CKTKernel;
class CVNProgressInterface;
class IKTProject;

class MSProjectXmlConverter : public IKTFileConverter {
public:
    // The folder the parser library is taken from; empty for the system's search order.
    explicit MSProjectXmlConverter(std::wstring libraryFolder = {}, bool includeSubprojects = true)
        : m_libraryFolder(std::move(libraryFolder)), m_includeSubprojects(includeSubprojects) {}

    // False without a kernel or when it has no project.
    bool Export(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
                CKTFormatManager* formatManager);
    // As into a new workspace: the file's workspace settings are taken.
    bool Import(const std::wstring& path, CKTKernel* kernel, CKTFormatManager* formatManager,
                CVNProgressInterface* progress);

    // The document's opening under ".xml" (a new workspace, with the file's week start); its
    // export and saving under ".xml" with the chosen project and include-subprojects flag in
    // place of the converter's own, and the workspace's week start.
    bool Import(const std::wstring& path, CKTDocumentCore& document) override;
    bool Export(const std::wstring& path, CKTDocumentCore& document,
                const CKTExportChoice& choice) override;
    // The workspace's "Import MSProject XML to workspace" command: the workspace keeps its own
    // settings and calendar, and the log beside the file says what the tasks are scheduled on.
    bool ImportInto(const std::wstring& path, CKTDocumentCore& document,
                    CVNProgressInterface* progress) override;

    // The archive's error code of the last Import or Export (0 for none).
    int GetErrorCode() const { return m_errorCode; }

private:
    bool Write(const std::wstring& path, CKTKernel* kernel, IKTProject* project,
               CKTFormatManager* formatManager, bool includeSubprojects,
               CKTDocumentProperty* property);
    bool Read(const std::wstring& path, CKTKernel* kernel, CKTFormatManager* formatManager,
              CVNProgressInterface* progress, CKTDocumentProperty* property,
              bool intoOpenWorkspace);

    std::wstring m_libraryFolder;
    bool m_includeSubprojects;
    int m_errorCode = 0;
};
