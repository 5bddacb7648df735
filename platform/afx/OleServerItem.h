#pragma once
// The data of a server document handed to a receiver of a copy or a drag: its extent (in
// HIMETRIC), its drawing for an aspect, the formats of its own data source rendered on
// request, and the verbs that show it. Metafiles do not exist on this platform, so the
// drawing is never rendered into one: OnDraw and OnDrawEx are there for whoever draws the
// item on a device context.

#include "platform/afx/DocItem.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/Rect.h"

class CArchive;
class CDC;
class COleServerDoc;

constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;

class COleServerItem : public CDocItem {
    DECLARE_DYNAMIC(COleServerItem)

public:
    // The document lists the item; bAutoDelete marks an item the library may delete when it
    // is no longer used (with its document, at the latest).
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~COleServerItem() override;

    COleServerDoc* GetDocument() const;
    // Linked items stand for part of a document; the embedded item for all of it.
    BOOL IsLinkedItem() const;
    // The formats the item offers besides the library's own; rendered by OnRenderData.
    COleDataSource* GetDataSource() { return &m_dataSource; }

    // Draws the item's content; the size is the extent it drew, in HIMETRIC.
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    // The content aspect through OnDraw; no other aspect is drawn.
    virtual BOOL OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize);
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);
    // The primary verb and OLEIVERB_SHOW show the item, the secondary verb and
    // OLEIVERB_OPEN open it, OLEIVERB_HIDE hides it; any other verb shows it.
    virtual void OnDoVerb(LONG iVerb);
    // Without a container to show it in, showing opens the document's own frame.
    virtual void OnShow();
    virtual void OnOpen();
    virtual void OnHide();
    // Renders a format of the item's data source; global memory through OnRenderGlobalData.
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    // A new data source (the caller's, released with InternalRelease) with the item's data.
    virtual COleDataSource* OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize);
    // Adds the item's data to the data source: every format of the item's own data source
    // that renders now.
    void GetClipboardData(COleDataSource* pDataSource, BOOL bIncludeLink = FALSE,
                          LPPOINT lpOffset = nullptr, LPSIZE lpSize = nullptr);
    // Drags the item's data (OnGetClipboardData); the effect of the drop.
    DROPEFFECT DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink = FALSE,
                          DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE,
                          LPCRECT lpRectStartDrag = nullptr);

    CSize m_sizeExtent;
    BOOL m_bAutoDelete;

private:
    // Renders the item's own formats through the item.
    class ItemDataSource final : public COleDataSource {
    public:
        explicit ItemDataSource(COleServerItem& item) : m_item(item) {}
        BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override {
            return m_item.OnRenderData(lpFormatEtc, lpStgMedium);
        }

    private:
        COleServerItem& m_item;
    };

    ItemDataSource m_dataSource{*this};
};
