/*
 * Exports a document by building a new exporter over its managers for each call, so no shape
 * numbers or layout carry over between exports.
 */
#include "exchange/DiagramDocumentConverter.h"

#include "app/KTDocumentCore.h"
#include "exchange/DiagramXmlExporter.h"

bool DiagramDocumentConverter::Export(const std::wstring& path, CKTDocumentCore& document,
                                      const CKTExportChoice& choice) {
    DiagramXmlExporter exporter(document.GetKernel(), document.GetFormatManager(),
                                document.GetTimeScaleManager(), document.GetDskStoreManager(),
                                document.GetGanttListManager());
    // Has to come before Export, which loads the parser library.
    exporter.SetLibraryFolder(m_libraryFolder);
    return exporter.Export(path, choice.project, choice.includeSubprojects);
}
