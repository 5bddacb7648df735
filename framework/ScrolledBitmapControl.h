#pragma once
// A scrolling picture of a dialog (the about box's): binds to a static control of the
// template; the owner moves the picture with SetOffset from a timer. Every operation does
// nothing while the control is not bound.

#include "platform/base/WinTypes.h"

class CVNScrolledBitmapControlImp;
class CWnd;

class CVNScrolledBitmapControl {
public:
    CVNScrolledBitmapControl() = default;
    CVNScrolledBitmapControl(const CVNScrolledBitmapControl&) = delete;
    CVNScrolledBitmapControl& operator=(const CVNScrolledBitmapControl&) = delete;
    virtual ~CVNScrolledBitmapControl();

    // Lets go of any earlier window first.
    virtual bool SubclassDlgItem(UINT id, CWnd* parent);
    virtual void ReleaseWindow();
    virtual void UpdateSizes();
    virtual void FreeImage();
    virtual void LoadImage(UINT id);
    virtual void GetClientSize(SIZE* size);
    virtual void GetImageSize(SIZE* size);
    virtual void SetOffset(int offset);
    // Takes effect at the next paint.
    void SetBackColor(COLORREF color);
    // Deletes the implementation; a window still subclassed goes with it.
    void Destroy();
    CVNScrolledBitmapControlImp* GetImp() const { return m_imp; }

private:
    CVNScrolledBitmapControlImp* m_imp = nullptr;
};
