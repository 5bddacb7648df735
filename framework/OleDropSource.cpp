/*
 * Runs a drag image alongside an OLE drag. SetDragImage builds an image list from a bitmap and
 * shows it at the cursor; the QueryContinueDrag calls that OLE makes during the drag then move it,
 * and EndDragImage takes it down. A non-null m_imageList is what makes the move and end calls
 * happen.
 */
#include "framework/OleDropSource.h"

#include "platform/afx/GdiObject.h"
#include "platform/afx/ImageList.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/User.h"

CVNOleDropSource::CVNOleDropSource() = default;

CVNOleDropSource::~CVNOleDropSource() {
    EndDragImage();
}

void CVNOleDropSource::EndDragImage() {
    if (m_imageList != nullptr)
        ImageList_EndDrag();
    m_imageList.reset();
}

SCODE CVNOleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (m_imageList != nullptr) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // The image list places the picture by its top left corner, so half the size is taken off:
        // a 32 by 32 picture with the cursor at 100,100 goes to 84,84.
        ImageList_DragMove(cursor.x - m_width / 2, cursor.y - m_height / 2);
    }
    return COleDropSource::QueryContinueDrag(escapePressed, keyState);
}

void CVNOleDropSource::SetDragImageList(CImageList* list) {
    EndDragImage();
    m_imageList.reset(list);
}

void CVNOleDropSource::SetDragImage(CBitmap* bitmap) {
    BITMAP size{};
    if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr || bitmap->GetBitmap(&size) == 0 ||
        size.bmWidth <= 0 || size.bmHeight <= 0)
        return;
    // The running image ends only after the new bitmap's size has been read, so an unreadable
    // bitmap leaves it in place.
    EndDragImage();
    auto list = std::make_unique<CImageList>();
    if (!list->Create(size.bmWidth, size.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 1))
        return;
    list->Add(bitmap, static_cast<CBitmap*>(nullptr));
    m_width = size.bmWidth;
    m_height = size.bmHeight;
    m_imageList = std::move(list);
    POINT cursor{};
    GetCursorPos(&cursor);
    ImageList_BeginDrag(*m_imageList, 0, 0, 0);
    ImageList_DragEnter(nullptr, cursor.x - m_width / 2, cursor.y - m_height / 2);
}
