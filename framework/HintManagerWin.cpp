/*
 * Runs one tooltip control for the registered windows of a thread. FilterMessage looks up the
 * window under each mouse move, asks it for a hint and switches the tip on or off; the tip later
 * sends a text request, which HookProc answers from the same shared buffer, m_text. Manual hints
 * fill that buffer themselves and switch the window's tool to tracking until EndManualHint. Start
 * has to succeed before AddWindow for the window to become a tool; before that it enters only the
 * registry.
 */
#include "framework/HintManagerWin.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

IMPLEMENT_DYNAMIC(VNCToolTipCtrl, CToolTipCtrl)

namespace {

CVNHintManagerWin* g_hintManager = nullptr;

// With TTF_ABSOLUTE a tracking tip appears exactly at the point sent with TTM_TRACKPOSITION.
constexpr UINT kTrackFlags = TTF_TRACK | TTF_ABSOLUTE;

} // namespace

CVNHintManagerWin* GetHintManager() {
    if (!g_hintManager)
        g_hintManager = new CVNHintManagerWin;
    return g_hintManager;
}

CVNHintManagerWin* FindHintManager() {
    return g_hintManager;
}

// The pointer is cleared so that hint windows destroyed later find no manager and skip
// unregistering.
void DeleteHintManager() {
    delete g_hintManager;
    g_hintManager = nullptr;
}

// Removal works from the entry's stored window, because the derived GetHintWnd can no longer be
// called at this stage of destruction.
IVNHintWindow::~IVNHintWindow() {
    if (g_hintManager)
        g_hintManager->RemoveWindow(this);
}

CVNHintManagerWin::CVNHintManagerWin() {
    // A hook limited to the calling thread needs no module handle. The manager must therefore be
    // made on the thread that owns the hint windows.
    m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CVNHintManagerWin::HookProc, nullptr,
                                 ::GetCurrentThreadId());
}

CVNHintManagerWin::~CVNHintManagerWin() {
    // The hook goes first, so the messages of the tip's destruction no longer reach HookProc while
    // this object is being torn down.
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    if (m_toolTip.m_hWnd)
        m_toolTip.DestroyWindow();
}

bool CVNHintManagerWin::Start() {
    if (m_started)
        return true;
    CWnd* owner = AfxGetMainWnd();
    // A failed creation leaves m_started false, so a later call tries again.
    if (!m_toolTip.CreateEx(owner, TTS_NOPREFIX | TTS_ALWAYSTIP))
        return false;
    // Setting a maximum width also lets the tip break its text into several lines.
    m_toolTip.SetMaxTipWidth(kMaxTipWidth);
    // 32767 is the largest delay that fits the control's signed 16-bit time.
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, 32767);
    m_toolTip.SetDelayTime(TTDT_INITIAL, 1000);
    m_toolTip.SetDelayTime(TTDT_RESHOW, 200);
    m_started = true;
    return true;
}

namespace {

// The window is the tool and hears the tip's requests itself, so that no frame around it
// answers them with its command texts.
TTTOOLINFOW WindowTool(CWnd* wnd, UINT flags) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = wnd->m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    info.uFlags = flags;
    info.lpszText = LPSTR_TEXTCALLBACKW;
    return info;
}

} // namespace

// The tool is found by its window and id, which WindowTool fills in the same way each time; the
// flags given replace the old ones entirely.
void CVNHintManagerWin::SetToolFlags(CWnd* wnd, UINT flags) {
    if (!m_toolTip.m_hWnd || !wnd)
        return;
    TTTOOLINFOW info = WindowTool(wnd, flags);
    m_toolTip.SetToolInfo(&info);
}

