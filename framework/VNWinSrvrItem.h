#pragma once
// The document's item on the clipboard and in a drag: it carries the framework's drag
// information and, when one is set, the dragged object's icon, in the program's own formats.

#include "framework/DragInfo.h"

#include "platform/afx/DocObjectServerItem.h"
#include "platform/afx/GdiObject.h"

#include <cstdint>
#include <vector>

class CVNDocument;
class CVNOleDropSource;

class CVNWinSrvrItem : public CDocObjectServerItem {
    DECLARE_DYNAMIC(CVNWinSrvrItem)

public:
    // Drags offer copy, move and scroll.
    static constexpr DWORD kDragEffects = 0x0B;

    CVNWinSrvrItem(COleServerDoc* document, BOOL autoDelete);
    ~CVNWinSrvrItem() override;

    BOOL IsBlank() const { return FALSE; }
    BOOL OnDraw(CDC*, CSize&) override { return FALSE; }
    BOOL OnGetExtent(DVASPECT aspect, CSize& size) override;
    void OnDoVerb(LONG verb) override;
    BOOL OnRenderData(LPFORMATETC format, LPSTGMEDIUM medium) override;
    COleDataSource* OnGetClipboardData(BOOL includeLink, LPPOINT offset, LPSIZE size) override;

    // The item's document when it is the framework's.
    virtual CVNDocument* GetDocument() const;
    virtual void SetDragging(bool dragging) { m_dragging = dragging; }
    virtual DROPEFFECT DoDragDrop(LPCRECT itemRect, CPoint offset, BOOL includeLink, DWORD effects,
                                  LPCRECT startRect);
    // A drag image made elsewhere, used in place of the item's bitmap; not owned.
    virtual void SetDragImage(CBitmap* image) { m_dragImage = image; }
    virtual void AttachIconBitmap(HBITMAP bitmap);
    virtual void PrepareItemData();
    virtual void CopyDragInfo(const DragInfo& info) { m_dragInfo = info; }
    virtual void ResetDragData();
    virtual void AddDelayedFormats();
    virtual void OnPrepareDocument(CVNDocument*) {}
    virtual void AddItemFormats(COleDataSource* source);
    virtual void BeforeDragDrop(CVNOleDropSource*) {}
    virtual BOOL RenderEnhMetafile(LPFORMATETC, LPSTGMEDIUM) { return FALSE; }
    virtual BOOL RenderText(LPFORMATETC, LPSTGMEDIUM) { return FALSE; }
    virtual BOOL RenderBitmap(LPFORMATETC, LPSTGMEDIUM) { return FALSE; }
    virtual BOOL RenderUnicodeText(LPFORMATETC, LPSTGMEDIUM) { return FALSE; }
    virtual void OnItemFormatsAdded(COleDataSource*) {}
    virtual void AddIconFormat(COleDataSource* source);

    // The object's icon: width in pixels, rows, bytes a row and the rows themselves, which
    // are copied. False, with no icon set, for sizes that do not describe the pixels.
    bool SetIcon(HBITMAP bitmap, std::int32_t width, std::int32_t rows, std::int32_t bytesPerRow,
                 const std::uint8_t* pixels);
    bool HasIcon() const { return m_iconBitmap != nullptr; }
    bool IsDragging() const { return m_dragging; }
    const DragInfo& GetDragInfo() const { return m_dragInfo; }
    void SetCursorOffset(CPoint offset) { m_cursorOffset = offset; }

protected:
    void ClearIcon();

    DragInfo m_dragInfo;
    bool m_dragging = false;
    HBITMAP m_iconBitmap = nullptr;
    std::int32_t m_iconWidth = 0;
    std::int32_t m_iconRows = 0;
    std::int32_t m_iconBytesPerRow = 0;
    std::vector<std::uint8_t> m_iconPixels;
    CString m_text;
    CBitmap m_bitmap;
    CRect m_dragRect;
    CPoint m_cursorOffset;
    COleDataSource* m_dataSource = nullptr;
    CBitmap* m_dragImage = nullptr;
};
