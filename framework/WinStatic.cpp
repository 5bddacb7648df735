/*
 * Shows a picture, or else a bitmap loaded from the resources, scaled into the client area with
 * the button face around it. The picture is either a handle lent by a caller or a bitmap made here
 * from pixels, and one flag records which, so that only the latter is deleted. Setting either kind
 * drops the one before and repaints once a window exists.
 */
#include "framework/WinStatic.h"

#include "framework/ContextMenu.h"
#include "framework/FocusListener.h"
#include "framework/ListCtrlWnd.h"
#include "framework/RawImage.h"

#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDibSection.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CVNWinStatic, CStatic)
ON_WM_PAINT()
ON_WM_RBUTTONDOWN()
ON_WM_SETFOCUS()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVNWinStatic::~CVNWinStatic() {
    DropPicture();
}

void CVNWinStatic::SetFocusListener(IVNFocusListener* listener, int id) {
    // Not owned: the listener must outlive the control or be reset to null first.
    m_focusListener = listener;
    m_focusId = id;
}

bool CVNWinStatic::LoadBitmapResource(UINT id) {
    // The old bitmap goes first, so a failed load leaves no resource bitmap.
    m_resourceBitmap.DeleteObject();
    return m_resourceBitmap.LoadBitmap(id) != FALSE;
}

void CVNWinStatic::DropPicture() {
    // A lent handle is only forgotten. Clearing both fields makes a second call harmless.
    if (m_ownsPicture && m_picture != nullptr)
        DeleteObject(m_picture);
    m_picture = nullptr;
    m_ownsPicture = false;
}

HBITMAP CVNWinStatic::SetPicture(HBITMAP picture) {
    // Read before DropPicture clears it. A bitmap made here is about to be deleted, so null is
    // answered in its place.
    HBITMAP previous = m_ownsPicture ? nullptr : m_picture;
    DropPicture();
    m_picture = picture;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    return previous;
}

void CVNWinStatic::SetPictureFromPixels(const PixelBlock* block) {
    HBITMAP made = nullptr;
    if (block != nullptr && block->IsUsable()) {
        DWORD* bits = nullptr;
        made = RXKMCreateDibSection32(block->width, block->height, &bits);
        if (made != nullptr && bits != nullptr) {
            // Each row's own pixels only: a padded stride would overrun the bitmap.
            const std::size_t row = static_cast<std::size_t>(block->width) * 4;
            // At width 3 a row is 12 bytes; with a stride of 16, row 2 is read at offset 32 and
            // written at 24.
            for (int r = 0; r < block->height; ++r)
                std::memcpy(reinterpret_cast<std::uint8_t*>(bits) + r * row,
                            block->Pixels() + static_cast<std::size_t>(r) * block->stride, row);
        }
    }
    // If no bitmap was made, the old picture goes all the same and painting falls back to the
    // resource bitmap.
    DropPicture();
    m_picture = made;
    m_ownsPicture = made != nullptr;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CVNWinStatic::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    HBITMAP picture =
        m_picture != nullptr ? m_picture : static_cast<HBITMAP>(m_resourceBitmap.GetSafeHandle());
    BITMAP size{};
    // A handle GDI cannot describe is treated like no picture: the face fills the client area.
    if (picture == nullptr || GetObjectW(picture, sizeof(size), &size) == 0) {
        ::FillRect(dc.GetSafeHdc(), &client, face);
        return;
    }
    const RECT at = CVNListCtrlWnd::BackgroundPlacement(client.Width(), client.Height(),
                                                        size.bmWidth, size.bmHeight);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // The previous bitmap is selected back after the copy, so the picture is free again before the
    // memory DC goes.
    HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), picture);
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(at.left, at.top, at.right - at.left, at.bottom - at.top, &memory, 0, 0,
                  size.bmWidth, size.bmHeight, SRCCOPY);
    ::SelectObject(memory.GetSafeHdc(), previous);
    // The margins around the picture.
    const RECT margins[] = {{0, 0, at.left, client.bottom},
                            {at.right, 0, client.right, client.bottom},
                            {at.left, 0, at.right, at.top},
                            {at.left, at.bottom, at.right, client.bottom}};
    // The strips surround the picture without overlapping it; empty ones, as when it fills the
    // full width, are skipped.
    for (const RECT& margin : margins)
        if (margin.right > margin.left && margin.bottom > margin.top)
            ::FillRect(dc.GetSafeHdc(), &margin, face);
}

void CVNWinStatic::OnRButtonDown(UINT flags, CPoint point) {
    CStatic::OnRButtonDown(flags, point);
    if (m_contextMenuId != 0) {
        CPoint screen = point;
        // The click arrives in client coordinates, while the menu is placed in screen coordinates.
        ClientToScreen(&screen);
        ShowContextMenu(m_contextMenuId, screen.x, screen.y, this);
    }
}

void CVNWinStatic::OnSetFocus(CWnd* old) {
    if (m_focusListener != nullptr)
        m_focusListener->OnFocus(m_focusId);
    CStatic::OnSetFocus(old);
}

void CVNWinStatic::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    // The picture is placed by the size: repaint it all, without touching the shared class.
    Invalidate(TRUE);
}

void CVNWinStatic::OnDestroy() {
    // Frees the bitmaps with the window; the destructor's later DropPicture then finds nothing to
    // delete.
    DropPicture();
    m_resourceBitmap.DeleteObject();
    CStatic::OnDestroy();
}
