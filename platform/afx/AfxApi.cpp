/*
 * Provides the library's free functions on top of one shared state record, which holds the running
 * application, the thread and the resource module. Window classes, whether named after their
 * properties or built in, are registered through AfxRegisterClass, so asking again for one that
 * exists succeeds. Message boxes and message pumping go to the application or thread object when
 * there is one and straight to the system calls otherwise. WindowEnded drops the pointers to a
 * window that is going, so that no later call reaches it through them.
 */
#include "platform/afx/AfxApi.h"
#include "platform/ole/Ole.h"

#include "platform/afx/ThreadState.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Exception.h"
#include "platform/base/Paths.h"
#include "platform/base/Resources.h"
#include "platform/controls/Controls.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <filesystem>
#include <set>

CWinApp* AfxGetApp() {
    return platform::afx::State().app;
}

CWinThread* AfxGetThread() {
    return platform::afx::State().thread;
}

CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return platform::ProgramInstance();
}

HINSTANCE AfxGetResourceHandle() {
    // A null handle means the default, so setting null goes back to the program's own module.
    HINSTANCE resources = platform::afx::State().resourceHandle;
    return resources ? resources : platform::ProgramInstance();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    platform::afx::State().resourceHandle = hInstResource;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR, LPCWSTR) {
    // Every resource of the program is in the one module.
    return AfxGetResourceHandle();
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    CString name;
    // The name spells out every property, so equal properties give an equal name: a second call
    // finds the class registered and returns the same pointer, while a different cursor or brush
    // makes a new class.
    name.Format(L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                static_cast<void*>(hIcon));
    // The names live as long as the program; a set keeps their addresses fixed.
    static std::set<std::wstring>* names = new std::set<std::wstring>;
    LPCWSTR stored = names->insert(name.Str()).first->c_str();
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = stored;
    return AfxRegisterClass(&wc) ? stored : nullptr;
}

