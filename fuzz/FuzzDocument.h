#pragma once
// The workspace documents the file and clipboard fuzz targets work on: a sample that fills
// every item of the file, and the whole file of a document written to and read from bytes.

#include "app/KTDocumentCore.h"

#include <cstdint>
#include <vector>

using FuzzBytes = std::vector<std::uint8_t>;

// Two projects with phases, links and a milestone, a worker and a material assigned, and the
// document's own settings away from their defaults.
void BuildSampleDocument(CKTDocumentCore& document);
FuzzBytes SaveDocument(CKTDocumentCore& document);
// Throws CKTStreamException when the bytes are not a workspace.
void LoadDocument(CKTDocumentCore& document, FuzzBytes bytes);
