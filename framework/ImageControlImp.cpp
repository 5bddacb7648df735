/*
 * Holds the picture, colour and callback independently of any window; a derived class supplies the
 * client rectangle and calls Paint. Changing any of them only stores it, so the caller has to ask
 * for the repaint.
 */
#include "framework/ImageControlImp.h"

#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"

CVNImageControlImp::CVNImageControlImp() = default;

CVNImageControlImp::~CVNImageControlImp() = default;

void CVNImageControlImp::Paint(IVNGraphics& graphics) {
    // The callback replaces the whole drawing, background included.
    if (m_callback != nullptr) {
        m_callback(graphics, this, m_user);
        return;
    }
    // The owner's background colour shows around a smaller picture.
    RECT client{};
    GetClientRect(&client);
    graphics.BeginPath();
    graphics.AddRectangle(client.left, client.top, client.right - client.left,
                          client.bottom - client.top);
    graphics.FillPath(CVNBrush(CVNBrush::kSolid, m_background, m_background));
    // A failed load leaves an image object behind, so existence alone is not enough to draw it.
    if (m_image != nullptr && m_image->IsValid())
        graphics.DrawImage(0, 0, *m_image, nullptr);
}

void CVNImageControlImp::FreeImage(int, int) {
    // The stored width and height stay until UpdateImageSize is called.
    m_image.reset();
}

bool CVNImageControlImp::LoadImage(UINT resourceId) {
    // The previous picture is released even if the new one fails to load.
    m_image = std::make_unique<GraphicsImage>();
    m_image->LoadResource(resourceId, nullptr);
    return m_image->IsValid();
}

void CVNImageControlImp::SetPaintCallback(ImagePaintCallback callback, int user) {
    m_callback = callback;
    m_user = user;
}

void CVNImageControlImp::GetImageSize(SIZE* size) {
    *size = SIZE{0, 0};
    if (m_image != nullptr)
        *size =
            SIZE{static_cast<LONG>(m_image->GetWidth()), static_cast<LONG>(m_image->GetHeight())};
}

void CVNImageControlImp::UpdateImageSize() {
    SIZE size{0, 0};
    GetImageSize(&size);
    m_imageWidth = size.cx;
    m_imageHeight = size.cy;
}
