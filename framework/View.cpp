/*
 * Scrolls a view by moving the origin its view tool holds, and paints it through an optional back
 * buffer. Wheel, scroll-bar and automatic scrolling go through ScrollAxisBy, which moves the
 * origin and the bar together; ScrollContent then shifts the pixels already on screen and repaints
 * the uncovered strips. UpdateScrollBars works the other way, deriving each bar's range and
 * position from the origin. InitializeView has to run first, once the window has its parent,
 * because without a view tool the origin stays at 0, 0.
 */
#include "framework/View.h"

#include "framework/AbstractDocument.h"
#include "framework/GraphicsImage.h"
#include "framework/VNDocument.h"
#include "framework/VNGdiPlusDraw.h"
#include "framework/WinBasePageFrame.h"

#include "platform/afx/Document.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/ScrollBar.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CVNView, CVNWinView)

CVNView::CVNView() = default;

CVNView::~CVNView() {
    // The graphics object draws on the back buffer, so it must go before the buffer does.
    m_viewTool.reset();
    m_backGraphics.reset();
    m_backBuffer.reset();
}

CVNPrintIFace* CVNView::GetPrintManager() {
    auto* document = dynamic_cast<CVNAbstractDocument*>(m_pDocument);
    return document ? document->GetPrintInterface() : nullptr;
}

void CVNView::OnLButtonDown(const POINT&) {
    // Capture brings the button-up here even when the mouse is let go outside the window.
    if (::GetCapture() != m_hWnd)
        SetCapture();
}

void CVNView::OnLButtonUp(const POINT&) {
    // Runs while the mouse is still captured, so an override can finish its work before capture is
    // lost.
    OnLButtonReleasing();
    ::ReleaseCapture();
}

CVNDocument* CVNView::GetDocument() {
    return dynamic_cast<CVNDocument*>(m_pDocument);
}

void CVNView::GetOrigin(POINT& origin) {
    origin = POINT{0, 0};
    if (m_viewTool)
        m_viewTool->GetOffset(origin);
}

void CVNView::SetOrigin(const POINT& origin) {
    // Without a view tool the new origin is silently dropped.
    if (m_viewTool)
        m_viewTool->SetOffset(origin);
}

