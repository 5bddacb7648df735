#pragma once
// One picture from the program's bitmap resources on its background colour, or whatever the
// owner's paint callback draws instead.

#include "platform/base/WinTypes.h"

#include <memory>

class CVNImageControlImp;
class GraphicsImage;
class IVNGraphics;

using ImagePaintCallback = void (*)(IVNGraphics& graphics, CVNImageControlImp* control, int user);

class CVNImageControlImp {
public:
    CVNImageControlImp();
    virtual ~CVNImageControlImp();
    CVNImageControlImp(const CVNImageControlImp&) = delete;
    CVNImageControlImp& operator=(const CVNImageControlImp&) = delete;

    virtual void Unsubclass() = 0;
    virtual bool GetClientRect(RECT* rect) = 0;
    virtual void Paint(IVNGraphics& graphics);
    virtual void FreeImage(int, int);
    // False when the resource did not load; the control then shows no picture.
    virtual bool LoadImage(UINT resourceId);
    virtual void Refresh() = 0;
    // A null callback brings the picture back.
    virtual void SetPaintCallback(ImagePaintCallback callback, int user);
    // (0, 0) without a picture.
    virtual void GetImageSize(SIZE* size);
    virtual void GetClientSize(SIZE*) {}
    virtual void UpdateImageSize();
    virtual GraphicsImage* GetImage() { return m_image.get(); }

    void SetBackColor(COLORREF color) { m_background = color; }

protected:
    std::unique_ptr<GraphicsImage> m_image;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    COLORREF m_background = 0xFFFFFF;
    ImagePaintCallback m_callback = nullptr;
    int m_user = 0;
};
