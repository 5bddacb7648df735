#pragma once
// The receiving side of a clipboard paste or a drop: a wrapper over the IDataObject of
// whatever offers the data (the clipboard, or the source of the drag being dropped) that
// asks for formats and hands out their data. Global memory it hands out is always the
// caller's to free.

#include "platform/ole/DataObject.h"

class CFile;

class COleDataObject {
public:
    COleDataObject();
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With bAutoRelease the wrapper releases the data object when it lets go of it.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // Attaches to what the clipboard holds now.
    BOOL AttachClipboard();
    // The attached data object, with a reference added on request.
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Without a FORMATETC: the content of the whole item in any storage.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The medium is the caller's to release (ReleaseStgMedium).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // A block the caller frees with GlobalFree; null when the format is not there as global
    // memory.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data of a global-memory format as a memory file the caller deletes; null when the
    // format is not there.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
