/*
 * Draws a label, a rectangle, frame or line, or an image, or leaves drawing to the parent, as the
 * type bits of the style say. The image handle and its kind are set by the constructor or by
 * STM_SETIMAGE and STM_SETICON, and both measuring and painting read them. No method here destroys
 * the held image: SetImage hands the one it replaces back to the sender. In Paint, images and text
 * go on to the sunken edge, while the other types return before it.
 */
#include "platform/controls/Static.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <string>

namespace platform::controls {

Static::Static(HWND hwnd, const CREATESTRUCTW& create) : Control(hwnd) {
    // A dialog template names the icon or bitmap of an image static by its resource; a
    // text label keeps its title as text.
    const DWORD type = static_cast<DWORD>(create.style) & SS_TYPEMASK;
    // The name may be a number in place of a pointer, so IS_INTRESOURCE is asked before the name
    // is read.
    if ((type == SS_ICON || type == SS_BITMAP) && create.lpszName &&
        (IS_INTRESOURCE(create.lpszName) || *create.lpszName)) {
        m_imageType = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
        // A resource number reaches the control as 0xFFFF followed by the number.
        const LPCWSTR name = !IS_INTRESOURCE(create.lpszName) && create.lpszName[0] == 0xFFFF
                                 ? MAKEINTRESOURCEW(create.lpszName[1])
                                 : create.lpszName;
        m_image = type == SS_ICON ? static_cast<HANDLE>(LoadIconW(create.hInstance, name))
                                  : static_cast<HANDLE>(LoadBitmapW(create.hInstance, name));
    }
}

SIZE Static::ImageSize() const {
    if (!m_image)
        return SIZE{0, 0};
    if (m_imageType == IMAGE_BITMAP) {
        BITMAP info{};
        GetObjectW(m_image, sizeof(info), &info);
        return SIZE{info.bmWidth, info.bmHeight};
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(m_image), &info))
        return SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, and its mask holds two images one above the other: a
    // mask of 32 by 64 is an icon of 32 by 32.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    const SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    // GetIconInfo makes new bitmaps that the caller has to delete, otherwise each measuring would
    // leak up to two GDI objects.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

// The new image is stored before it is measured, because ImageSize reads the members. A null image
// leaves the window's size as it is.
HANDLE Static::SetImage(UINT type, HANDLE image) {
    const HANDLE previous = m_image;
    m_image = image;
    m_imageType = type;
    // An image static takes the size of its image unless told to keep its own.
    if (image && !(Style() & (SS_REALSIZECONTROL | SS_CENTERIMAGE)) &&
        (Type() == SS_BITMAP || Type() == SS_ICON)) {
        const SIZE size = ImageSize();
        SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate();
    return previous;
}

LRESULT Static::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        if (!(Style() & SS_NOTIFY))
            return HTTRANSPARENT;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (Style() & SS_NOTIFY)
            Command(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY)
            Command(STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (Style() & SS_NOTIFY)
            Command(wParam ? STN_ENABLE : STN_DISABLE);
        // Repainted because text and owner-drawn statics are drawn with the enabled state passed
        // along.
        Invalidate();
        return 0;
    case WM_SETTEXT: {
        // The new text has to be stored before the repaint, since PaintText reads it back from the
        // window.
        const LRESULT result = Default(message, wParam, lParam);
        Invalidate();
        return result;
    }
    case STM_SETIMAGE:
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON && wParam != IMAGE_CURSOR)
            return 0;
        // A cursor is kept as an icon, which Windows lets share the same calls, so the stored kind
        // is either bitmap or icon.
        return reinterpret_cast<LRESULT>(SetImage(
            wParam == IMAGE_BITMAP ? IMAGE_BITMAP : IMAGE_ICON, reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        // Only bitmap or not is compared, so asking for a cursor answers a stored icon.
        if ((wParam == IMAGE_BITMAP) != (m_imageType == IMAGE_BITMAP))
            return 0;
        return reinterpret_cast<LRESULT>(m_image);
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return m_imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_image) : 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void Static::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    switch (Type()) {
    case SS_BLACKRECT:
        FillColor(dc, client, GetSysColor(COLOR_3DDKSHADOW));
        return;
    case SS_GRAYRECT:
        FillColor(dc, client, GetSysColor(COLOR_BTNSHADOW));
        return;
    case SS_WHITERECT:
        FillColor(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        const int color = Type() == SS_BLACKFRAME  ? COLOR_3DDKSHADOW
                          : Type() == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                   : COLOR_BTNHIGHLIGHT;
        FrameRect(dc, &client, GetSysColorBrush(color));
        return;
    }
    case SS_ETCHEDHORZ: {
        // An etched line is two pixels thick, hence the strip of two pixels along the edge.
        RECT line{client.left, client.top, client.right, client.top + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT line{client.left, client.top, client.left + 2, client.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        return;
    }
    case SS_ETCHEDFRAME: {
        RECT frame = client;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        return;
    }
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(Id());
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = IsEnabled() ? 0 : ODS_DISABLED;
        item.hwndItem = Window();
        item.hDC = dc;
        item.rcItem = client;
        // SendMessageW returns only after the parent has handled the message, so `item` can live
        // on the stack.
        if (HWND target = NotifyTarget())
            SendMessageW(target, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
                         reinterpret_cast<LPARAM>(&item));
        return;
    }
    case SS_ICON:
    case SS_BITMAP:
        PaintImage(dc, client);
        break;
    default:
        PaintText(dc, client);
        break;
    }
    if (Style() & SS_SUNKEN) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
}

void Static::PaintText(HDC dc, const CRect& client) {
    // Asked even when nothing is filled, because the parent may set the text colour of `dc` while
    // it answers.
    const HBRUSH brush = ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    if (!(ExStyle() & WS_EX_TRANSPARENT))
        FillRect(dc, &client, brush);
    const int length = GetWindowTextLengthW(Window());
    // One place more for the closing null that GetWindowTextW writes, cut off again below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(Window(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));

    const DWORD style = Style();
    UINT format = DT_EXPANDTABS;
    switch (Type()) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DrawText centres vertically only a single line, so word wrap has to go.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // The ellipsis styles share a two-bit field, so the whole field is compared; testing the one
    // bit would also catch SS_WORDELLIPSIS.
    if ((style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    DrawControlText(dc, text, client, format, IsEnabled());
}

void Static::PaintImage(HDC dc, const CRect& client) {
    const HBRUSH brush = ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    FillRect(dc, &client, brush);
    if (!m_image)
        return;
    const SIZE size = ImageSize();
    int x = client.left;
    int y = client.top;
    // An image larger than the client area gets a negative offset and loses the same on both
    // sides: 32 pixels in 20 start at -6.
    if (Style() & SS_CENTERIMAGE) {
        x += (client.Width() - size.cx) / 2;
        y += (client.Height() - size.cy) / 2;
    }
    if (m_imageType == IMAGE_BITMAP) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, m_image);
        BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
        // The bitmap is taken out again so that the memory DC can go and the bitmap can be
        // selected elsewhere.
        SelectObject(source, previous);
        DeleteDC(source);
    } else {
        DrawIconEx(dc, x, y, static_cast<HICON>(m_image), size.cx, size.cy, 0, nullptr, DI_NORMAL);
    }
}

} // namespace platform::controls
