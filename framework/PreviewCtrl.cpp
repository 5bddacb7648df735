/*
 * Shows a picture that a callback makes from a file path. SetFile stores the path and the enabled
 * flag and goes on to UpdatePreview, which replaces the bitmap and repaints if asked to. OnPaint
 * draws the bitmap that is held at that moment. The link between them is m_bitmap, which this
 * control owns and deletes.
 */
#include "framework/PreviewCtrl.h"

#include "framework/DoubleRect.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CVNPreviewCtrl, CStatic)

BEGIN_MESSAGE_MAP(CVNPreviewCtrl, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CVNPreviewCtrl::~CVNPreviewCtrl() {
    DeleteBitmap();
}

void CVNPreviewCtrl::DeleteBitmap() {
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
}

void CVNPreviewCtrl::SetFile(const CString& path, bool enabled, bool redraw) {
    if (path != m_path)
        m_path = path;
    if (enabled != m_enabled)
        m_enabled = enabled;
    UpdatePreview(redraw);
}

void CVNPreviewCtrl::UpdatePreview(bool redraw) {
    // The old bitmap goes first, so a disabled control, an empty path, a missing callback or a
    // null result ends with no picture instead of the previous file's.
    DeleteBitmap();
    if (m_enabled && !m_path.IsEmpty() && m_callback) {
        BeginWaitCursor();
        m_bitmap = m_callback(m_path);
        EndWaitCursor();
    }
    if (redraw && m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CVNPreviewCtrl::OnPaint() {
    // This test must come before CPaintDC is made: its constructor calls BeginPaint, which
    // validates the window and would leave the static control's own painting nothing to draw.
    if (!m_bitmap) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    client.DeflateRect(2, 2);
    BITMAP info{};
    ::GetObjectW(m_bitmap, sizeof(info), &info);
    RECT target{};
    // Only a picture too large in either direction is scaled. A smaller one keeps its size and is
    // centred: 40 pixels wide in an area of 100, it starts 30 from the left.
    if (info.bmWidth > client.Width() || info.bmHeight > client.Height()) {
        target = DoubleRect::FitRectRounded(0, 0, info.bmWidth, info.bmHeight, client.left,
                                            client.top, client.right, client.bottom);
    } else {
        const int x = client.left + (client.Width() - info.bmWidth) / 2;
        const int y = client.top + (client.Height() - info.bmHeight) / 2;
        target = RECT{x, y, x + info.bmWidth, y + info.bmHeight};
    }
    CDC source;
    source.CreateCompatibleDC(&dc);
    // The former bitmap is selected back after the copy, because DeleteObject fails on a bitmap
    // that is still selected into a device context.
    const HGDIOBJ old = ::SelectObject(source.m_hDC, m_bitmap);
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(target.left, target.top, target.right - target.left, target.bottom - target.top,
                  &source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    ::SelectObject(source.m_hDC, old);
}
