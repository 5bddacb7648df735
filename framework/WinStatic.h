#pragma once
// A static control that shows a picture (shrunk to fit or centred on the button face), with a
// context menu at a right click, a focus listener and drops through its drag-and-drop pane.

#include "framework/DragDropPane.h"

#include "platform/afx/GdiObject.h"
#include "platform/afx/Static.h"

class IVNFocusListener;
struct RawImage;

// The in-memory picture a static accepts: the raw image record.
using PixelBlock = RawImage;

class CVNWinStatic : public CStatic, public CVNDragDropPane {
public:
    ~CVNWinStatic() override;

    void SetContextMenuId(UINT id) { m_contextMenuId = id; }
    void SetFocusListener(IVNFocusListener* listener, int id);
    // The bitmap resource shown when no picture is set.
    bool LoadBitmapResource(UINT id);
    // Shows the bitmap (the caller keeps it) and answers the previous one the caller gave.
    HBITMAP SetPicture(HBITMAP picture);
    // Shows a copy of the pixels; an unusable block shows no picture.
    virtual void SetPictureFromPixels(const PixelBlock* block);
    HBITMAP GetPicture() const { return m_picture; }

protected:
    void OnPaint();
    void OnRButtonDown(UINT flags, CPoint point);
    void OnSetFocus(CWnd* old);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DropPicture();

    UINT m_contextMenuId = 0;
    int m_focusId = 0;
    IVNFocusListener* m_focusListener = nullptr;
    HBITMAP m_picture = nullptr;
    // Pictures made from pixels are the static's own; handles given to it are not.
    bool m_ownsPicture = false;
    CBitmap m_resourceBitmap;
};
