/*
 * Runs a message loop that alternates between waiting for input and doing deferred work once the
 * queue is empty. Run peeks without removing, calls OnIdle while nothing waits, then lets
 * PumpMessage fetch, pre-translate and dispatch one message at a time. IsIdleMessage decides after
 * each pump whether another idle round is due. The methods share m_msgCur, which after WM_QUIT
 * also supplies the exit code.
 */
#include "platform/afx/WinThread.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ImageList.h"
#include "platform/afx/Menu.h"
#include "platform/afx/ThreadState.h"
#include "platform/user/Desktop.h"
#include "platform/user/SessionEnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() {
    platform::afx::State().thread = this;
}

CWinThread::~CWinThread() {
    platform::afx::ThreadState& state = platform::afx::State();
    // Clears the shared pointer only if it still names this object, so a thread object constructed
    // later stays registered.
    if (state.thread == this)
        state.thread = nullptr;
}

CWnd* CWinThread::GetMainWnd() {
    return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run() {
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message queued, so that PumpMessage is the one to take it and
        // pre-translate it.
        while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage() {
    // The session's end asks its question at the turn of a loop; a modal loop that pumps
    // through here gives way at its own next turn.
    if (platform::user::Desktop::Get().Session().GivesWay())
        return TRUE;
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    CWnd* mainWnd = GetMainWnd();
    HWND mainHwnd = mainWnd ? mainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(mainHwnd, pMsg))
        return TRUE;
    if (mainWnd && pMsg->hwnd) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        CWnd* top = target->GetTopLevelParent();
        // The target lies under another top-level window, so the main window gets its chance here.
        if (top && top->m_hWnd != mainHwnd)
            return mainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

// In one idle round Run passes 0, which updates and returns TRUE, then 1, which frees temporaries
// and returns FALSE; the loop then blocks in GetMessageW.
BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* mainWnd = m_pMainWnd;
        auto update = [](CWnd* wnd) {
            if (!wnd || !wnd->m_hWnd || !wnd->IsWindowVisible())
                return;
            AfxCallWndProc(wnd, wnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        };
        update(mainWnd);
        // Frames that are not the main window (floating frames, other top-level frames).
        const auto frames = platform::afx::State().frames;
        for (CFrameWnd* frame : frames) {
            if (frame != mainWnd && frame->m_hWnd && !(frame->GetStyle() & WS_CHILD))
                update(frame);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A second WM_MOUSEMOVE at (40, 50) gives same = true and starts no idle round; a move to
        // (41, 50) does.
        const bool same = pMsg->message == m_lastMouseMessage && pMsg->pt.x == m_lastMousePoint.x &&
                          pMsg->pt.y == m_lastMousePoint.y;
        m_lastMousePoint = pMsg->pt;
        m_lastMouseMessage = pMsg->message;
        return !same;
    }
    return pMsg->message != WM_PAINT;
}
