#pragma once
// The class library's free functions: the running application and thread, the program's
// module and resources, the library's window classes, and pumping one message.

#include "platform/afx/AfxTypes.h"
#include "platform/base/String.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/DialogTypes.h"

class CException;
class CToolTipCtrl;
class CWinApp;
class CWinThread;
class CWnd;

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The main window of the running thread (null without one).
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Where resources are looked for: the program's module unless set otherwise.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// A window class of the library with these properties, registered on first use; the name is
// valid for the life of the program.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
// Registers the class unless a class of that name exists already.
BOOL AfxRegisterClass(WNDCLASSW* lpWndClass);

// The library's own window classes, by name, and the flags that register them (with the
// common controls') ahead of their first use.
#define AFX_WND L"AfxWnd"
#define AFX_WNDCONTROLBAR L"AfxControlBar"
#define AFX_WNDMDIFRAME L"AfxMDIFrame"
#define AFX_WNDFRAMEORVIEW L"AfxFrameOrView"
constexpr LONG AFX_WND_REG = 0x00001;
constexpr LONG AFX_WNDCONTROLBAR_REG = 0x00002;
constexpr LONG AFX_WNDMDIFRAME_REG = 0x00004;
constexpr LONG AFX_WNDFRAMEORVIEW_REG = 0x00008;
constexpr LONG AFX_WNDCOMMCTLS_REG = 0x00010;
constexpr LONG AFX_WNDCOMMCTL_LISTVIEW_REG = 0x00100;
constexpr LONG AFX_WNDCOMMCTL_TREEVIEW_REG = 0x00200;
constexpr LONG AFX_WNDCOMMCTL_BAR_REG = 0x00400;
constexpr LONG AFX_WNDCOMMCTL_TAB_REG = 0x00800;
constexpr LONG AFX_WNDCOMMCTL_UPDOWN_REG = 0x01000;
constexpr LONG AFX_WNDCOMMCTL_PROGRESS_REG = 0x02000;
constexpr LONG AFX_WNDCOMMCTL_DATE_REG = 0x04000;
// Registers the classes of the flags; TRUE when every one is there.
BOOL AfxEndDeferRegisterClass(LONG fToRegister);
#define AfxDeferRegisterClass(fClass) AfxEndDeferRegisterClass(fClass)

// Takes one message, lets the thread pre-translate it and dispatches it; FALSE at WM_QUIT.
BOOL AfxPumpMessage();

// Sets the text only when it differs (no flicker, no needless WM_SETTEXT).
void AfxSetWindowText(HWND hWndCtrl, LPCWSTR lpszNew);

// String resource nIDS with "%1" (and "%2") replaced.
void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2);

// A message box owned by the main window (or its active popup) with the application's name
// as caption, through CWinApp::DoMessageBox; the answer is the button's id.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The thread's tooltip control (null until a window with tooltips enabled first needs it),
// and the tool it was last given: the window whose OnToolHitTest found it, its id (-1 for
// none) and its identity.
struct AFX_MODULE_THREAD_STATE {
    CToolTipCtrl* m_pToolTip = nullptr;
    CWnd* m_pLastHit = nullptr;
    INT_PTR m_nLastHit = -1;
    TTTOOLINFOW m_lastInfo{};
};
AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState();

// OLE is in-process and always there.
BOOL AfxOleInit();

namespace platform::afx {

// The path made absolute and plain (no "." or ".." parts), with "/" between its parts: the
// one form in which documents and the recent-file list keep paths.
CString FullPath(LPCWSTR lpszPath);

// What a window procedure answers when a handler threw: creation fails, anything else is 0.
LRESULT ProcessWndProcException(CException& e, const MSG& msg);
// The mouse moved outside the window whose tool the thread's tooltip shows: the tool goes.
void CancelToolTipsOutside(const MSG& msg);
// A window of the library is gone: it stops being the thread's main window (ending the
// thread's message loop) or active window.
void WindowEnded(CWnd* wnd);

} // namespace platform::afx
