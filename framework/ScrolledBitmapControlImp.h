#pragma once
// A picture that scrolls vertically through its frame and wraps around: once it has left the
// top edge it re-enters from the bottom, with a period of the frame's and the picture's
// heights. What the picture leaves uncovered is painted in the background colour.

#include "platform/base/WinTypes.h"

#include <memory>

class GraphicsImage;
class IVNGraphics;

class CVNScrolledBitmapControlImp {
public:
    CVNScrolledBitmapControlImp();
    virtual ~CVNScrolledBitmapControlImp();
    CVNScrolledBitmapControlImp(const CVNScrolledBitmapControlImp&) = delete;
    CVNScrolledBitmapControlImp& operator=(const CVNScrolledBitmapControlImp&) = delete;

    virtual void ReleaseWindow() {}
    virtual void GetClientRect(RECT* rect) = 0;
    virtual void Paint(IVNGraphics& graphics);
    virtual void FreeImage();
    // The program's bitmap resource; no picture when it is missing.
    virtual void LoadImage(UINT id);
    virtual void SetOffset(int offset);
    virtual void Redraw(bool refresh);
    virtual void Refresh() = 0;
    virtual void GetClientSize(SIZE*) {}
    virtual void GetImageSize(SIZE* size);
    // Call after loading a picture and after a size change.
    virtual void UpdateSizes();

    // Where the picture's top lies for an offset.
    int PictureTop() const;
    void SetBackColor(COLORREF color) { m_background = color; }

protected:
    std::unique_ptr<GraphicsImage> m_picture;
    int m_offset = 0;
    int m_previousOffset = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    COLORREF m_background = 0xFFFFFF;
};
