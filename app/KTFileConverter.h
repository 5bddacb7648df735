#pragma once
// A foreign file format the document hands files to, chosen by extension: MS Project XML
// ("xml"), outline text ("txt") and the binary project file ("rxd") are read by Import, the
// first two and the diagram document written by Export. Both answer success; an import fills
// the document it is given, which is a fresh one that replaces the open workspace only on
// success. An export writes what the choice names; a format without a use for part of it
// (the indent, a single item) ignores that part. ImportInto reads a file into an open
// workspace beside what it holds, for the formats that can.

#include "app/KTExportChoice.h"

#include <string>

class CKTDocumentCore;
class CVNProgressInterface;

class IKTFileConverter {
public:
    virtual ~IKTFileConverter() = default;
    virtual bool Import(const std::wstring& path, CKTDocumentCore& document) = 0;
    virtual bool Export(const std::wstring& path, CKTDocumentCore& document,
                        const CKTExportChoice& choice) = 0;
    // One undo step on success; the workspace stays as it was on failure. The progress window
    // may be null.
    virtual bool ImportInto(const std::wstring& /*path*/, CKTDocumentCore& /*document*/,
                            CVNProgressInterface* /*progress*/) {
        return false;
    }
};
