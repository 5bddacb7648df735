#pragma once
// One format of the import and export format list: its name, a single-bit id (so that dialogs
// choose formats by a mask of ids) and its extensions. The application's list, in order:
// 2048 the native workspace file, 8 MS Project XML, 32 outline text, 512 the diagram
// document, 256 the binary project file, each with one extension offered for both directions.
// Like the extensions, formats form a doubly linked list; destroying the first destroys all.

#include "framework/RXExtensionInfo.h"

#include <memory>
#include <string>
#include <vector>

class CRXFormatInfo {
public:
    static constexpr LONG kNative = 2048;
    static constexpr LONG kMSProjectXml = 8;
    static constexpr LONG kOutline = 32;
    static constexpr LONG kDiagramXml = 512;
    static constexpr LONG kProjectFile = 256;
    // The masks the dialogs are shown with. Bit 1 of the open mask asks for a combined filter.
    static constexpr LONG kOpenMask = 2345;
    static constexpr LONG kSaveAsMask = 2088;

    CRXFormatInfo(LONG id, BYTE flag1, BYTE flag2, const wchar_t* name,
                  CRXExtensionInfo* extensions, CRXFormatInfo* next);
    CRXFormatInfo(const CRXFormatInfo&) = delete;
    CRXFormatInfo& operator=(const CRXFormatInfo&) = delete;
    virtual ~CRXFormatInfo();

    const std::wstring& GetName() const { return m_name; }
    LONG GetId() const { return m_id; }
    CRXExtensionInfo* GetExtensions() const { return m_extensions; }
    CRXFormatInfo* GetPrevious() const { return m_previous; }
    CRXFormatInfo* GetNext() const { return m_next; }

    // The application's list.
    static std::unique_ptr<CRXFormatInfo> BuildFormatList();
    // The formats from `first` on whose id shares a bit with the mask and that have an extension
    // offered for the direction, in list order: what a file dialog lists.
    static std::vector<const CRXFormatInfo*> Select(const CRXFormatInfo* first, LONG mask,
                                                    bool forImport);

private:
    std::wstring m_name;
    LONG m_id;
    CRXExtensionInfo* m_extensions;
    BYTE m_flag1;
    BYTE m_flag2;
    CRXFormatInfo* m_previous = nullptr;
    CRXFormatInfo* m_next;
};
