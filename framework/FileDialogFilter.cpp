/*
 * Walks a linked list of formats to build the type list of a file dialog, and fits a file name's
 * extension to a format. Both builders skip formats outside the mask or without an extension for
 * their direction, and skipped ones take no filter number. The export result keeps pointers to the
 * formats, so they must outlive it.
 */
#include "framework/FileDialogFilter.h"

#include "framework/RXFormatInfo.h"

#include "platform/base/Paths.h"

#include <algorithm>

namespace {

constexpr int kMaxPath = 259;

// Each char becomes one wide character without a code page, which suits ASCII extensions.
CString Widen(const std::string& text) {
    return CString(std::wstring(text.begin(), text.end()).c_str());
}

struct FilterEntry {
    CString display;
    CString pattern;
    bool any = false;
};

// The display text and pattern of a format's extensions offered in the direction.
FilterEntry MakeEntry(const CRXFormatInfo& format, bool forImport) {
    FilterEntry entry;
    CString items;
    for (const CRXExtensionInfo* ext = format.GetExtensions(); ext; ext = ext->GetNext()) {
        if (!(forImport ? ext->IsImport() : ext->IsExport()))
            continue;
        const CString item = L"*." + Widen(ext->GetExtension());
        if (entry.any) {
            items += L", ";
            entry.pattern += L"; ";
        }
        items += item;
        entry.pattern += item;
        entry.any = true;
    }
    entry.display = CString(format.GetName().c_str()) + L" (" + items + L")";
    return entry;
}

bool Offered(const CRXExtensionInfo* ext, bool forImport) {
    return forImport ? ext->IsImport() : ext->IsExport();
}

} // namespace

ImportFilter BuildImportFilter(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                               const char* defaultExtension) {
    ImportFilter result;
    const CRXFormatInfo* titleFormat = nullptr;
    CString combined;
    int number = 0;
    for (const CRXFormatInfo* format = formats; format; format = format->GetNext()) {
        const LONG kind = format->GetId();
        if ((kind & mask) == 0)
            continue;
        // This format only lends its name to the combined entry; its own extensions are not
        // listed.
        if (kind == kCombinedFilterKind) {
            titleFormat = format;
            continue;
        }
        const FilterEntry entry = MakeEntry(*format, true);
        if (!entry.any)
            continue;
        ++number;
        // The first format that matches by extension or by kind wins. If entry 1 is of the default
        // kind and entry 2 has the default extension, 1 stays.
        if (result.preselected == 0 && defaultExtension)
            for (const CRXExtensionInfo* ext = format->GetExtensions(); ext; ext = ext->GetNext())
                if (Offered(ext, true) && ext->GetExtension() == defaultExtension)
                    result.preselected = number;
        result.text += entry.display + L"|" + entry.pattern + L"|";
        if (result.preselected == 0 && kind == defaultKind)
            result.preselected = number;
        if ((mask & kCombinedFilterKind) && kind != kNotCombinedKind) {
            if (!combined.IsEmpty())
                combined += L"; ";
            combined += entry.pattern;
        }
    }
    if ((mask & kCombinedFilterKind) && !combined.IsEmpty()) {
        const CString title =
            titleFormat ? CString(titleFormat->GetName().c_str()) : CString(L"All Supported Files");
        result.text = title + L"|" + combined + L"|" + result.text;
        // The combined entry in front moves the others down by one, so 3 becomes 4. With nothing
        // preselected, the combined entry is taken.
        result.preselected = result.preselected == 0 ? 1 : result.preselected + 1;
    }
    return result;
}

ExportFilter BuildExportFilter(const CRXFormatInfo* formats, LONG mask,
                               const char* defaultExtension, LONG preferredKinds) {
    ExportFilter result;
    for (const CRXFormatInfo* format = formats; format; format = format->GetNext()) {
        if ((format->GetId() & mask) == 0)
            continue;
        const FilterEntry entry = MakeEntry(*format, false);
        if (!entry.any)
            continue;
        result.listed.push_back(format);
        const int number = static_cast<int>(result.listed.size());
        result.text += entry.display + L"|" + entry.pattern + L"|";
        for (const CRXExtensionInfo* ext = format->GetExtensions(); ext; ext = ext->GetNext()) {
            if (!Offered(ext, false))
                continue;
            // The default extension counts only while nothing is chosen, but a format of a
            // preferred kind replaces an earlier choice. With entry 1 matching the extension and
            // entries 2 and 3 preferred, 3 is preselected.
            if (!result.chosen && defaultExtension && ext->GetExtension() == defaultExtension) {
                result.chosen = format;
                result.preselected = number;
            } else if (format->GetId() & preferredKinds) {
                result.chosen = format;
                result.preselected = number;
            }
        }
    }
    // The extra bar gives the empty string that ends the list, as in "Name (*.a)|*.a||".
    result.text += L"|";
    if (!result.chosen && !result.listed.empty()) {
        result.chosen = result.listed.front();
        result.preselected = 1;
    }
    return result;
}

bool FixExtension(const CRXFormatInfo* format, CString& fileName, bool replaceExisting) {
    if (!format || !format->GetExtensions())
        return false;
    const CString first = Widen(format->GetExtensions()->GetExtension());
    const std::wstring_view dotted = platform::SplitFilePath(fileName.Str()).extension;
    if (dotted.empty()) {
        // For "dwg" the room is 259 - 3 - 1 = 255, so a longer name is cut before the dot and
        // extension are added.
        const int room = kMaxPath - first.GetLength() - 1;
        if (fileName.GetLength() > room)
            fileName = fileName.Left(std::max(room, 0));
        fileName += L"." + first;
        return true;
    }
    CString current(dotted.substr(1));
    // Only the name's side is lowered, so a format's extension has to be in lower case to match:
    // "PLAN.DWG" is kept when the format has "dwg".
    current.MakeLower();
    for (const CRXExtensionInfo* ext = format->GetExtensions(); ext; ext = ext->GetNext())
        if (current == Widen(ext->GetExtension()))
            return false;
    // For a format with only "dwg", "plan.v2" becomes "plan.dwg" when replacing and "plan.v2.dwg"
    // otherwise.
    if (replaceExisting)
        fileName = fileName.Left(fileName.GetLength() - static_cast<int>(dotted.size()));
    fileName += L"." + first;
    return true;
}
