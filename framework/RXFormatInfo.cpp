/*
 * Builds the list of file formats, each with its own extensions, and picks formats from it.
 * BuildFormatList returns the head, whose destruction frees the rest. Select walks the links and
 * returns plain pointers, which the list still owns and which are valid only as long as it lives.
 */
#include "framework/RXFormatInfo.h"

// Takes over both the extensions and the next format: the destructor deletes them, so neither may
// have another owner.
CRXFormatInfo::CRXFormatInfo(LONG id, BYTE flag1, BYTE flag2, const wchar_t* name,
                             CRXExtensionInfo* extensions, CRXFormatInfo* next)
    : m_name(name != nullptr ? name : L""), m_id(id), m_extensions(extensions), m_flag1(flag1),
      m_flag2(flag2), m_next(next) {
    if (m_next != nullptr) {
        m_next->m_previous = this;
    }
}

CRXFormatInfo::~CRXFormatInfo() {
    delete m_extensions;
    if (m_previous != nullptr) {
        m_previous->m_next = nullptr;
    }
    if (m_next != nullptr) {
        // Cut before the delete, so that the next format's destructor does not reach back into
        // this one.
        m_next->m_previous = nullptr;
        delete m_next;
    }
}

std::unique_ptr<CRXFormatInfo> CRXFormatInfo::BuildFormatList() {
    // Built from the last format to the first.
    auto* format = new CRXFormatInfo(
        kProjectFile, 0, 0, L"Quillmap Project",
        new CRXExtensionInfo(kProjectFile, "rxd", 0x72786420, 1, 1, nullptr), nullptr);
    format = new CRXFormatInfo(kDiagramXml, 0, 0, L"Quillmap XML",
                               new CRXExtensionInfo(kDiagramXml, "rxx", 0x72787820, 1, 1, nullptr),
                               format);
    format =
        new CRXFormatInfo(kOutline, 0, 0, L"Idealog Outline",
                          new CRXExtensionInfo(kOutline, "txt", 0x00747874, 1, 1, nullptr), format);
    format = new CRXFormatInfo(
        kMSProjectXml, 0, 0, L"MSProject XML",
        new CRXExtensionInfo(kMSProjectXml, "xml", 0x00786D6C, 1, 1, nullptr), format);
    format =
        new CRXFormatInfo(kNative, 0, 0, L"Pellmark Document",
                          new CRXExtensionInfo(kNative, "pmk", 0x706D6B20, 1, 1, nullptr), format);
    // The entry built last is the head, so the order is kNative, kMSProjectXml, kOutline,
    // kDiagramXml, kProjectFile.
    return std::unique_ptr<CRXFormatInfo>(format);
}

std::vector<const CRXFormatInfo*> CRXFormatInfo::Select(const CRXFormatInfo* first, LONG mask,
                                                        bool forImport) {
    std::vector<const CRXFormatInfo*> selected;
    for (const CRXFormatInfo* format = first; format != nullptr; format = format->GetNext()) {
        // Ids are tested as bits, so one mask can ask for several formats: a mask of 5 takes ids 1
        // and 4 and passes over 2.
        if ((format->GetId() & mask) == 0) {
            continue;
        }
        for (const CRXExtensionInfo* extension = format->GetExtensions(); extension != nullptr;
             extension = extension->GetNext()) {
            if (forImport ? extension->IsImport() : extension->IsExport()) {
                selected.push_back(format);
                // One fitting extension is enough; going on would list a format once for each of
                // them.
                break;
            }
        }
    }
    return selected;
}