BOOL AfxRegisterClass(WNDCLASSW* lpWndClass) {
    // Registering a name twice in one module fails in the system, so an existing class is answered
    // as success first. Only the name is looked up: the existing class keeps its own style, cursor
    // and brush.
    WNDCLASSW existing{};
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

BOOL AfxEndDeferRegisterClass(LONG fToRegister) {
    BOOL all = TRUE;
    const struct {
        LONG flag;
        LPCWSTR name;
        UINT style;
        int background;
    } classes[] = {
        {AFX_WND_REG, AFX_WND, CS_DBLCLKS, 0},
        {AFX_WNDCONTROLBAR_REG, AFX_WNDCONTROLBAR, 0, COLOR_BTNFACE + 1},
        {AFX_WNDMDIFRAME_REG, AFX_WNDMDIFRAME, CS_DBLCLKS, 0},
        {AFX_WNDFRAMEORVIEW_REG, AFX_WNDFRAMEORVIEW, CS_DBLCLKS, COLOR_WINDOW + 1},
    };
    for (const auto& entry : classes) {
        if (!(fToRegister & entry.flag))
            continue;
        WNDCLASSW wc{};
        wc.style = entry.style;
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one may stand in for a brush handle in a window class. The 0
        // entries become a null brush, so the default erase paints no background for them.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(entry.background));
        wc.lpszClassName = entry.name;
        // The call stands before the && so that one failed class does not keep the later ones from
        // being registered.
        all = AfxRegisterClass(&wc) && all;
    }
    // The common controls come as one set.
    constexpr LONG commonControls = AFX_WNDCOMMCTLS_REG | AFX_WNDCOMMCTL_LISTVIEW_REG |
                                    AFX_WNDCOMMCTL_TREEVIEW_REG | AFX_WNDCOMMCTL_BAR_REG |
                                    AFX_WNDCOMMCTL_TAB_REG | AFX_WNDCOMMCTL_UPDOWN_REG |
                                    AFX_WNDCOMMCTL_PROGRESS_REG | AFX_WNDCOMMCTL_DATE_REG;
    if (fToRegister & commonControls)
        InitCommonControls();
    return all;
}

BOOL AfxPumpMessage() {
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    MSG msg{};
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    // A message consumed by pre-translation is neither translated nor dispatched, but still counts
    // as pumped: the answer stays TRUE.
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

void AfxSetWindowText(HWND hWndCtrl, LPCWSTR lpszNew) {
    const int length = ::GetWindowTextLengthW(hWndCtrl);
    std::wstring current(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(hWndCtrl, current.data(), length + 1);
    // Cuts off the terminator the buffer had room for. For "Plan" the length is 4 and the buffer
    // 5; with the extra null left in, the comparison would never find the texts equal.
    current.resize(static_cast<std::size_t>(length));
    // A null new text counts as empty, so clearing an already empty control sends nothing.
    if (current != (lpszNew ? lpszNew : L""))
        ::SetWindowTextW(hWndCtrl, lpszNew);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1) {
    // With a null second insert, a "%2" in the format simply disappears.
    AfxFormatString2(rString, nIDS, lpsz1, nullptr);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2) {
    CString format;
    format.LoadString(nIDS);
    // Built apart from rString, so an insert may point into rString's own text: that is replaced
    // only at the end.
    CString result;
    for (int i = 0; i < format.GetLength(); ++i) {
        const wchar_t ch = format[i];
        // Inserted text is not scanned again: "%1 of %2" with "%2" and "9" gives "%2 of 9". A
        // percent sign before anything else is copied as it is.
        if (ch == L'%' && (format[i + 1] == L'1' || format[i + 1] == L'2')) {
            LPCWSTR insert = format[i + 1] == L'1' ? lpsz1 : lpsz2;
            result += insert ? insert : L"";
            ++i;
        } else {
            result += ch;
        }
    }
    rString = result;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp) {
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    // Without an application object the box has no owner window, and the help id is dropped.
    return ::MessageBoxW(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    text.LoadString(nIDPrompt);
    // The default help id of -1 stands for the prompt's own: prompt 1200 asks for help 1200, while
    // an explicit 0 is passed on as 0.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

BOOL AfxOleInit() {
    return SUCCEEDED(OleInitialize(nullptr));
}

namespace platform::afx {

CString FullPath(LPCWSTR lpszPath) {
    const std::filesystem::path native(NativePath(lpszPath ? lpszPath : L""));
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(native, error);
    // When the absolute path cannot be had, the path as given is tidied instead. The tidying is
    // purely textual: with /work as the current directory, "plans/./a/../b" becomes
    // "/work/plans/b" whether or not it exists, and symbolic links are not resolved.
    return CString(WidePath((error ? native : full).lexically_normal().string()));
}

LRESULT ProcessWndProcException(CException& e, const MSG& msg) {
    // The user hears of it; the program goes on.
    AfxMessageBox(e.GetMessage(), MB_ICONEXCLAMATION);
    return msg.message == WM_CREATE ? -1 : 0;
}

void WindowEnded(CWnd* wnd) {
    AFX_MODULE_THREAD_STATE& tips = *AfxGetModuleThreadState();
    // Done ahead of the thread test, so the tool goes even when no thread is registered. The
    // control is told first, while the last hit still says whether there is a tool to remove.
    if (tips.m_pLastHit == wnd) {
        if (tips.m_pToolTip && tips.m_nLastHit != -1)
            tips.m_pToolTip->SendMessage(TTM_DELTOOLW, 0,
                                         reinterpret_cast<LPARAM>(&tips.m_lastInfo));
        tips.m_pLastHit = nullptr;
        tips.m_nLastHit = -1;
    }
    CWinThread* thread = AfxGetThread();
    if (!thread)
        return;
    if (thread->m_pMainWnd == wnd) {
        ::PostQuitMessage(0);
        // Cleared at once, so a second call for the same window does not post another quit
        // message.
        thread->m_pMainWnd = nullptr;
    }
    if (thread->m_pActiveWnd == wnd)
        thread->m_pActiveWnd = nullptr;
}

} // namespace platform::afx
