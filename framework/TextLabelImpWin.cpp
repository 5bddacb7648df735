/*
 * Takes over a dialog's static control and paints it through the shared label code. The control
 * itself holds the text, which Paint reads back through GetText.
 */
#include "framework/TextLabelImpWin.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CVNTextLabelImpWin, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CVNTextLabelImpWin::CVNTextLabelImpWin(HWND window) {
    // Subclassing is what routes the control's WM_PAINT to OnPaint.
    if (window != nullptr)
        SubclassWindow(window);
}

void CVNTextLabelImpWin::SetText(const CString& text) {
    if (GetSafeHwnd() == nullptr)
        return;
    SetWindowText(text);
    Invalidate(TRUE);
}

void CVNTextLabelImpWin::GetText(CString& text) {
    text.Empty();
    if (GetSafeHwnd() != nullptr)
        GetWindowText(text);
}

void CVNTextLabelImpWin::SetFontName(const wchar_t* face) {
    CVNTextLabelImp::SetFontName(face);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CVNTextLabelImpWin::ReleaseWindow() {
    // The dialog may have destroyed the control already, so the handle is tested before
    // unsubclassing.
    if (GetSafeHwnd() != nullptr && ::IsWindow(GetSafeHwnd()))
        UnsubclassWindow();
}

void CVNTextLabelImpWin::GetClientRect(RECT* rect) {
    *rect = RECT{};
    // The qualified name is required; unqualified, this method would call itself.
    if (GetSafeHwnd() != nullptr)
        CStatic::GetClientRect(rect);
}

void CVNTextLabelImpWin::OnPaint() {
    CPaintDC dc(this);
    // A transparent control skips the fill so that what lies behind it stays visible.
    if ((GetExStyle() & WS_EX_TRANSPARENT) == 0) {
        RECT client{};
        CStatic::GetClientRect(&client);
        ::FillRect(dc.GetSafeHdc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    CVNGdiPlusDraw graphics(dc.GetSafeHdc());
    Paint(graphics);
}
