/*
 * Draws a picture at a vertical offset and fills the strips it leaves bare. UpdateSizes stores the
 * frame and picture sizes, PictureTop wraps the offset with them, and Paint places the picture and
 * the strips by the result. Stale sizes would therefore misplace both. Setting an offset repaints
 * through Refresh.
 */
#include "framework/ScrolledBitmapControlImp.h"

#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"

CVNScrolledBitmapControlImp::CVNScrolledBitmapControlImp() = default;

CVNScrolledBitmapControlImp::~CVNScrolledBitmapControlImp() = default;

void CVNScrolledBitmapControlImp::FreeImage() {
    m_picture.reset();
}

void CVNScrolledBitmapControlImp::LoadImage(UINT id) {
    FreeImage();
    m_picture = std::make_unique<GraphicsImage>();
    m_picture->LoadResource(id, nullptr);
}

void CVNScrolledBitmapControlImp::SetOffset(int offset) {
    m_previousOffset = m_offset;
    m_offset = offset;
    Redraw(true);
}

void CVNScrolledBitmapControlImp::Redraw(bool refresh) {
    if (refresh)
        Refresh();
}

void CVNScrolledBitmapControlImp::GetImageSize(SIZE* size) {
    *size = SIZE{0, 0};
    if (m_picture != nullptr)
        *size = SIZE{static_cast<LONG>(m_picture->GetWidth()),
                     static_cast<LONG>(m_picture->GetHeight())};
}

void CVNScrolledBitmapControlImp::UpdateSizes() {
    SIZE client{0, 0};
    GetClientSize(&client);
    m_clientWidth = client.cx;
    m_clientHeight = client.cy;
    SIZE picture{0, 0};
    GetImageSize(&picture);
    m_pictureWidth = picture.cx;
    m_pictureHeight = picture.cy;
}

int CVNScrolledBitmapControlImp::PictureTop() const {
    // Until the picture has fully left the top, the offset is its top. With a frame of 100 and a
    // picture of 300 the period is 400: -300 stays -300, -301 gives 99, -699 gives -299, and -700
    // gives 100, just below the frame.
    if (m_offset >= -m_pictureHeight)
        return m_offset;
    const long long period = static_cast<long long>(m_clientHeight) + m_pictureHeight;
    // Both heights are 0 until sizes are stored, and the remainder below would divide by zero.
    if (period <= 0)
        return m_offset;
    const long long gone = -static_cast<long long>(m_offset) - m_pictureHeight;
    return static_cast<int>(m_clientHeight - gone % period);
}

void CVNScrolledBitmapControlImp::Paint(IVNGraphics& graphics) {
    const int y = PictureTop();
    if (m_picture != nullptr && m_picture->IsValid())
        graphics.DrawImage(0, y, *m_picture, nullptr);
    // The path is begun by the first strip, so a picture that covers the frame causes no fill.
    bool begun = false;
    const auto add = [&](double left, double top, double right, double bottom) {
        if (!begun)
            graphics.BeginPath();
        begun = true;
        graphics.AddRectangle(left, top, right - left, bottom - top);
    };
    if (m_pictureWidth < m_clientWidth)
        add(m_pictureWidth, 0, m_clientWidth, m_clientHeight);
    if (y > 0)
        add(0, 0, m_clientWidth, y);
    const int bottom = y + m_pictureHeight;
    if (bottom >= 0 && bottom < m_clientHeight)
        add(0, bottom, m_clientWidth, m_clientHeight);
    if (begun) {
        graphics.CloseFigure();
        graphics.FillPath(CVNBrush(CVNBrush::kSolid, m_background, m_background));
    }
}