void CVNHintManagerWin::AddWindow(IVNHintWindow* window) {
    CVNHintManagerBase::AddWindow(window);
    if (!window || !m_toolTip.m_hWnd)
        return;
    CWnd* wnd = window->GetHintWnd();
    if (!wnd)
        return;
    // A plain window tool: it shows by itself when the mouse rests on the window.
    TTTOOLINFOW info = WindowTool(wnd, TTF_IDISHWND);
    // The tool is added without TTF_SUBCLASS, so the tip sees the mouse only through RelayEvent in
    // FilterMessage.
    m_toolTip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CVNHintManagerWin::RemoveWindow(IVNHintWindow* window) {
    auto found = m_entries.find(window);
    if (found != m_entries.end() && m_toolTip.m_hWnd && found->second->wnd) {
        // Deletes the tools with ids 0 and 1 as well as the one AddWindow makes, whose id is the
        // window handle.
        for (UINT_PTR id :
             {UINT_PTR(0), UINT_PTR(1), reinterpret_cast<UINT_PTR>(found->second->wnd->m_hWnd)}) {
            TTTOOLINFOW info = WindowTool(found->second->wnd, 0);
            info.uId = id;
            m_toolTip.SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
        // HookProc looks up this handle, so it must not outlive the entry.
        if (m_toolTip.m_hintWnd == found->second->wnd->m_hWnd)
            m_toolTip.m_hintWnd = nullptr;
    }
    CVNHintManagerBase::RemoveWindow(window);
}

// Switches the whole tip, whichever window is passed.
void CVNHintManagerWin::Activate(IVNHintWindow*, bool on) {
    if (m_toolTip.m_hWnd)
        m_toolTip.Activate(on);
}

void CVNHintManagerWin::Update(IVNHintWindow*, int, int) {
    if (m_toolTip.m_hWnd)
        m_toolTip.Update();
}

void CVNHintManagerWin::Deactivate(IVNHintWindow*) {
    if (m_toolTip.m_hWnd)
        m_toolTip.Activate(FALSE);
}

void CVNHintManagerWin::TrackTool(CWnd* wnd, bool on) {
    if (!m_toolTip.m_hWnd || !wnd)
        return;
    // A tool tracks only while it has the tracking flags: they are added before tracking
    // starts and removed after it ends.
    TTTOOLINFOW info = WindowTool(wnd, 0);
    if (on)
        SetToolFlags(wnd, TTF_IDISHWND | kTrackFlags);
    m_toolTip.SendMessage(TTM_TRACKACTIVATE, on, reinterpret_cast<LPARAM>(&info));
    if (!on)
        SetToolFlags(wnd, TTF_IDISHWND);
}

void CVNHintManagerWin::BeginManualHint(IVNHintWindow* window) {
    m_manual = true;
    // The style is saved only by the first of several calls in a row; a second one would save the
    // style with the balloon bit already removed.
    if (!m_manualTracking && m_toolTip.m_hWnd) {
        m_manualSavedStyle = m_toolTip.GetStyle();
        m_toolTip.ModifyStyle(TTS_BALLOON, 0);
    }
    m_manualTracking = true;
    auto found = m_entries.find(window);
    TrackTool(found != m_entries.end() ? found->second->wnd : nullptr, true);
}

void CVNHintManagerWin::ShowHintAt(IVNHintWindow* window, const CString& text, int x, int y) {
    auto found = m_entries.find(window);
    if (!m_manual || found == m_entries.end())
        return;
    // Empty text leaves the buffer as it is, so a hint can be moved without giving its text again.
    if (!text.IsEmpty())
        std::wcsncpy(m_text, text.GetString(), kTextCapacity - 1);
    // One negative coordinate is enough to replace both: with the cursor at (200, 100), x = -1 and
    // y = 40 give (215, 115).
    if (x < 0 || y < 0) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        x = cursor.x + kManualOffset;
        y = cursor.y + kManualOffset;
    }
    TrackTool(found->second->wnd, true);
    if (!m_toolTip.m_hWnd)
        return;
    // The position travels as two 16-bit halves in screen coordinates.
    m_toolTip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    m_toolTip.Update();
}

void CVNHintManagerWin::EndManualHint(IVNHintWindow* window) {
    m_manual = false;
    auto found = m_entries.find(window);
    TrackTool(found != m_entries.end() ? found->second->wnd : nullptr, false);
    // Only the balloon setting comes back: the tip's visibility is its own.
    if (m_manualTracking && m_toolTip.m_hWnd)
        m_toolTip.ModifyStyle(TTS_BALLOON, m_manualSavedStyle & TTS_BALLOON);
    m_manualTracking = false;
    // An empty buffer makes GetHintText ask the window again.
    m_text[0] = L'\0';
}

void CVNHintManagerWin::SetAutoPopDelay(int milliseconds) {
    if (m_toolTip.m_hWnd)
        m_toolTip.SetDelayTime(TTDT_AUTOPOP, milliseconds);
}

void CVNHintManagerWin::SetInitialDelay(int milliseconds) {
    if (m_toolTip.m_hWnd)
        m_toolTip.SetDelayTime(TTDT_INITIAL, milliseconds);
}

void CVNHintManagerWin::SetReshowDelay(int milliseconds) {
    if (m_toolTip.m_hWnd)
        m_toolTip.SetDelayTime(TTDT_RESHOW, milliseconds);
}

// The result points into m_text and holds until the next hint is written there. The hint window is
// asked in client coordinates, and a manual text takes precedence over its answer.
const wchar_t* CVNHintManagerWin::GetHintText(const Entry& entry) {
    if (!entry.wnd || !entry.wnd->m_hWnd)
        return nullptr;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(entry.wnd->m_hWnd, &cursor);
    if (m_manual && m_text[0] != L'\0')
        return m_text;
    CString text;
    int style = 0;
    if (!entry.hintWindow->GetHint(cursor.x, cursor.y, text, style))
        return nullptr;
    const int balloon = style == 2 ? 2 : 0;
    // The style is touched only when the kind of hint changes, since this runs on every mouse move
    // over a registered window.
    if (balloon != m_toolTip.m_balloon && m_toolTip.m_hWnd) {
        m_toolTip.ModifyStyle(balloon ? 0 : TTS_BALLOON, balloon ? TTS_BALLOON : 0);
        m_toolTip.m_balloon = balloon;
    }
    std::wcsncpy(m_text, text.GetString(), kTextCapacity - 1);
    // wcsncpy writes no terminator when the text fills the count, so hints of 4095 characters or
    // more are cut and ended here.
    m_text[kTextCapacity - 1] = L'\0';
    return m_text;
}

void CVNHintManagerWin::FilterMessage(const MSG* message) {
    // Only client-area mouse messages from WM_MOUSEMOVE to WM_MOUSEWHEEL pass.
    if (!m_toolTip.m_hWnd || message->message < WM_MOUSEMOVE || message->message > WM_MOUSEWHEEL)
        return;
    if (message->message != WM_MOUSEMOVE) {
        // Buttons and the wheel go to the tip unchanged, as they can dismiss it, but they do not
        // change which window is asked.
        m_toolTip.RelayEvent(const_cast<MSG*>(message));
        return;
    }
    // The tip is switched on or off for this move before it sees the move, so that a move
    // onto a window with a hint starts the tip's delay.
    CWnd* wnd = CWnd::FromHandlePermanent(message->hwnd);
    const Entry* entry = FindByWnd(wnd);
    const wchar_t* text = entry ? GetHintText(*entry) : nullptr;
    m_toolTip.Activate(text != nullptr);
    // Opens the gate in HookProc for this window, and closes it when there is no hint.
    m_toolTip.m_hintWnd = text ? message->hwnd : nullptr;
    m_toolTip.RelayEvent(const_cast<MSG*>(message));
    if (!wnd || !m_toolTip.IsWindowVisible())
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(message->hwnd, &cursor);
    const POINT last = m_toolTip.m_lastPoint;
    // (-1, -1) stands for no remembered point.
    const bool none = last.x == -1 && last.y == -1;
    // The limit itself does not count: from (10, 10) to (13, 14) is exactly 5 and brings no
    // update, while (16, 10) is 6 away and does.
    if (none || std::hypot(cursor.x - last.x, cursor.y - last.y) > kUpdateDistance) {
        m_toolTip.m_lastPoint = cursor;
        m_toolTip.Update();
    } else {
        m_toolTip.m_lastPoint = POINT{-1, -1};
    }
}

LRESULT CVNHintManagerWin::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    CVNHintManagerWin* self = g_hintManager;
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The tip sends its text request as WM_NOTIFY, so a WH_CALLWNDPROC hook sees it before the
    // receiving window does. Negative codes must be passed on untouched.
    if (self && code >= 0 && call && call->message == WM_NOTIFY &&
        (self->m_toolTip.m_hintWnd || self->m_manual)) {
        auto* notify = reinterpret_cast<NMHDR*>(call->lParam);
        if (notify && notify->code == TTN_NEEDTEXTW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(notify);
            const wchar_t* text = nullptr;
            if (self->m_manual && self->m_text[0] != L'\0')
                text = self->m_text;
            else if (const Entry* entry =
                         self->FindByWnd(CWnd::FromHandlePermanent(self->m_toolTip.m_hintWnd)))
                text = self->GetHintText(*entry);
            // The tip receives a pointer, not a copy, so the text has to stay in the member buffer
            // after this returns.
            if (text)
                info->lpszText = const_cast<wchar_t*>(text);
        }
    }
    return ::CallNextHookEx(self ? self->m_hook : nullptr, code, wParam, lParam);
}
