/*
 * Puts the scrolled picture on a subclassed static control, whose WM_PAINT is answered by the
 * inherited Paint on a GDI+ surface. Without a window the client size is zero and refreshing does
 * nothing.
 */
#include "framework/ScrolledBitmapControlImpWin.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"

BEGIN_MESSAGE_MAP(CVNScrolledBitmapControlImpWin, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CVNScrolledBitmapControlImpWin::ReleaseWindow() {
    if (GetSafeHwnd() != nullptr)
        UnsubclassWindow();
}

void CVNScrolledBitmapControlImpWin::GetClientRect(RECT* rect) {
    *rect = RECT{};
    if (GetSafeHwnd() != nullptr)
        CStatic::GetClientRect(rect);
}

void CVNScrolledBitmapControlImpWin::Refresh() {
    if (GetSafeHwnd() == nullptr)
        return;
    // Erasing first would flicker, and Paint fills the bare strips itself.
    Invalidate(FALSE);
    UpdateWindow();
}

void CVNScrolledBitmapControlImpWin::GetClientSize(SIZE* size) {
    RECT client{};
    GetClientRect(&client);
    *size = SIZE{client.right - client.left, client.bottom - client.top};
}

void CVNScrolledBitmapControlImpWin::OnPaint() {
    // Constructing the paint DC validates the window; otherwise WM_PAINT would keep coming. It
    // outlives the graphics object that draws on its handle.
    CPaintDC dc(this);
    CVNGdiPlusDraw graphics(dc.GetSafeHdc());
    Paint(graphics);
}
