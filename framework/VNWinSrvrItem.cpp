/*
 * Feeds a server item's data to the clipboard and to drags. OnGetClipboardData builds a new data
 * source and puts the drag record and the icon in it, then the standard formats; DoDragDrop runs a
 * drag with that source and releases it. PrepareItemData works on the item's own data source
 * instead, where it only promises a metafile that OnRenderData is asked for later. The icon serves
 * a single source: AddIconFormat clears it once it has been offered.
 */
#include "framework/VNWinSrvrItem.h"

#include "framework/ClipboardFormats.h"
#include "framework/OleDropSource.h"
#include "framework/VNDocument.h"
#include "platform/base/SharedFile.h"
#include "platform/shell/Clipboard.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CVNWinSrvrItem, CDocObjectServerItem)

namespace {

// Shared memory as the formats travel: moveable, shareable, growing by 4096 bytes.
constexpr UINT kSharedFlags = 0x2002;
constexpr UINT kSharedGrowth = 4096;
// An icon larger than this is no icon.
constexpr std::int64_t kMaxIconBytes = 16 * 1024 * 1024;

// Lowest byte first, whatever the machine's own order: 258 is written as 02 01 00 00.
void WriteInt32(CSharedFile& file, std::int32_t value) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    file.Write(bytes, sizeof(bytes));
}

// Detach takes the block away from the file, whose destructor then no longer frees it; the source
// owns it from here. A null block is not offered.
void OfferShared(COleDataSource* source, UINT format, CSharedFile& file) {
    if (HGLOBAL block = file.Detach())
        source->CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
}

} // namespace

CVNWinSrvrItem::CVNWinSrvrItem(COleServerDoc* document, BOOL autoDelete)
    : CDocObjectServerItem(document, autoDelete) {}

CVNWinSrvrItem::~CVNWinSrvrItem() {
    ResetDragData();
}

BOOL CVNWinSrvrItem::OnGetExtent(DVASPECT aspect, CSize& size) {
    if (aspect != DVASPECT_CONTENT)
        return CDocObjectServerItem::OnGetExtent(aspect, size);
    size = m_sizeExtent;
    return TRUE;
}

void CVNWinSrvrItem::OnDoVerb(LONG verb) {
    // OLEIVERB_OPEN is -2, so open, show (-1), primary (0) and verb 1 all show the item; hide (-3)
    // and the rest go to the base.
    if (verb >= OLEIVERB_OPEN && verb <= 1)
        OnShow();
    else
        CDocObjectServerItem::OnDoVerb(verb);
}

BOOL CVNWinSrvrItem::OnRenderData(LPFORMATETC format, LPSTGMEDIUM medium) {
    // The base answers first; the Render methods are tried only for what it refuses, and they
    // return FALSE until a derived class overrides them.
    if (CDocObjectServerItem::OnRenderData(format, medium))
        return TRUE;
    switch (format->cfFormat) {
    case CF_ENHMETAFILE:
        return RenderEnhMetafile(format, medium);
    case CF_TEXT:
        return RenderText(format, medium);
    case CF_BITMAP:
        return RenderBitmap(format, medium);
    case CF_UNICODETEXT:
        return RenderUnicodeText(format, medium);
    default:
        return FALSE;
    }
}

COleDataSource* CVNWinSrvrItem::OnGetClipboardData(BOOL includeLink, LPPOINT offset, LPSIZE size) {
    auto* source = new COleDataSource;
    m_dataSource = source;
    AddItemFormats(source);
    GetClipboardData(source, includeLink, offset, size);
    return source;
}

CVNDocument* CVNWinSrvrItem::GetDocument() const {
    return dynamic_cast<CVNDocument*>(CDocObjectServerItem::GetDocument());
}

