#include "platform/user/NonClient.h"

#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace platform::user::nonclient {

namespace {

bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}
bool IsToolWindow(DWORD exStyle) {
    return (exStyle & WS_EX_TOOLWINDOW) != 0;
}

} // namespace

CSize FrameSize(DWORD style, DWORD exStyle) {
    int border = 0;
    if (style & WS_THICKFRAME)
        border = MetricValue(Metric::SizingFrame);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = MetricValue(Metric::DialogFrame);
    else if (style & WS_BORDER)
        border = MetricValue(Metric::Border);
    if (exStyle & WS_EX_CLIENTEDGE)
        border += MetricValue(Metric::Edge);
    if (exStyle & WS_EX_STATICEDGE)
        border += MetricValue(Metric::Border);
    return CSize(border, border);
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    if (!HasCaption(style))
        return 0;
    return MetricValue(IsToolWindow(exStyle) ? Metric::SmallCaption : Metric::Caption);
}

CRect ClientFromWindow(DWORD style, DWORD exStyle, const RECT& windowRect) {
    CRect client(windowRect);
    const CSize frame = FrameSize(style, exStyle);
    client.DeflateRect(frame.cx, frame.cy);
    client.top += CaptionHeight(style, exStyle);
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
    return CRect(frame.cx, frame.cy, window.rect.Width() - frame.cx, frame.cy + height - 1);
}

CRect CaptionButtonRect(const Window& window, LRESULT which) {
    const CRect caption = CaptionRect(window);
    if (caption.IsRectEmpty() || !(window.style & WS_SYSMENU))
        return {};
    const bool tool = IsToolWindow(window.exStyle);
    const int height = caption.Height() - 4;
    const int width = MetricValue(tool ? Metric::SmallCaptionButton : Metric::CaptionButton) - 2;
    const int top = caption.top + 2;
    const CRect close(caption.right - 2 - width, top, caption.right - 2, top + height);
    const bool sizeBoxes = !tool && (window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    switch (which) {
    case HTCLOSE:
        return close;
    case HTMAXBUTTON:
        return sizeBoxes ? close - CPoint(width + 2, 0) : CRect();
    case HTMINBUTTON:
        return sizeBoxes ? close - CPoint(2 * width + 2, 0) : CRect();
    case HTSYSMENU:
        if (tool)
            return {};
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
    if (window.ScreenClient().PtInRect(screen))
        return HTCLIENT;
    if (window.IsIconic())
        return HTCAPTION;
    const CPoint p(CPoint(screen) - rect.TopLeft());
    const int w = rect.Width();
    const int h = rect.Height();
    if ((window.style & WS_THICKFRAME) && !window.IsZoomed()) {
        const int band = MetricValue(Metric::SizingFrame);
        const int corner = std::min({MetricValue(Metric::CaptionButton) + band, w / 2, h / 2});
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
        if (left || right) {
            if (p.y < corner)
                return left ? HTTOPLEFT : HTTOPRIGHT;
            if (p.y >= h - corner)
                return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
            return left ? HTLEFT : HTRIGHT;
        }
    }
    const CRect caption = CaptionRect(window);
    if (caption.PtInRect(p)) {
        for (LRESULT which : {HTSYSMENU, HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            if (CaptionButtonRect(window, which).PtInRect(p))
                return which;
        }
        return HTCAPTION;
    }
    return HTBORDER;
}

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
