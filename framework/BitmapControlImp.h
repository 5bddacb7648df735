#pragma once
// The bitmap control implementation interface of the control bridge: a picture from a
// resource, a raw image or a bitmap handle.

#include "framework/CtrlImp.h"

struct RawImage;

class CVNBitmapControlImp : public virtual CVNCtrlImp {
public:
    // Sets the static control's own image from the program's bitmap resource.
    virtual void SetBitmap(UINT resourceId) = 0;
    // Shows a copy of the raw image; an unusable one shows none.
    virtual void SetImage(const RawImage* image) = 0;
    // Shows the bitmap (the caller keeps it) and answers the previous handle.
    virtual HBITMAP SetBitmapHandle(HBITMAP bitmap) = 0;
    virtual HBITMAP GetBitmapHandle() = 0;
    // The resource shown while no other picture is set.
    virtual bool LoadBitmap(UINT resourceId) = 0;
};
