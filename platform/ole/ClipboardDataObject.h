#pragma once
// The clipboard as a data object: each request opens the clipboard, copies the format's
// global memory into a new block (a bitmap into a new bitmap) for the caller and closes it
// again, so the caller owns what it gets and the clipboard stays usable by everyone else.

#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"

namespace platform::ole {

class ClipboardDataObject final : public ComObject<IDataObject, IID_IDataObject> {
public:
    HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    HRESULT QueryGetData(FORMATETC* pformatetc) override;
    HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
};

} // namespace platform::ole
