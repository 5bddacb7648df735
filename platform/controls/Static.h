#pragma once
// The "Static" class: text labels (aligned, wrapped or single-line, with & prefixes unless
// SS_NOPREFIX), filled and framed rectangles, etched lines and frames, bitmaps and icons,
// and owner-drawn statics the parent paints on WM_DRAWITEM. Without SS_NOTIFY a static is
// transparent to the mouse (clicks go to the window below it); with it, clicks and double
// clicks reach the parent as STN_CLICKED and STN_DBLCLK.

#include "platform/controls/Control.h"

namespace platform::controls {

class Static : public Control {
public:
    Static(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    DWORD Type() const { return Style() & SS_TYPEMASK; }
    HANDLE SetImage(UINT type, HANDLE image);
    SIZE ImageSize() const;
    void PaintText(HDC dc, const CRect& client);
    void PaintImage(HDC dc, const CRect& client);

    HANDLE m_image = nullptr;
    UINT m_imageType = 0;
};

} // namespace platform::controls
