#pragma once
// A picture of a dialog: binds to a static control of the template and shows a bitmap
// resource on a background colour, or what a paint callback draws.

#include "framework/ImageControlImp.h"

class CVNImageControlImpWin;
class CWnd;

class CVNImageControl {
public:
    CVNImageControl();
    ~CVNImageControl();
    CVNImageControl(const CVNImageControl&) = delete;
    CVNImageControl& operator=(const CVNImageControl&) = delete;

    virtual bool SubclassDlgItem(UINT id, CWnd* parent);
    virtual void Unsubclass();
    virtual void UpdateImageSize();
    virtual void FreeImage(int first, int second);
    virtual bool LoadImage(UINT resourceId);
    virtual void SetPaintCallback(ImagePaintCallback callback, int user);
    virtual void GetImageSize(SIZE* size);
    virtual void GetClientSize(SIZE* size);
    virtual void MoveWindow(const RECT& rect);
    virtual void GetClientRect(RECT* rect);
    // Takes effect at the next paint.
    void SetBackColor(COLORREF color);
    // Invalidates the whole control with erasing.
    void Invalidate();
    CVNImageControlImpWin* GetImp() const { return m_imp.get(); }

private:
    std::unique_ptr<CVNImageControlImpWin> m_imp;
};
