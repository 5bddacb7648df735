/*
 * Paints the window text as a single line in a bar docked at the bottom. The text is kept by the
 * window itself: OnSetText lets it be stored and asks for a repaint, and OnPaint reads it back.
 */
#include "tests/example/program/StatusBar.h"

#include "platform/afx/PaintDc.h"

BEGIN_MESSAGE_MAP(CExampleStatusBar, CControlBar)
ON_WM_PAINT()
ON_MESSAGE(WM_SETTEXT, &CExampleStatusBar::OnSetText)
END_MESSAGE_MAP()

BOOL CExampleStatusBar::Create(CWnd* pParentWnd) {
    return CControlBar::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                               CRect(0, 0, 0, 0), pParentWnd, AFX_IDW_STATUS_BAR);
}

CSize CExampleStatusBar::CalcFixedLayout(BOOL bStretch, BOOL) {
    // The huge width lets the frame's layout cut the bar to the space available; the height is
    // always 20.
    return CSize(bStretch ? 32767 : 200, 20);
}

void CExampleStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CString text;
    GetWindowText(text);
    dc.SetBkMode(TRANSPARENT);
    client.left += 4;
    dc.DrawText(text, &client, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CExampleStatusBar::OnSetText(WPARAM, LPARAM) {
    // The default handling stores the text first, so the repaint shows the new one.
    const LRESULT result = Default();
    Invalidate();
    return result;
}
