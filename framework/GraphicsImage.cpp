/*
 * Owns at most one GDI+ bitmap, loaded from a resource or created at a given size. Both ways drop
 * the old bitmap first and keep the new one only if GDI+ reports Ok, so a failure leaves the image
 * empty.
 */
#include "framework/GraphicsImage.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/ResourceImageLoading.h"

#include <cmath>

// Defined here, where Gdiplus::Bitmap is a complete type, because the unique_ptr must be able to
// delete it.
GraphicsImage::GraphicsImage() = default;
GraphicsImage::~GraphicsImage() = default;

unsigned GraphicsImage::GetWidth() const {
    return m_bitmap != nullptr ? m_bitmap->GetWidth() : 0;
}

unsigned GraphicsImage::GetHeight() const {
    return m_bitmap != nullptr ? m_bitmap->GetHeight() : 0;
}

void GraphicsImage::LoadResource(UINT id, HINSTANCE module) {
    m_bitmap.reset();
    HBITMAP handle = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    if (handle == nullptr)
        return;
    m_bitmap.reset(Gdiplus::Bitmap::FromHBITMAP(handle, nullptr));
    DeleteObject(handle);
    if (m_bitmap != nullptr && m_bitmap->GetLastStatus() != Gdiplus::Ok)
        m_bitmap.reset();
}

void GraphicsImage::Create(double width, double height, int pixelFormat) {
    m_bitmap.reset();
    // Written as a negated test so that a NaN size is refused too.
    if (!(width >= 1 && height >= 1 && width < 65536 && height < 65536))
        return;
    m_bitmap = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                                 static_cast<Gdiplus::PixelFormat>(pixelFormat));
    if (m_bitmap->GetLastStatus() != Gdiplus::Ok)
        m_bitmap.reset();
}
