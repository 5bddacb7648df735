/*
 * Works in two stages: the picture is drawn into a bitmap on a memory DC, then the finished bitmap
 * is handed to the clipboard. Drawing comes first, so a callback that returns FALSE leaves the
 * clipboard's old contents untouched.
 */
#include "toolkit/bars/RXKMCopyBitmapToClipboard.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/ToolkitRes.h"

BOOL RXKMCopyBitmapToClipboard(CSize size, const std::function<BOOL(CDC& dc)>& draw) {
    try {
        CBitmap image;
        HDC screen = GetDC(nullptr);
        const BOOL created = image.Attach(CreateCompatibleBitmap(screen, size.cx, size.cy));
        ReleaseDC(nullptr, screen);
        BOOL drawn = FALSE;
        if (created) {
            CDC dc;
            dc.Attach(CreateCompatibleDC(nullptr));
            HGDIOBJ old = SelectObject(dc.GetSafeHdc(), image.GetSafeHandle());
            const CRect rect(0, 0, size.cx, size.cy);
            dc.FillRect(&rect, &RXKMGetGlobalData().brFace);
            drawn = draw(dc);
            // The bitmap must be out of the DC before the DC is deleted and the clipboard takes
            // the handle.
            SelectObject(dc.GetSafeHdc(), old);
            DeleteDC(dc.Detach());
        }
        CWnd* main = AfxGetMainWnd();
        if (!drawn || !OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) {
            AfxMessageBox(IDS_RXKBARRES_CANT_COPY_BITMAP);
            return FALSE;
        }
        // Detach runs only after the clipboard was emptied. Once SetClipboardData succeeds the
        // system owns the bitmap, so the CBitmap destructor must no longer delete it.
        if (!EmptyClipboard() || SetClipboardData(CF_BITMAP, image.Detach()) == nullptr) {
            CloseClipboard();
            AfxMessageBox(IDS_RXKBARRES_CANT_COPY_BITMAP);
            return FALSE;
        }
        CloseClipboard();
        return TRUE;
    } catch (...) {
        AfxMessageBox(IDS_RXKBARRES_INTERNAL_ERROR);
        return FALSE;
    }
}
