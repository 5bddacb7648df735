#pragma once
// The user-interface thread of the class library: its main window, the message loop that
// pre-translates every message (accelerators, dialog keys) before dispatching it, and idle
// time, in which frames update their menus, bars and titles (WM_IDLEUPDATECMDUI) and the
// temporary objects of FromHandle are released.

#include "platform/afx/CmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    // A window that stands in for the main window while it is active (in-place frames).
    CWnd* m_pActiveWnd = nullptr;
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    // Pumps messages until WM_QUIT, giving OnIdle the time when the queue is empty; returns
    // ExitInstance's code.
    virtual int Run();
    virtual BOOL PumpMessage();
    // Offers the message to the windows from its target up to the main window, and to the
    // main window when the target is outside it (modeless windows share its accelerators).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Count 0: update the command user interface of the frames; from 1: release temporary
    // objects. TRUE when more idle time is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // Whether the message ends idle time: not a repeated mouse move at the same place, nor
    // painting.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();

private:
    POINT m_lastMousePoint{-1, -1};
    UINT m_lastMouseMessage = 0;
};
