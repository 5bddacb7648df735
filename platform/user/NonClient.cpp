/*
 * Works out, hit-tests and paints the parts of a window outside its client area: the frame, the
 * caption with its boxes and the scroll bar bands. FrameSize and CaptionHeight give the sizes from
 * which the rectangle functions derive each part. HitTest and Paint use the same rectangles, so
 * what is drawn matches what reacts to the mouse. Those rectangles have the window's top left
 * corner as origin, while HitTest takes a screen point. Drawing and tracking the scroll bars is
 * left to a handler; without one, Paint just fills their bands.
 */
#include "platform/user/NonClient.h"
#include "platform/gdi/UserDraw.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <optional>

namespace platform::user::nonclient {

namespace {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a test for nonzero would take a window with
// a mere border for a captioned one.
bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}
bool IsToolWindow(DWORD exStyle) {
    return (exStyle & WS_EX_TOOLWINDOW) != 0;
}

// The caption box (system menu, close, maximise, minimise) at a point in window coordinates.
std::optional<LRESULT> CaptionBoxAt(const Window& window, CPoint p) {
    // A box that the window lacks has an empty rectangle, which contains no point, so the styles
    // need no test here.
    for (LRESULT which : {HTSYSMENU, HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        if (CaptionButtonRect(window, which).PtInRect(p))
            return which;
    }
    return std::nullopt;
}

} // namespace

// The first matching style decides, from the sizing frame down to the thin border. The order
// matters because the bits overlap: a captioned window carries WS_BORDER too, yet gets the dialog
// frame. The edge styles then add to that width, and one width serves both directions.
CSize FrameSize(DWORD style, DWORD exStyle) {
    int border = 0;
    if (style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        border += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        border += GetSystemMetrics(SM_CXBORDER);
    return CSize(border, border);
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    if (!HasCaption(style))
        return 0;
    return GetSystemMetrics(IsToolWindow(exStyle) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The result is in the coordinates of the rectangle passed in. With a frame of 3, a caption of 19
// and a vertical bar of 16, a window of 200 by 100 at the origin has its client area from (3, 22)
// to (181, 97).
CRect ClientFromWindow(DWORD style, DWORD exStyle, const RECT& windowRect) {
    CRect client(windowRect);
    const CSize frame = FrameSize(style, exStyle);
    client.DeflateRect(frame.cx, frame.cy);
    client.top += CaptionHeight(style, exStyle);
    // The scroll bars take their band only where there is room for it.
    if ((style & WS_VSCROLL) && client.Width() >= GetSystemMetrics(SM_CXVSCROLL))
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    if ((style & WS_HSCROLL) && client.Height() >= GetSystemMetrics(SM_CYHSCROLL))
        client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its own frame would give an inverted rectangle; it becomes an empty
    // one instead.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

CRect CaptionRect(const Window& window) {
    const int height = CaptionHeight(window.style, window.exStyle);
    if (height == 0)
        return {};
    // The frame of a captioned window lies around the caption; the caption's last row is the
    // line that separates it from the client area.
    const CSize frame =
        FrameSize(window.style, window.exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    // With a frame of 3 and a height of 19 the caption covers rows 3 to 20, and row 21 is the
    // separating line that Paint draws.
    return CRect(frame.cx, frame.cy, window.rect.Width() - frame.cx, frame.cy + height - 1);
}

CRect CaptionButtonRect(const Window& window, LRESULT which) {
    const CRect caption = CaptionRect(window);
    if (caption.IsRectEmpty() || !(window.style & WS_SYSMENU))
        return {};
    const bool tool = IsToolWindow(window.exStyle);
    const int height = caption.Height() - 4;
    const int width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int top = caption.top + 2;
    const CRect close(caption.right - 2 - width, top, caption.right - 2, top + height);
    // Either style makes room for both boxes; Paint draws the one whose style is missing as
    // inactive. Tool windows have neither.
    const bool sizeBoxes = !tool && (window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    switch (which) {
    case HTCLOSE:
        return close;
    case HTMAXBUTTON:
        // With a width of 16, the maximise box lies 18 pixels to the left of the close box and the
        // minimise box 34. So those two touch each other, while the close box stands 2 pixels
        // apart.
        return sizeBoxes ? close - CPoint(width + 2, 0) : CRect();
    case HTMINBUTTON:
        return sizeBoxes ? close - CPoint(2 * width + 2, 0) : CRect();
    case HTSYSMENU:
        if (tool)
            return {};
        // A square one pixel inside the caption at the left, top and bottom; Paint stretches the
        // icon to fill it.
        return CRect(caption.left + 1, caption.top + 1, caption.left + 1 + caption.Height() - 2,
                     caption.bottom - 1);
    default:
        return {};
    }
}

LRESULT HitTest(const Window& window, POINT screen) {
    const CRect rect = window.ScreenRect();
    if (!rect.PtInRect(screen))
        return HTNOWHERE;
    // Once the client area is ruled out, everything below deals with the frame, the caption and
    // the bars.
    if (window.ScreenClient().PtInRect(screen))
        return HTCLIENT;
    const CPoint p(CPoint(screen) - rect.TopLeft());
    // A minimised window is its caption alone: its boxes work, the rest moves it.
    if (window.IsIconic())
        return CaptionBoxAt(window, p).value_or(HTCAPTION);
    const int w = rect.Width();
    const int h = rect.Height();
    // A maximised window is not sized by its border, so its frame falls through to the tests
    // below.
    if ((window.style & WS_THICKFRAME) && !window.IsZoomed()) {
        const int band = GetSystemMetrics(SM_CXFRAME);
        // Corners reach further along the border than the border is thick: 22 pixels for a band of
        // 4 and a caption box size of 18. The halves of width and height keep the corners of a
        // small window from overlapping.
        const int corner = std::min({GetSystemMetrics(SM_CXSIZE) + band, w / 2, h / 2});
        const bool left = p.x < band;
        const bool right = p.x >= w - band;
        const bool top = p.y < band;
        const bool bottom = p.y >= h - band;
        if (top || bottom) {
            if (p.x < corner)
                return top ? HTTOPLEFT : HTBOTTOMLEFT;
            if (p.x >= w - corner)
                return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
            return top ? HTTOP : HTBOTTOM;
        }
        // The same corner length applies along the sides, so each corner zone has the shape of an
        // L.
        if (left || right) {
            if (p.y < corner)
                return left ? HTTOPLEFT : HTTOPRIGHT;
            if (p.y >= h - corner)
                return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
            return left ? HTLEFT : HTRIGHT;
        }
    }
    if (ScrollBarRect(window, 1).PtInRect(p))
        return HTVSCROLL;
    if (ScrollBarRect(window, 0).PtInRect(p))
        return HTHSCROLL;
    if (CaptionRect(window).PtInRect(p))
        return CaptionBoxAt(window, p).value_or(HTCAPTION);
    // What remains is not covered by any part above, such as a fixed frame or the square where two
    // scroll bars meet.
    return HTBORDER;
}

namespace {

// Null until a handler is set, which both TrackScrollBar and Paint allow for. Nothing here deletes
// it.
ScrollBarHandler* g_scrollBars = nullptr;

} // namespace

void SetScrollBarHandler(ScrollBarHandler* handler) {
    g_scrollBars = handler;
}

// A bar of 1 is the vertical one and 0 the horizontal one. The band is taken to lie just beyond
// the right or bottom side of the stored client area.
CRect ScrollBarRect(const Window& window, int bar) {
    const DWORD style = bar ? WS_VSCROLL : WS_HSCROLL;
    if (!(window.style & style))
        return {};
    const CRect client = window.client - window.rect.TopLeft();
    const CRect band = bar ? CRect(client.right, client.top,
                                   client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom)
                           : CRect(client.left, client.bottom, client.right,
                                   client.bottom + GetSystemMetrics(SM_CYHSCROLL));
    // A bar that found no room has no band.
    const CRect inside = ClientFromWindow(window.style & ~(WS_HSCROLL | WS_VSCROLL), window.exStyle,
                                          CRect(0, 0, window.rect.Width(), window.rect.Height()));
    // The area computed without bars reaches right up to the frame. If ClientFromWindow left a bar
    // out, its supposed band lies on the frame, and the intersection is empty.
    return band & inside;
}

void TrackScrollBar(HWND hwnd, int bar, POINT screen) {
    if (g_scrollBars)
        g_scrollBars->Track(hwnd, bar, screen);
}

namespace {

// Fills a ring of `width` pixels just inside the rectangle, and moves the rectangle inside it.
void FillRing(HDC dc, RECT& rect, int width, int colorIndex) {
    // A system colour brush is shared and must not be deleted. The four sides overlap at the
    // corners, which does not show with a single colour.
    const HBRUSH brush = GetSysColorBrush(colorIndex);
    const RECT sides[4] = {
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + width, rect.bottom},
        {rect.right - width, rect.top, rect.right, rect.bottom},
    };
    for (const RECT& side : sides)
        FillRect(dc, &side, brush);
    InflateRect(&rect, -width, -width);
}

// The caption's colour runs from the caption colour on the left to its gradient colour on
// the right, column by column; neighbouring columns of one colour are filled together.
void FillCaption(HDC dc, const CRect& rect, bool active) {
    const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF to =
        GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    const int width = std::max(rect.Width(), 1);
    const auto colourAt = [&](int x) {
        // Column x takes x / width of the way to the second colour: a channel going from 0 to 200
        // across 100 columns is 100 at column 50. The difference is taken as an int because it is
        // negative where a channel falls.
        auto mix = [&](BYTE a, BYTE b) {
            return static_cast<BYTE>(a + (static_cast<int>(b) - a) * x / width);
        };
        return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                   mix(GetBValue(from), GetBValue(to)));
    };
    for (int x = 0; x < rect.Width();) {
        const COLORREF colour = colourAt(x);
        int end = x + 1;
        while (end < rect.Width() && colourAt(end) == colour)
            ++end;
        const HBRUSH brush = CreateSolidBrush(colour);
        const RECT run{rect.left + x, rect.top, rect.left + end, rect.bottom};
        FillRect(dc, &run, brush);
        DeleteObject(brush);
        x = end;
    }
}

// The two fonts are made on first use and kept, so callers must not delete them. If creation
// fails, the null entry makes the next call try again.
HFONT CaptionFont(bool small) {
    static HFONT fonts[2] = {};
    HFONT& font = fonts[small ? 1 : 0];
    if (!font) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        font = CreateFontIndirectW(small ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
    }
    return font;
}

} // namespace

void Paint(const Window& window, HDC dc) {
    const bool active = window.ncActive;
    RECT rect{0, 0, window.rect.Width(), window.rect.Height()};
    const DWORD style = window.style;
    const DWORD exStyle = window.exStyle;
    if (style & WS_THICKFRAME) {
        // BF_ADJUST moves the rectangle inside the edge just drawn, so the ring fills only the
        // rest of the frame: with a frame of 4 and an edge of 2 it is 2 pixels wide.
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillRing(dc, rect, GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXEDGE),
                 active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillRing(dc, rect, GetSystemMetrics(SM_CXDLGFRAME) - GetSystemMetrics(SM_CXEDGE),
                 COLOR_3DFACE);
    } else if (style & WS_BORDER) {
        FillRing(dc, rect, GetSystemMetrics(SM_CXBORDER), COLOR_WINDOWFRAME);
    }

    const CRect caption = CaptionRect(window);
    if (!caption.IsRectEmpty()) {
        const bool tool = IsToolWindow(exStyle);
        FillCaption(dc, caption, active);
        // This is the row that CaptionRect leaves out of the caption's height.
        const RECT line{caption.left, caption.bottom, caption.right, caption.bottom + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
        // Starts as the whole caption and is narrowed by the icon on the left and by each box on
        // the right, so the title runs under neither.
        CRect text = caption;
        text.left += 2;
        const CRect systemBox = CaptionButtonRect(window, HTSYSMENU);
        if (!systemBox.IsRectEmpty()) {
            // The window's own small icon comes first, then the small icon of its class, then the
            // class's large one.
            HICON icon = window.smallIcon;
            if (!icon && window.windowClass)
                icon = window.windowClass->smallIcon ? window.windowClass->smallIcon
                                                     : window.windowClass->icon;
            // The title starts after the icon; a caption without one has no gap for it.
            if (icon) {
                DrawIconEx(dc, systemBox.left, systemBox.top, icon, systemBox.Width(),
                           systemBox.Height(), 0, nullptr, DI_NORMAL);
                text.left = systemBox.right + 2;
            }
        }
        struct Box {
            LRESULT hit;
            UINT glyph;
            bool enabled;
        };
        const bool noClose = window.windowClass && (window.windowClass->style & CS_NOCLOSE);
        const Box boxes[] = {
            {HTCLOSE, DFCS_CAPTIONCLOSE, !noClose},
            {HTMAXBUTTON, window.IsZoomed() ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
             (style & WS_MAXIMIZEBOX) != 0},
            {HTMINBUTTON, window.IsIconic() ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN,
             (style & WS_MINIMIZEBOX) != 0},
        };
        for (const Box& box : boxes) {
            CRect place = CaptionButtonRect(window, box.hit);
            if (place.IsRectEmpty())
                continue;
            // Taking the minimum makes the order of the boxes irrelevant: the title ends 2 pixels
            // before the leftmost box that is present.
            text.right = std::min<LONG>(text.right, place.left - 2);
            DrawFrameControl(dc, place, DFC_CAPTION,
                             box.glyph | (window.pressedBox == box.hit ? DFCS_PUSHED : 0) |
                                 (box.enabled ? 0 : DFCS_INACTIVE));
        }
        const HGDIOBJ oldFont = SelectObject(dc, CaptionFont(tool));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawTextW(dc, window.text.c_str(), static_cast<int>(window.text.size()), text,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The device context belongs to the caller, so its font is put back.
        SelectObject(dc, oldFont);
    }

    // The scroll bars, then the edges around them and the client area.
    if (style & (WS_HSCROLL | WS_VSCROLL)) {
        if (g_scrollBars) {
            g_scrollBars->Paint(window.handle, dc);
        } else {
            for (int bar : {0, 1}) {
                const CRect band = ScrollBarRect(window, bar);
                FillRect(dc, band, GetSysColorBrush(COLOR_SCROLLBAR));
            }
        }
    }
    // The edge runs around the scroll bars as well, so the client rectangle is widened by their
    // bands first; a bar that found no room adds 0.
    CRect client = window.client - window.rect.TopLeft();
    if (style & WS_VSCROLL)
        client.right += ScrollBarRect(window, 1).Width();
    if (style & WS_HSCROLL)
        client.bottom += ScrollBarRect(window, 0).Height();
    if (exStyle & WS_EX_CLIENTEDGE) {
        // The edge is drawn just outside the rectangle, in the space that FrameSize added for it.
        client.InflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        DrawEdge(dc, client, EDGE_SUNKEN, BF_RECT);
    } else if (exStyle & WS_EX_STATICEDGE) {
        client.InflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
        DrawEdge(dc, client, BDR_SUNKENOUTER, BF_RECT);
    }
}

// Captions need no test of their own, since WS_CAPTION is made of WS_BORDER and WS_DLGFRAME.
bool HasFrame(const Window& window) {
    return (window.style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL)) ||
           (window.exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

void PaintNow(HWND hwnd, HRGN region) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    if (!w || !HasFrame(*w))
        return;
    // What cannot be drawn while drawing is off (a caption whose text changed, say) is drawn
    // once it is on again.
    if (w->IsRedrawOff()) {
        w->frameNeeded = true;
        return;
    }
    // WM_NCPAINT passes 1 in place of a region when the whole frame is to be drawn. Neither 0 nor
    // 1 is a region handle, so only larger values are used for clipping.
    const bool part = reinterpret_cast<ULONG_PTR>(region) > 1;
    const HDC dc = GetDCEx(hwnd, region, DCX_WINDOW | (part ? DCX_INTERSECTRGN : 0));
    if (!dc)
        return;
    const CRect client = w->client - w->rect.TopLeft();
    // With the client area cut out of the clipping, drawing the frame cannot disturb what the
    // window has painted there.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    Paint(*w, dc);
    ReleaseDC(hwnd, dc);
}

// Opposite corners lie on one diagonal and share a cursor, and the grow box counts as a bottom
// right corner. Null tells the caller that the hit is not on a part that sizes the window.
LPCWSTR SizingCursor(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return nullptr;
    }
}

} // namespace platform::user::nonclient
