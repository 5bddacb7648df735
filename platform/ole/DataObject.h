#pragma once
// Data objects: what a clipboard copy or a drag carries. A receiver names what it wants in a
// FORMATETC (clipboard format, aspect, storage type) and gets a STGMEDIUM that it then owns
// and frees with ReleaseStgMedium. Only global memory, GDI objects and the two metafile kinds
// exist as storage here; metafiles themselves are never made on this platform.

#include "platform/ole/Unknown.h"

using CLIPFORMAT = WORD;

enum DVASPECT : DWORD {
    DVASPECT_CONTENT = 1,
    DVASPECT_THUMBNAIL = 2,
    DVASPECT_ICON = 4,
    DVASPECT_DOCPRINT = 8,
};

enum TYMED : DWORD {
    TYMED_NULL = 0,
    TYMED_HGLOBAL = 1,
    TYMED_GDI = 16,
    TYMED_MFPICT = 32,
    TYMED_ENHMF = 64,
};

enum DATADIR : DWORD {
    DATADIR_GET = 1,
    DATADIR_SET = 2,
};

// A device the data is meant for; no caller describes one, so it stays opaque.
struct DVTARGETDEVICE;

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

struct STGMEDIUM {
    DWORD tymed;
    union {
        HBITMAP hBitmap;
        HGLOBAL hMetaFilePict;
        HANDLE hEnhMetaFile;
        HGLOBAL hGlobal;
    };
    // When set, releasing the medium releases this object instead of freeing the data: the
    // data stays its provider's.
    IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;

constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069);
constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068);
constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006B);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003);

inline constexpr IID IID_IEnumFORMATETC = OleInterfaceId(0x00000103);
inline constexpr IID IID_IDataObject = OleInterfaceId(0x0000010E);

class IEnumFORMATETC : public IUnknown {
public:
    // Up to `celt` formats from the current position; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** ppenum) = 0;

protected:
    ~IEnumFORMATETC() = default;
};
using LPENUMFORMATETC = IEnumFORMATETC*;

class IDataObject : public IUnknown {
public:
    // The data in a new medium the caller releases.
    virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
    // S_OK when GetData with the same request would succeed.
    virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
    // With fRelease the object takes the medium over; else it copies what it keeps.
    virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;

protected:
    ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

// Frees what the medium holds (or releases pUnkForRelease) and leaves it TYMED_NULL.
void ReleaseStgMedium(STGMEDIUM* pmedium);

namespace platform::ole {

// Whether a stored format serves a request: same format, the aspect and the item asked for
// (-1 asks for the whole), and a storage type the request accepts.
bool FormatServes(const FORMATETC& stored, const FORMATETC& request);
// A new block with a copy of the bytes of `block`; null when it cannot be read or copied.
HGLOBAL CopyGlobal(HGLOBAL block);

} // namespace platform::ole
