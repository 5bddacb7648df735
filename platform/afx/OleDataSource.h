#pragma once
// The giving side of a clipboard copy or a drag: formats cached now (global memory or any
// medium, which the data source owns from then on) or offered now and rendered when a
// receiver asks (OnRenderData). Receivers reach it through its IDataObject; what they get of
// cached data stays the data source's until they release it.

#include "platform/afx/CmdTarget.h"
#include "platform/base/Rect.h"
#include "platform/ole/DragDrop.h"

#include <vector>

class COleDropSource;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)

public:
    COleDataSource();
    ~COleDataSource() override;

    // Without a FORMATETC: the content aspect of the whole item. A format cached again
    // replaces (and frees) what it held.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // Offered as global memory unless the FORMATETC names other storage.
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // Frees every cached medium and forgets every format.
    void Empty();

    // The clipboard takes the data source over (it must have been made with new) and lets it
    // go when something else is put there.
    void SetClipboard();
    // Waits until the pointer leaves lpRectStartDrag (screen coordinates; null: the pixel
    // under the pointer) before the drag starts; DROPEFFECT_NONE when the button goes up or
    // Escape is pressed first, or when nothing accepted the drop.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // Renders a delayed format into the medium; by default global memory through
    // OnRenderGlobalData.
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // *phGlobal is null, or a block the receiver supplied to be filled.
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);

    // IID_IUnknown or IID_IDataObject; no reference is added.
    LPUNKNOWN GetInterface(REFIID iid) override;

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium; // TYMED_NULL for a delayed format
    };
    class DataObject final : public IDataObject {
    public:
        explicit DataObject(COleDataSource& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT QueryGetData(FORMATETC* pformatetc) override;
        HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
        HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;

    private:
        COleDataSource& m_owner;
    };

    void Cache(const FORMATETC& format, const STGMEDIUM& medium);
    Entry* Find(const FORMATETC& request);

    std::vector<Entry> m_entries;
    DataObject m_xDataObject{*this};
};
