#pragma once
// The filters of the import and export file dialogs, built from the application's format
// list: "Name (*.a, *.b)|*.a; *.b|" per listed format, '|' standing for the null characters
// the file dialog wants. Filter numbers count from 1.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CRXFormatInfo;

// The kind whose name titles the combined filter; the kind left out of the combined filter.
constexpr LONG kCombinedFilterKind = 1;
constexpr LONG kNotCombinedKind = 2;

struct ImportFilter {
    CString text;
    // 0 when none is preselected.
    int preselected = 0;
};

struct ExportFilter {
    CString text;
    // Filter number - 1 gives the listed format.
    std::vector<const CRXFormatInfo*> listed;
    const CRXFormatInfo* chosen = nullptr;
    int preselected = 0;
};

ImportFilter BuildImportFilter(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                               const char* defaultExtension);
ExportFilter BuildExportFilter(const CRXFormatInfo* formats, LONG mask,
                               const char* defaultExtension, LONG preferredKinds);
// Gives the name the format's first extension unless it already has one of the format's;
// answers whether the name changed. Names stay within 259 characters.
bool FixExtension(const CRXFormatInfo* format, CString& fileName, bool replaceExisting);