// The offset, link flag, effects and start rectangle passed in are ignored in favour of
// m_cursorOffset and kDragEffects. A null itemRect keeps the rectangle of the previous drag.
DROPEFFECT CVNWinSrvrItem::DoDragDrop(LPCRECT itemRect, CPoint, BOOL, DWORD, LPCRECT) {
    CVNOleDropSource dropSource;
    BeforeDragDrop(&dropSource);
    m_dragging = true;
    if (itemRect != nullptr)
        m_dragRect = *itemRect;
    CSize itemSize = m_dragRect.Size();
    CPoint cursorOffset = m_cursorOffset;
    COleDataSource* source = OnGetClipboardData(FALSE, &cursorOffset, &itemSize);
    if (m_dragImage != nullptr && m_dragImage->GetSafeHandle() != nullptr)
        dropSource.SetDragImage(m_dragImage);
    else if (m_bitmap.GetSafeHandle() != nullptr)
        dropSource.SetDragImage(&m_bitmap);
    const DROPEFFECT effect = source->DoDragDrop(kDragEffects, itemRect, &dropSource);
    // Gives up the reference that came with the new source. m_dataSource holds none of its own, so
    // it must be cleared too.
    source->InternalRelease();
    if (m_dataSource == source)
        m_dataSource = nullptr;
    return effect;
}

void CVNWinSrvrItem::AttachIconBitmap(HBITMAP bitmap) {
    m_bitmap.DeleteObject();
    m_bitmap.Attach(bitmap);
}

void CVNWinSrvrItem::PrepareItemData() {
    // Resetting drops any icon, so the icon for this drag has to be set in OnPrepareDocument or
    // later.
    ResetDragData();
    OnPrepareDocument(GetDocument());
    AddDelayedFormats();
}

void CVNWinSrvrItem::ResetDragData() {
    m_dragging = false;
    ClearIcon();
}

void CVNWinSrvrItem::ClearIcon() {
    if (m_iconBitmap != nullptr)
        ::DeleteObject(m_iconBitmap);
    m_iconBitmap = nullptr;
    m_iconWidth = 0;
    m_iconRows = 0;
    m_iconBytesPerRow = 0;
    m_iconPixels.clear();
}

void CVNWinSrvrItem::AddDelayedFormats() {
    COleDataSource* own = GetDataSource();
    own->Empty();
    FORMATETC format{};
    format.cfFormat = static_cast<CLIPFORMAT>(CF_ENHMETAFILE);
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    format.tymed = TYMED_ENHMF;
    own->DelayRenderData(format.cfFormat, &format);
}

void CVNWinSrvrItem::AddItemFormats(COleDataSource* source) {
    std::uint8_t record[DragInfo::kRecordSize];
    m_dragInfo.Write(record);
    CSharedFile file(kSharedFlags, kSharedGrowth);
    file.Write(record, sizeof(record));
    OfferShared(source, GetDragInfoClipboardFormat(), file);
    AddIconFormat(source);
    OnItemFormatsAdded(source);
}

bool CVNWinSrvrItem::SetIcon(HBITMAP bitmap, std::int32_t width, std::int32_t rows,
                             std::int32_t bytesPerRow, const std::uint8_t* pixels) {
    ClearIcon();
    // Multiplied in 64 bits: 70000 rows of 70000 bytes are 4.9 billion, more than 32 bits hold,
    // and a wrapped product could pass the size limit.
    const std::int64_t bytes = static_cast<std::int64_t>(rows) * bytesPerRow;
    if (bitmap == nullptr || pixels == nullptr || width <= 0 || rows <= 0 || bytesPerRow < width ||
        bytes > kMaxIconBytes)
        return false;
    // From here the item owns the bitmap and ClearIcon deletes it. After a refusal it stays the
    // caller's, though the previous icon is already gone.
    m_iconBitmap = bitmap;
    m_iconWidth = width;
    m_iconRows = rows;
    m_iconBytesPerRow = bytesPerRow;
    m_iconPixels.assign(pixels, pixels + bytes);
    return true;
}

void CVNWinSrvrItem::AddIconFormat(COleDataSource* source) {
    if (m_iconBitmap == nullptr)
        return;
    // A header of 12 bytes, then the rows: 32 rows of 128 bytes make 4108 bytes.
    CSharedFile file(kSharedFlags, kSharedGrowth);
    WriteInt32(file, m_iconWidth);
    WriteInt32(file, m_iconRows);
    WriteInt32(file, m_iconBytesPerRow);
    file.Write(m_iconPixels.data(), static_cast<UINT>(m_iconPixels.size()));
    OfferShared(source, GetObjectIconClipboardFormat(), file);
    // The icon goes with the first data it was offered in.
    ClearIcon();
}
