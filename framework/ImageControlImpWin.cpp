/*
 * Ties the picture to a real static control: WM_PAINT reaches OnPaint, which wraps the paint
 * context in a drawing object and lets the shared Paint draw.
 */
#include "framework/ImageControlImpWin.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"

BEGIN_MESSAGE_MAP(CVNImageControlImpWin, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CVNImageControlImpWin::Unsubclass() {
    if (GetSafeHwnd() != nullptr)
        UnsubclassWindow();
}

bool CVNImageControlImpWin::GetClientRect(RECT* rect) {
    *rect = RECT{};
    if (GetSafeHwnd() == nullptr)
        return false;
    CStatic::GetClientRect(rect);
    return true;
}

void CVNImageControlImpWin::Refresh() {
    if (GetSafeHwnd() == nullptr)
        return;
    // Paint fills the client area itself when no callback is set, so erasing first would only
    // flicker.
    Invalidate(FALSE);
    UpdateWindow();
}

void CVNImageControlImpWin::GetClientSize(SIZE* size) {
    RECT client{};
    // This is the class's own version, which gives an empty rectangle, and so a size of (0, 0),
    // without a window.
    GetClientRect(&client);
    *size = SIZE{client.right - client.left, client.bottom - client.top};
}

void CVNImageControlImpWin::MoveWindow(const RECT& rect) {
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER);
}

void CVNImageControlImpWin::OnPaint() {
    // Must be declared before the drawing object, so that it is released after it.
    CPaintDC dc(this);
    CVNGdiPlusDraw graphics(dc.GetSafeHdc());
    Paint(graphics);
}
