// Tooltips of windows: the thread's tooltip control and the tool under the mouse.

#include "platform/afx/AfxApi.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/Wnd.h"

#include <cstdlib>

namespace {

// The thread's tooltip control: owned by the top-level window of the first window that
// needed it, and forgotten when that window takes it along.
class ThreadToolTip : public CToolTipCtrl {
protected:
    void PostNcDestroy() override {
        AFX_MODULE_THREAD_STATE& state = *AfxGetModuleThreadState();
        // The shared state is reset only if it still points to this control. The tool needs no
        // TTM_DELTOOLW, since it went with the window.
        if (state.m_pToolTip == this) {
            state.m_pToolTip = nullptr;
            state.m_pLastHit = nullptr;
            state.m_nLastHit = -1;
        }
        delete this;
    }
};

bool IsMouseMove(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

// Accepts client messages, the wheel among them, and the non-client range, so a press on the
// caption hides a tip too.
bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Where the mouse message happened, in screen coordinates.
CPoint ScreenPointOf(const MSG& msg) {
    // The casts to short keep the sign, which matters on a monitor left of the primary one: 0xFFF6
    // becomes -10, not 65526.
    CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    // Non-client and wheel messages already carry screen coordinates, and converting them again
    // would shift the point.
    const bool screen = (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) ||
                        msg.message == WM_MOUSEWHEEL;
    if (!screen)
        ::ClientToScreen(msg.hwnd, &point);
    return point;
}

void ForgetLastTool(AFX_MODULE_THREAD_STATE& state) {
    // The control finds the tool by the hwnd and uId in m_lastInfo, so this must run before
    // m_lastInfo is overwritten.
    if (state.m_pToolTip && state.m_nLastHit != -1)
        state.m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state.m_lastInfo));
    state.m_pLastHit = nullptr;
    state.m_nLastHit = -1;
}

} // namespace

// The state is made on the first call, and each later call returns the same object.
AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* state = new AFX_MODULE_THREAD_STATE;
    return state;
}

BOOL CWnd::EnableToolTips(BOOL bEnable) {
    const BOOL wasEnabled = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~WF_TOOLTIPS;
        // Only a tool registered for this window is removed; another window's tip stays.
        if (AfxGetModuleThreadState()->m_pLastHit == this)
            ForgetLastTool(*AfxGetModuleThreadState());
    }
    return wasEnabled;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    // The call returns the window itself when the point hits no child, and null when it lies
    // outside. Both mean no tool.
    if (!child || child == m_hWnd)
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(child);
        pTI->uFlags |= TTF_IDISHWND;
        // The control asks for the text through a notification when it is about to show the tip.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return ::GetDlgCtrlID(child);
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
    if (!IsMouseMessage(pMsg->message) || !m_hWnd ||
        (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return;
    AFX_MODULE_THREAD_STATE& state = *AfxGetModuleThreadState();
    if (!state.m_pToolTip) {
        auto* tip = new ThreadToolTip;
        CWnd* owner = GetTopLevelParent();
        if (!tip->Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
            delete tip;
            return;
        }
        // The pointer is stored only after Create() succeeded, so a failed attempt is repeated at
        // the next mouse message.
        state.m_pToolTip = tip;
        tip->Activate(TRUE);
    }
    CToolTipCtrl* tip = state.m_pToolTip;
    if (!IsMouseMove(pMsg->message)) {
        // A button or the wheel hides the tip until the mouse reaches another tool.
        tip->RelayEvent(pMsg);
        return;
    }

    // The message may belong to a child or to the non-client area, so the point goes through
    // screen coordinates to reach this window's client area.
    CPoint point = ScreenPointOf(*pMsg);
    ScreenToClient(&point);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    const INT_PTR hit = OnToolHitTest(point, &ti);
    if (!ti.hwnd)
        ti.hwnd = m_hWnd;
    // Comparing ids alone is not enough: two controls with id 5 give the same hit but differ in
    // uId, and the tool must change between them.
    const bool sameTool =
        state.m_pLastHit == this && state.m_nLastHit == hit &&
        (hit == -1 || (state.m_lastInfo.hwnd == ti.hwnd && state.m_lastInfo.uId == ti.uId));
    if (!sameTool) {
        ForgetLastTool(state);
        if (hit != -1) {
            tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            state.m_pLastHit = this;
            state.m_nLastHit = hit;
            state.m_lastInfo = ti;
            // The text may be freed just below, so the saved copy must not keep the pointer.
            state.m_lastInfo.lpszText = nullptr;
        }
    }
    // Text from an override of OnToolHitTest() must come from malloc, as it is released here. The
    // callback marker and resource ids are not heap pointers and are left out.
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(ti.lpszText))
        std::free(ti.lpszText);

    // The control sees the move over the tool's own window, in that window's coordinates.
    MSG relay = *pMsg;
    relay.message = WM_MOUSEMOVE;
    relay.hwnd = m_hWnd;
    // With TTF_IDISHWND the tool is the window in uId; otherwise it is an area of ti.hwnd.
    if (hit != -1)
        relay.hwnd = (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : ti.hwnd;
    CPoint at = ScreenPointOf(*pMsg);
    ::ScreenToClient(relay.hwnd, &at);
    relay.lParam = MAKELPARAM(at.x, at.y);
    tip->RelayEvent(&relay);
}

void CWnd::CancelToolTips(BOOL) {
    if (CToolTipCtrl* tip = AfxGetModuleThreadState()->m_pToolTip)
        tip->Pop();
}

namespace platform::afx {

void CancelToolTipsOutside(const MSG& msg) {
    AFX_MODULE_THREAD_STATE& state = *AfxGetModuleThreadState();
    if (!IsMouseMove(msg.message) || state.m_nLastHit == -1 || !state.m_pLastHit)
        return;
    // The walk climbs from the window under the mouse. Meeting the tool's window on the way means
    // the mouse is still inside it, and the tool stays.
    for (HWND hWnd = msg.hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (hWnd == state.m_pLastHit->m_hWnd)
            return;
    }
    ForgetLastTool(state);
}

} // namespace platform::afx