void CVNView::GetContentRect(RECT& rect) {
    POINT origin;
    GetOrigin(origin);
    SIZE size;
    GetContentSize(size);
    rect = RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

void CVNView::GetScrollRange(CScrollBar* bar, int& min, int& max) {
    min = max = 0;
    if (bar)
        bar->GetScrollRange(&min, &max);
}

void CVNView::SetScrollInfo(CScrollBar* bar, int min, int max, int page, int pos, int) {
    if (!bar)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = min;
    info.nMax = max;
    // One less than the visible extent. For content that just fits, a range of 0 to 199 with 200
    // pixels visible, the page is 199 and does not cover the whole range, so Windows does not
    // treat the bar as unnecessary.
    info.nPage = static_cast<UINT>(std::max(page - 1, 0));
    info.nPos = pos;
    bar->SetScrollInfo(&info, TRUE);
}

void CVNView::ResetScrollBars() {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // A line is 5% of the client area and a page 90%, so a page step keeps some of the old view in
    // sight: 1000 pixels give steps of 50 and 900.
    m_horzLineStep = static_cast<int>(w * 0.05);
    m_vertLineStep = static_cast<int>(h * 0.05);
    m_horzPageStep = static_cast<int>(w * 0.9);
    m_vertPageStep = static_cast<int>(h * 0.9);
    SIZE size;
    GetContentSize(size);
    // Position 0 is provisional. The origin is not moved here, so callers follow with
    // UpdateScrollBars to bring the bars back in line with it.
    SetScrollInfo(GetVertScrollBar(), 0, std::max(size.cy + 2 * kMargin, h) - 1, h, 0);
    SetScrollInfo(GetHorzScrollBar(), 0, std::max(size.cx + 2 * kMargin, w) - 1, w, 0);
}

void CVNView::UpdateAxis(CScrollBar* bar, int clientEnd, int contentStart, int contentEnd,
                         int totalStart, int totalEnd) {
    if (!bar)
        return;
    const int extent = clientEnd;
    int totalMargin = kMargin;
    int contentMargin = kMargin;
    // Anything smaller than the window gets half the spare room as margin on each side instead of
    // kMargin: 300 pixels in a window of 500 get 100.
    if (extent > totalEnd - totalStart)
        totalMargin = static_cast<int>((extent - (totalEnd - totalStart)) * 0.5);
    if (extent > contentEnd - contentStart)
        contentMargin = static_cast<int>((extent - (contentEnd - contentStart)) * 0.5);
    // Where the scrollable area starts in window coordinates, for the total and for the content
    // alone; a negative start has been scrolled out of sight.
    const int a = totalStart - totalMargin;
    const int b = contentStart - contentMargin;
    int max = 0;
    int pos = 0;
    if (a > 0 && b > 0) {
        max = std::max({extent, contentEnd + contentMargin, totalEnd + totalMargin}) - 1;
    } else {
        // At least one start is zero or less, so s is too and the position cannot be negative.
        // Content from 50 to 350 in a window of 500 has margins of 100: s is -50, the range ends
        // at 500 + 50 - 1 = 549 and the position is 50.
        const int s = std::min(a, b);
        max = std::max({clientEnd, contentEnd + contentMargin, totalEnd + totalMargin}) - s - 1;
        pos = -s;
    }
    int min = 0;
    int oldMax = 0;
    GetScrollRange(bar, min, oldMax);
    SetScrollInfo(bar, min, max, extent, pos);
}

void CVNView::UpdateScrollBars() {
    CRect client;
    GetClientRect(&client);
    RECT content;
    GetContentRect(content);
    RECT total = content;
    RECT extra;
    if (GetExtraRect(extra))
        ::UnionRect(&total, &content, &extra);
    UpdateAxis(GetHorzScrollBar(), client.Width(), content.left, content.right, total.left,
               total.right);
    UpdateAxis(GetVertScrollBar(), client.Height(), content.top, content.bottom, total.top,
               total.bottom);
}

void CVNView::OnContentChanged() {
    // The order matters: the reset puts both bars at 0, and the update then restores the positions
    // that match the unchanged origin.
    ResetScrollBars();
    UpdateScrollBars();
}

void CVNView::ResetOrigin() {
    ResetScrollBars();
    CRect client;
    GetClientRect(&client);
    SIZE size;
    GetContentSize(size);
    // Centred even when the content is wider than the window: 1000 pixels in 600 start at -200.
    // Content too tall starts 5 pixels below the top instead, so that its beginning shows.
    const int x = static_cast<int>((client.Width() - size.cx) * 0.5);
    const int y =
        client.Height() > size.cy ? static_cast<int>((client.Height() - size.cy) * 0.5) : 5;
    SetOrigin(POINT{x, y});
    UpdateScrollBars();
}

void CVNView::ScrollContent(int dx, int dy) {
    if (dx != 0 || dy != 0)
        ScrollClient(0, dx, dy);
}

void CVNView::OnWheel(bool horizontal, int notches) {
    POINT before;
    GetOrigin(before);
    CScrollBar* bar = horizontal ? GetHorzScrollBar() : GetVertScrollBar();
    if (!bar)
        return;
    // Positive notches scroll towards the start: one notch with a step of 50 gives -50, which
    // moves the origin and the content 50 pixels down or right.
    const int d = -(notches * (horizontal ? m_horzLineStep : m_vertLineStep));
    const int position = bar->GetScrollPos();
    if (horizontal)
        ScrollHorzBy(d);
    else
        ScrollVertBy(d);
    bar->SetScrollPos(position + d, TRUE);
    POINT after;
    GetOrigin(after);
    // The shift is measured from the origin, not taken from d, so the pixels move exactly as far
    // as the origin did.
    ScrollContent(after.x - before.x, after.y - before.y);
    UpdateScrollBars();
}

namespace {

// The new position of one axis for a scroll-bar code; 0xFF (no code) keeps it.
int NewPosition(CScrollBar* bar, UINT code, int thumbPos, int lineStep, int pageStep) {
    if (!bar)
        return 0;
    const int p = bar->GetScrollPos();
    switch (code) {
    case SB_LINEUP:
        // Line steps are not limited, unlike page steps; ScrollAxisBy widens the range when one
        // passes an end.
        return p - lineStep;
    case SB_LINEDOWN:
        return p + lineStep;
    case SB_PAGEUP:
        return std::max(p - pageStep, 0);
    case SB_PAGEDOWN:
        return std::min(p + pageStep, bar->GetScrollLimit());
    case SB_THUMBTRACK:
        return thumbPos;
    default:
        return p;
    }
}

} // namespace

bool CVNView::OnScroll(UINT codes, int thumbPos) {
    // The low byte is the horizontal code and the next one the vertical. An idle axis needs 0xFF,
    // since 0 is SB_LINEUP: 0xFF01 scrolls one line right and leaves the vertical axis alone.
    const UINT horzCode = codes & 0xFF;
    const UINT vertCode = (codes >> 8) & 0xFF;
    CScrollBar* horz = GetHorzScrollBar();
    CScrollBar* vert = GetVertScrollBar();
    // An axis without a bar stays where it is.
    const int dx = horz ? NewPosition(horz, horzCode, thumbPos, m_horzLineStep, m_horzPageStep) -
                              horz->GetScrollPos()
                        : 0;
    const int dy = vert ? NewPosition(vert, vertCode, thumbPos, m_vertLineStep, m_vertPageStep) -
                              vert->GetScrollPos()
                        : 0;
    POINT before;
    GetOrigin(before);
    const bool result = ScrollBy(dx, dy);
    // The ranges are worked out afresh only when scrolling ends; until then ScrollAxisBy can widen
    // them but nothing here shrinks them under the moving thumb.
    if (horzCode == SB_ENDSCROLL || vertCode == SB_ENDSCROLL) {
        UpdateScrollBars();
    } else {
        POINT after;
        GetOrigin(after);
        ScrollContent(after.x - before.x, after.y - before.y);
    }
    return result;
}

bool CVNView::ScrollBy(int dx, int dy) {
    ScrollHorzBy(dx);
    ScrollVertBy(dy);
    return true;
}

bool CVNView::ScrollAxisBy(CScrollBar* bar, int d, bool horizontal) {
    if (!bar || d == 0)
        return false;
    // Passing an end widens the range instead of stopping. With a range of 0 to 999 and a limit of
    // 800, going from 30 by -50 gives -20: the maximum becomes 1019 and the position 0. Going from
    // 780 by 50 gives 830, and the maximum becomes 1029.
    int n = bar->GetScrollPos() + d;
    const int limit = bar->GetScrollLimit();
    if (n < 0 || n > limit) {
        int min = 0;
        int max = 0;
        bar->GetScrollRange(&min, &max);
        if (n < min) {
            max += -n;
            n = 0;
        } else {
            max += n - limit;
        }
        bar->SetScrollRange(min, max, TRUE);
    }
    POINT origin;
    // The origin moves against the scroll and by the full d, even where the bar's position was
    // held at 0.
    GetOrigin(origin);
    (horizontal ? origin.x : origin.y) -= d;
    SetOrigin(origin);
    bar->SetScrollPos(n, TRUE);
    return true;
}

bool CVNView::ScrollHorzBy(int d) {
    return ScrollAxisBy(GetHorzScrollBar(), d, true);
}

bool CVNView::ScrollVertBy(int d) {
    return ScrollAxisBy(GetVertScrollBar(), d, false);
}

void CVNView::AutoScroll(int dx, int dy) {
    // Movements of up to 4 pixels on both axes are ignored; once either is larger, both are
    // applied.
    if (std::abs(dx) <= 4 && std::abs(dy) <= 4)
        return;
    int contentDx = 0;
    int contentDy = 0;
    if (CScrollBar* bar = GetHorzScrollBar(); bar && dx != 0) {
        const int position = bar->GetScrollPos();
        ScrollHorzBy(dx);
        bar->SetScrollPos(position + dx, TRUE);
        contentDx = -dx;
    }
    if (CScrollBar* bar = GetVertScrollBar(); bar && dy != 0) {
        const int position = bar->GetScrollPos();
        ScrollVertBy(dy);
        bar->SetScrollPos(position + dy, TRUE);
        contentDy = -dy;
    }
    ScrollContent(contentDx, contentDy);
    UpdateScrollBars();
}

void CVNView::ScrollClient(int, int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    CRect client;
    GetClientRect(&client);
    ScrollWindow(&client, dx, dy);
    // For a scroll up or left along one axis, the strip to repaint is widened by an edge and a
    // scroll-bar metric. With 19 for these, a width of 500 and dx of -50, it runs from 431 to 500.
    int extra = 0;
    if (dx == 0 && dy < 0)
        extra = ::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYVSCROLL);
    else if (dy == 0 && dx < 0)
        extra = ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXHSCROLL);
    CRect band = client;
    if (dx > 0)
        band.right = client.left + dx;
    else
        band.left = client.right - extra + dx;
    if (dx != 0 && band.Width() > 0 && band.Height() > 0)
        InvalidateRect(&band, TRUE);
    band = client;
    if (dy > 0)
        band.bottom = client.top + dy;
    else
        band.top = client.bottom - extra + dy;
    if (dy != 0 && band.Width() > 0 && band.Height() > 0)
        InvalidateRect(&band, TRUE);
    // Paints the strips at once, so that a following scroll does not shift areas still waiting to
    // be drawn.
    UpdateWindow();
}

