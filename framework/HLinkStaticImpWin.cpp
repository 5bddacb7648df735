#include "framework/HLinkStaticImpWin.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CVNHLinkStaticImpWin, CStatic)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CVNHLinkStaticImpWin::ReleaseWindow() {
    if (GetSafeHwnd() != nullptr)
        UnsubclassWindow();
}

void CVNHLinkStaticImpWin::Refresh() {
    CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (parent == nullptr)
        return;
    // The link draws its text alone, over what its parent shows there (a dialog's picture).
    // That is drawn again first: the text in its other colour would otherwise land on the old
    // one and both would show.
    CRect area;
    GetWindowRect(area);
    parent->ScreenToClient(area);
    parent->RedrawWindow(area, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CVNHLinkStaticImpWin::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    ModifyStyle(0, SS_NOTIFY);
}

void CVNHLinkStaticImpWin::OnPaint() {
    CPaintDC dc(this);
    CVNGdiPlusDraw graphics(dc.GetSafeHdc());
    Paint(graphics);
}

void CVNHLinkStaticImpWin::OnMouseMove(UINT flags, CPoint point) {
    CStatic::OnMouseMove(flags, point);
    if (!m_tracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = GetSafeHwnd();
        track.dwHoverTime = HOVER_DEFAULT;
        m_tracking = ::TrackMouseEvent(&track) != FALSE;
    }
    if (!m_hovering) {
        m_hovering = true;
        Refresh();
    }
}

void CVNHLinkStaticImpWin::OnMouseLeave() {
    m_tracking = false;
    if (m_hovering) {
        m_hovering = false;
        Refresh();
    }
}

void CVNHLinkStaticImpWin::OnLButtonDown(UINT flags, CPoint point) {
    CStatic::OnLButtonDown(flags, point);
    OnClick(point);
}

BOOL CVNHLinkStaticImpWin::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // The window's own answer, so the class every static shares keeps its arrow.
    if (HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kLinkCursorId))) {
        ::SetCursor(cursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(window, hitTest, message);
}
