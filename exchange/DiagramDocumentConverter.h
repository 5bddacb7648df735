#pragma once
// The diagram document ("rxx") as the document's export: the workspace's own layout store,
// Gantt rows and timescales go to the exporter, so the pages show what its Gantt views show.
// Nothing reads the format back.

#include "app/KTFileConverter.h"

#include <string>

class DiagramDocumentConverter : public IKTFileConverter {
public:
    // The folder the parser library is taken from; empty for the system's search order.
    explicit DiagramDocumentConverter(std::wstring libraryFolder = {})
        : m_libraryFolder(std::move(libraryFolder)) {}

    bool Import(const std::wstring&, CKTDocumentCore&) override { return false; }
    // The chosen project, or every one, with the chosen include-subprojects flag.
    bool Export(const std::wstring& path, CKTDocumentCore& document,
                const CKTExportChoice& choice) override;

private:
    std::wstring m_libraryFolder;
};