void CVNView::CreateBackBuffer(int cx, int cy) {
    if (!UsesBackBuffer())
        return;
    cx = std::max(cx, 1);
    cy = std::max(cy, 1);
    if (m_backBuffer && m_backBuffer->IsValid()) {
        const int w = static_cast<int>(m_backBuffer->GetWidth());
        const int h = static_cast<int>(m_backBuffer->GetHeight());
        if (w >= cx && h >= cy)
            return;
        // The buffer only grows, each side on its own: 800 by 600 asked for 500 by 900 becomes 800
        // by 900. Shrinking the window therefore costs no new buffer.
        cx = std::max(w, cx);
        cy = std::max(h, cy);
    }
    // Released before its buffer is replaced, because it draws on that buffer. It also stays null
    // if the new one fails, which is what Paint tests.
    m_backGraphics.reset();
    auto image = std::make_unique<GraphicsImage>();
    image->Create(cx, cy, GraphicsImage::kFormat32bppARGB);
    // A buffer that cannot be made (a huge window) leaves painting direct.
    if (!image->IsValid()) {
        m_backBuffer.reset();
        return;
    }
    m_backBuffer = std::move(image);
    m_backGraphics = std::make_unique<CVNGdiPlusDraw>(*m_backBuffer);
}

void CVNView::ResizeBackBuffer(int cx, int cy) {
    // The sizes passed in serve only to skip a window reduced to nothing; the buffer follows the
    // client rectangle.
    if (!UsesBackBuffer() || (cx == 0 && cy == 0))
        return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0)
        CreateBackBuffer(client.Width(), client.Height());
}

