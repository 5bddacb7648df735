#pragma once
// The workspace documents the file and clipboard fuzz targets work on: a sample that fills
// every item of the file, and the whole file of a document written to and read from bytes.

#include "app/KTDocumentCore.h"

class CKTKernel;
class IKTFileConverter;

#include <cstdint>
#include <vector>

using FuzzBytes = std::vector<std::uint8_t>;

// Two projects with phases, links and a milestone, a worker and a material assigned, and the
// document's own settings away from their defaults.
void BuildSampleDocument(CKTDocumentCore& document);
FuzzBytes SaveDocument(CKTDocumentCore& document);
// Throws CKTStreamException when the bytes are not a workspace.
void LoadDocument(CKTDocumentCore& document, FuzzBytes bytes);
// Recalculates every task of the workspace in one update; a plan that cannot be scheduled to
// the end hangs or crashes here.
void RecalculateEveryTask(CKTKernel& kernel);
// Feeds bytes, written as a file of that name, to a converter's import into the sample
// document. A refused file must leave the document's whole file as it was; an accepted one
// must save, open again and recalculate to the end.
void FuzzFileImport(const std::uint8_t* data, std::size_t size, const char* fileName,
                    IKTFileConverter& converter);
