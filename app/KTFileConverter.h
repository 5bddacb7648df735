#pragma once
// A foreign file format the document hands files to, chosen by extension: MS Project XML
// ("xml"), outline text ("txt") and the binary project file ("rxd") are read by Import, the
// first two written by Export. Both answer success; an import fills the document it is given,
// which is a fresh one that replaces the open workspace only on success.

#include <string>

class CKTDocumentCore;

class IKTFileConverter {
public:
    virtual ~IKTFileConverter() = default;
    virtual bool Import(const std::wstring& path, CKTDocumentCore& document) = 0;
    virtual bool Export(const std::wstring& path, CKTDocumentCore& document) = 0;
};