void CVNView::ApplyOrigin(IVNGraphics& g) {
    POINT origin;
    GetOrigin(origin);
    g.Translate(origin.x, origin.y);
}

void CVNView::Paint(IVNGraphics& g, const RECT&) {
    const bool buffered = UsesBackBuffer() && m_backGraphics;
    IVNGraphics& target = buffered ? static_cast<IVNGraphics&>(*m_backGraphics) : g;
    if (buffered)
        target.BeginDraw();
    // The buffer's graphics object outlives this call, so without the save and restore the origin
    // would be added again at each paint.
    target.SaveTransform();
    ApplyOrigin(target);
    // m_updateRegion must be set before Paint is called. Its box is not shifted by the origin,
    // although the target already is.
    RECT box{};
    m_updateRegion.GetRgnBox(&box);
    const bool drawn = box.right - box.left != 0 && box.bottom - box.top != 0;
    if (drawn)
        DrawContent(target, box);
    target.RestoreTransform();
    if (buffered) {
        target.EndDraw();
        // Only the box was drawn again; the window is clipped to the update region anyway.
        if (drawn) {
            const DoubleRect clip{double(box.left), double(box.top), double(box.right),
                                  double(box.bottom)};
            // Copied at 0, 0 because the origin was already applied when drawing into the buffer.
            g.DrawImage(0, 0, *m_backBuffer, &clip);
        }
    }
}

void CVNView::EraseBackground(IVNGraphics& g, const RECT* rect) {
    CRect area;
    if (rect)
        area = *rect;
    else
        GetClientRect(&area);
    g.BeginPath();
    g.AddRectangle(area.left, area.top, area.Width(), area.Height());
    g.CloseFigure();
    g.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 255, 255), RGB(255, 255, 255)));
}

void CVNView::CreateViewTool() {
    m_viewTool = std::make_unique<CVNViewTool>();
}

void CVNView::InitializeView() {
    // A token buffer of one pixel; ResizeBackBuffer enlarges it to the client size.
    CreateBackBuffer(1, 1);
    // Has to come before ResetOrigin, whose centred origin would otherwise have nowhere to be
    // kept.
    CreateViewTool();
    m_pageFrame = dynamic_cast<CVNWinBasePageFrame*>(GetParent());
    ResetOrigin();
}
