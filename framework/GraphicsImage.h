#pragma once
// A picture the drawing interface draws or draws into: one bitmap of the back end, or none.

#include "platform/base/WinTypes.h"

#include <memory>

namespace Gdiplus {
class Bitmap;
} // namespace Gdiplus

class GraphicsImage {
public:
    // The back end's 32-bit pixel formats.
    static constexpr int kFormat32bppRGB = 0x00022009;
    static constexpr int kFormat32bppARGB = 0x0026200A;

    GraphicsImage();
    GraphicsImage(const GraphicsImage&) = delete;
    GraphicsImage& operator=(const GraphicsImage&) = delete;
    ~GraphicsImage();

    bool IsValid() const { return m_bitmap != nullptr; }
    // 0 without a bitmap.
    unsigned GetWidth() const;
    unsigned GetHeight() const;
    // The bitmap resource of the module (the program's own when null); none when missing.
    void LoadResource(UINT id, HINSTANCE module);
    // A bitmap of the size (truncated); none when smaller than 1 x 1 or when it cannot be made.
    void Create(double width, double height, int pixelFormat);

    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};
