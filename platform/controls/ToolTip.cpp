/*
 * Keeps a list of tools and one popup that shows the text of one of them at a time. Mouse messages
 * reach Relay, which finds the tool under the pointer and starts the show timer; when it fires,
 * OnMessage picks the place and Show fetches the text, sizes the window and starts the pop timer.
 * Tracking bypasses Relay and both timers. m_current, m_shown and m_trackTool are indices into the
 * list, so removing a tool must adjust all three. Notifications run the program's code, which may
 * change the list.
 */
#include "platform/controls/ToolTip.h"

#include "platform/base/ProcessClock.h"
#include "platform/base/Resources.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/ToolWindowRelay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kBalloonMargin = 6;
// The tip shows this far under the pointer, clear of the arrow.
constexpr int kBelowPointer = 20;

} // namespace

ToolTip::ToolTip(HWND hwnd, const CREATESTRUCTW& create)
    : Control(hwnd), m_background(GetSysColor(COLOR_INFOBK)),
      m_foreground(GetSysColor(COLOR_INFOTEXT)) {
    // A tip floats above every window and never takes the keyboard from the one it explains.
    SetWindowLongW(hwnd, GWL_EXSTYLE,
                   static_cast<LONG>(create.dwExStyle | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    platform::user::SetWindowType(hwnd, platform::backend::WindowType::Tooltip);
    ResetDelays();
}

// All three delays derive from the system's double-click time, in milliseconds: 500 gives 500
// before a first tip, 100 between neighbouring tips and 5000 before the tip goes.
void ToolTip::ResetDelays() {
    m_initial = GetDoubleClickTime();
    m_reshow = m_initial / 5;
    m_autopop = m_initial * 10;
}

// ---- Tools

int ToolTip::Find(HWND hwnd, UINT_PTR id) const {
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i].hwnd == hwnd && m_tools[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// A null pointer counts as not found. The message handlers rely on this: they test the index
// before they read through the pointer.
int ToolTip::Find(const TTTOOLINFOW* info) const {
    return info ? Find(info->hwnd, info->uId) : -1;
}

// The first match in the list wins, so where rectangles overlap the tool added earlier gives the
// tip. Tracking tools are passed over, since TTM_TRACKACTIVATE shows them and not the mouse.
int ToolTip::ToolAt(HWND window, POINT client) const {
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& tool = m_tools[i];
        if (tool.flags & TTF_TRACK)
            continue;
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) == window)
                return static_cast<int>(i);
        } else if (tool.hwnd == window && PtInRect(&tool.rect, client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer is a callback marker, a string resource id or a real string. The marker is tested
// first and leaves the stored text empty; TextOf then asks the tool's window. A null pointer means
// no text and therefore no tip.
void ToolTip::SetText(Tool& tool, LPCWSTR text, HINSTANCE instance) {
    tool.callback = text == LPSTR_TEXTCALLBACKW;
    tool.instance = instance;
    tool.text.clear();
    if (!text || tool.callback)
        return;
    if (IS_INTRESOURCE(text)) {
        wchar_t buffer[512] = {};
        LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, 512);
        tool.text = buffer;
    } else {
        tool.text = text;
    }
}

void ToolTip::Fill(const Tool& tool, TTTOOLINFOW& info) const {
    info.uFlags = tool.flags;
    info.hwnd = tool.hwnd;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.instance;
    info.lParam = tool.data;
    // Text goes out only where the caller supplied a buffer, which must have room for all of it
    // and the terminator. A callback tool gives back the marker instead.
    if (tool.callback) {
        info.lpszText = LPSTR_TEXTCALLBACKW;
    } else if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW) {
        std::copy(tool.text.begin(), tool.text.end(), info.lpszText);
        info.lpszText[tool.text.size()] = 0;
    }
}

// The header's address is sent as that of the whole notification structure, so it must be the
// first member, as in the NMTTDISPINFOW of TextOf. A tool without a window counts as answering
// zero.
LRESULT ToolTip::NotifyTool(const Tool& tool, UINT code, NMHDR& header) const {
    header.hwndFrom = Window();
    header.idFrom = tool.id;
    header.code = code;
    return tool.hwnd
               ? SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header))
               : 0;
}

std::wstring ToolTip::TextOf(int index) {
    const Tool& tool = m_tools[static_cast<std::size_t>(index)];
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOW info{};
    // The pointer starts at the structure's own empty buffer, so a window that ignores the request
    // yields empty text. It may fill that buffer, point to its own string, or give a resource id
    // with its module.
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.data;
    NotifyTool(tool, TTN_GETDISPINFOW, info.hdr);
    // The answering window may have deleted tools meanwhile, so the index is checked again and the
    // tool reference is not used after the call.
    if (index >= static_cast<int>(m_tools.size()))
        return {};
    if (info.hinst && info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        wchar_t buffer[512] = {};
        LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)),
                    buffer, 512);
        return buffer;
    }
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(info.lpszText))
        return {};
    return info.lpszText;
}

// ---- Showing

SIZE ToolTip::Measure(const std::wstring& text) const {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, Font());
    RECT area{0, 0, m_maxWidth > 0 ? m_maxWidth : 0x7FFF, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
    format |= m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Each side gets its margin and one pixel of frame. Text of 100 by 13 gives 110 by 19 as a
    // plain tip and 122 by 31 as a balloon.
    const int extra = (Style() & TTS_BALLOON) ? kBalloonMargin : 0;
    return SIZE{area.right + 2 * (kMarginX + extra) + 2, area.bottom + 2 * (kMarginY + extra) + 2};
}

void ToolTip::Show(int index, POINT at) {
    m_text = TextOf(index);
    if (m_text.empty() || index >= static_cast<int>(m_tools.size()))
        return;
    const SIZE size = Measure(m_text);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect screen(monitor.rcMonitor);
    // Moves the tip inside the nearest monitor: at x 1900 on a screen 1920 wide, a tip 110 wide
    // goes to 1810. The inner maximum keeps the bounds in the order std::clamp requires; an
    // oversized tip starts at the left or top edge.
    at.x = std::clamp<LONG>(at.x, screen.left, std::max<LONG>(screen.left, screen.right - size.cx));
    at.y = std::clamp<LONG>(at.y, screen.top, std::max<LONG>(screen.top, screen.bottom - size.cy));
    // Placed and sized while still hidden, so that a window answering TTN_SHOW can move it before
    // it appears; the second call keeps whatever place and size it then has.
    SetWindowPos(Window(), HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
    m_shown = index;
    NMHDR header{};
    // A non-zero answer means the tool's window placed the tip itself.
    NotifyTool(m_tools[static_cast<std::size_t>(index)], TTN_SHOW, header);
    SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    if (!m_tracking)
        SetTimer(Window(), kPopTimer, m_autopop, nullptr);
}

void ToolTip::Hide() {
    KillTimer(Window(), kPopTimer);
    if (!IsShown())
        return;
    // m_shown is cleared before the tool's window is told, so a nested Hide from its TTN_POP
    // handler returns early instead of sending a second notification.
    const int shown = m_shown;
    m_shown = -1;
    ShowWindow(Window(), SW_HIDE);
    m_hiddenAt = GetTickCount();
    m_recentlyShown = true;
    if (shown < static_cast<int>(m_tools.size())) {
        NMHDR header{};
        NotifyTool(m_tools[static_cast<std::size_t>(shown)], TTN_POP, header);
    }
}

void ToolTip::Relay(const MSG& msg) {
    if (m_tracking)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const CPoint client(msg.lParam);
        const int tool = ToolAt(msg.hwnd, client);
        // Moves within the same tool stop here, so they neither restart the delay nor bring back a
        // hidden tip. The initial delay therefore runs from entering the tool.
        if (tool == m_current)
            return;
        m_current = tool;
        m_held = false;
        const bool wasShown = IsShown();
        Hide();
        KillTimer(Window(), kShowTimer);
        if (tool < 0 || !m_active)
            return;
        // Moving on from one tip to the next takes only the reshow delay.
        const bool quick = wasShown || (m_recentlyShown && GetTickCount() - m_hiddenAt <= m_reshow);
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps. With a
        // reshow delay of 100, a tool entered 80 milliseconds after the last tip went waits 100,
        // not 500. A delay of zero becomes one millisecond.
        SetTimer(Window(), kShowTimer, std::max(1u, quick ? m_reshow : m_initial), nullptr);
        return;
    }
    // A press, release or wheel turn ends the tip and holds it back. m_current stays as it is, so
    // the hold lasts until Relay sees a different tool or none.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        Hide();
        KillTimer(Window(), kShowTimer);
        m_held = true;
        return;
    default:
        return;
    }
}

// ---- Messages

LRESULT ToolTip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Hit testing falls through to the window below in the same thread, so a tip lying over its
    // tool does not take the mouse from it.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            KillTimer(Window(), kShowTimer);
            if (m_current >= 0 && m_active && !m_held) {
                POINT cursor{};
                GetCursorPos(&cursor);
                const Tool& tool = m_tools[static_cast<std::size_t>(m_current)];
                POINT at{cursor.x, cursor.y + kBelowPointer};
                // Centres the tip below the tool: a tool 60 wide with its left edge at 200 on the
                // screen puts a tip 110 wide at 200 + (60 - 110) / 2 = 175. The text is fetched
                // here for its width and again in Show, so a callback window is asked twice.
                if (tool.flags & TTF_CENTERTIP) {
                    RECT area = tool.rect;
                    if (tool.flags & TTF_IDISHWND)
                        GetClientRect(reinterpret_cast<HWND>(tool.id), &area);
                    POINT corner{area.left, area.bottom};
                    ClientToScreen((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id)
                                                               : tool.hwnd,
                                   &corner);
                    at = POINT{corner.x +
                                   (area.right - area.left - Measure(TextOf(m_current)).cx) / 2,
                               corner.y};
                }
                Show(m_current, at);
            }
            return 0;
        }
        if (wParam == kPopTimer) {
            Hide();
            // The tip comes back only after the mouse has left the tool.
            m_held = true;
            return 0;
        }
        return Default(message, wParam, lParam);
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            Hide();
            KillTimer(Window(), kShowTimer);
            m_current = -1;
        }
        return 0;
    case TTM_ADDTOOLW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (!info)
            return FALSE;
        Tool tool;
        tool.flags = info->uFlags;
        tool.hwnd = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        tool.data = info->lParam;
        SetText(tool, info->lpszText, info->hinst);
        // The relay sends the tool window's mouse messages here as TTM_RELAYEVENT. Asking again
        // for the same window adds nothing, since Watch lists each tooltip once.
        if (tool.flags & TTF_SUBCLASS)
            ToolWindowRelay::Watch((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id)
                                                               : tool.hwnd,
                                   Window());
        // Adding a tool that already exists replaces it in place, so the stored indices still
        // point at the same tool.
        const int existing = Find(info);
        if (existing >= 0)
            m_tools[static_cast<std::size_t>(existing)] = std::move(tool);
        else
            m_tools.push_back(std::move(tool));
        return TRUE;
    }
    case TTM_DELTOOLW: {
        const int index = Find(reinterpret_cast<const TTTOOLINFOW*>(lParam));
        if (index < 0)
            return 0;
        // Hidden while the tool is still in the list, so that Hide can send TTN_POP to its window.
        if (m_shown == index || m_trackTool == index)
            Hide();
        m_tools.erase(m_tools.begin() + index);
        // The erase moves later tools down one place: after removing index 1, a shown index of 3
        // becomes 2. An index to the removed tool itself becomes -1, and losing the tracked tool
        // ends tracking.
        for (int* tracked : {&m_current, &m_shown, &m_trackTool}) {
            if (*tracked == index)
                *tracked = -1;
            else if (*tracked > index)
                --*tracked;
        }
        if (m_trackTool < 0)
            m_tracking = false;
        return 0;
    }
    case TTM_SETTOOLINFOW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int index = Find(info);
        if (index < 0)
            return 0;
        Tool& tool = m_tools[static_cast<std::size_t>(index)];
        tool.flags = info->uFlags;
        tool.rect = info->rect;
        tool.data = info->lParam;
        SetText(tool, info->lpszText, info->hinst);
        if (tool.flags & TTF_SUBCLASS)
            ToolWindowRelay::Watch((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id)
                                                               : tool.hwnd,
                                   Window());
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
        const int index = Find(info);
        if (index < 0)
            return FALSE;
        Fill(m_tools[static_cast<std::size_t>(index)], *info);
        return TRUE;
    }
    case TTM_NEWTOOLRECTW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int index = Find(info);
        if (index >= 0)
            m_tools[static_cast<std::size_t>(index)].rect = info->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int index = Find(info);
        if (index < 0)
            return 0;
        SetText(m_tools[static_cast<std::size_t>(index)], info->lpszText, info->hinst);
        if (index == m_shown)
            SendMessageW(Window(), TTM_UPDATE, 0, 0);
        return 0;
    }
    case TTM_GETTEXTW: {
        auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
        const int index = Find(info);
        if (index < 0 || !info->lpszText)
            return 0;
        const std::wstring& text = m_tools[static_cast<std::size_t>(index)].text;
        // wParam is the buffer's size in characters with the terminator: 10 copies at most 9. Zero
        // sets no limit, so the buffer must hold the whole text. Callback tools give an empty
        // string.
        std::size_t count = text.size();
        if (wParam > 0)
            count = std::min(count, static_cast<std::size_t>(wParam) - 1);
        std::copy_n(text.data(), count, info->lpszText);
        info->lpszText[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_HITTESTW: {
        auto* info = reinterpret_cast<TTHITTESTINFOW*>(lParam);
        if (!info)
            return FALSE;
        const int index = ToolAt(info->hwnd, info->pt);
        if (index < 0)
            return FALSE;
        Fill(m_tools[static_cast<std::size_t>(index)], info->ti);
        return TRUE;
    }
    case TTM_GETCURRENTTOOLW: {
        const int index = IsShown() ? m_shown : -1;
        auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
        if (index >= 0 && info)
            Fill(m_tools[static_cast<std::size_t>(index)], *info);
        return index >= 0 ? TRUE : FALSE;
    }
    case TTM_RELAYEVENT:
        if (const auto* msg = reinterpret_cast<const MSG*>(lParam))
            Relay(*msg);
        return 0;
    case TTM_SETDELAYTIME: {
        // The delay is a signed 16-bit number of milliseconds, at most 32767; a negative one
        // restores the default. TTDT_AUTOMATIC sets all three in the default proportions: 400
        // gives 400, 80 and 4000.
        const int value = static_cast<SHORT>(LOWORD(lParam));
        switch (wParam) {
        case TTDT_AUTOMATIC:
            if (value < 0) {
                ResetDelays();
            } else {
                m_initial = static_cast<UINT>(value);
                m_reshow = m_initial / 5;
                m_autopop = m_initial * 10;
            }
            break;
        case TTDT_INITIAL:
            m_initial = value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value);
            break;
        case TTDT_RESHOW:
            m_reshow = value < 0 ? GetDoubleClickTime() / 5 : static_cast<UINT>(value);
            break;
        case TTDT_AUTOPOP:
            m_autopop = value < 0 ? GetDoubleClickTime() * 10 : static_cast<UINT>(value);
            break;
        default:
            break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam == TTDT_INITIAL ? m_initial : wParam == TTDT_RESHOW ? m_reshow : m_autopop;
    case TTM_SETMAXTIPWIDTH: {
        const int previous = m_maxWidth;
        m_maxWidth = static_cast<int>(lParam);
        return previous;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETTIPBKCOLOR:
        m_background = static_cast<COLORREF>(wParam);
        Invalidate();
        return 0;
    case TTM_GETTIPBKCOLOR:
        return m_background;
    case TTM_SETTIPTEXTCOLOR:
        m_foreground = static_cast<COLORREF>(wParam);
        Invalidate();
        return 0;
    case TTM_GETTIPTEXTCOLOR:
        return m_foreground;
    case TTM_WINDOWFROMPOINT:
        return reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)));
    case TTM_POP:
        Hide();
        return 0;
    // Refreshes a tip already showing, with the same top-left corner but new text and size. Text
    // that has become empty hides it.
    case TTM_UPDATE: {
        const int index = m_tracking ? m_trackTool : m_shown;
        if (index < 0 || !IsShown())
            return 0;
        m_text = TextOf(index);
        if (m_text.empty()) {
            Hide();
            return 0;
        }
        const SIZE size = Measure(m_text);
        SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
        return 0;
    }
    case TTM_TRACKACTIVATE: {
        const int index = Find(reinterpret_cast<const TTTOOLINFOW*>(lParam));
        if (wParam && index >= 0) {
            // Hide runs first so that the previous tip's tool hears TTN_POP. m_tracking is set
            // before Show, which then starts no pop timer, and Relay ignores the mouse from here
            // on.
            KillTimer(Window(), kShowTimer);
            Hide();
            m_tracking = true;
            m_trackTool = index;
            Show(index, m_trackPoint);
        } else if (!wParam && m_tracking && (index < 0 || index == m_trackTool)) {
            // Deactivation applies when the message names the tracked tool or no known tool;
            // naming a different one changes nothing.
            Hide();
            m_tracking = false;
            m_trackTool = -1;
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        // The screen coordinates are signed 16-bit halves, so a monitor left of the primary one
        // works: 0xFFF6 means -10. The point is kept for the next TTM_TRACKACTIVATE even when no
        // tip shows.
        m_trackPoint =
            POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        if (m_tracking && IsShown())
            SetWindowPos(Window(), nullptr, m_trackPoint.x, m_trackPoint.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    // The balloon and prefix styles enter into Measure, so a shown tip has to be sized again.
    case WM_STYLECHANGED:
        if (IsShown()) {
            const SIZE size = Measure(m_text);
            SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Invalidate();
        }
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ToolTip::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    const bool balloon = (Style() & TTS_BALLOON) != 0;
    if (balloon) {
        FillColor(dc, client, GetSysColor(COLOR_BTNFACE));
        const HBRUSH brush = CreateSolidBrush(m_background);
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        RoundRect(dc, client.left, client.top, client.right, client.bottom, 12, 12);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    } else {
        FillColor(dc, client, m_background);
        FrameRect(dc, client, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    CRect text = client;
    const int extra = balloon ? kBalloonMargin : 0;
    // Takes off each side what Measure added, so the text gets the measured area: 110 less 5 on
    // both sides is 100 again.
    text.DeflateRect(kMarginX + extra + 1, kMarginY + extra + 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_foreground);
    // These flags must match Measure's apart from DT_CALCRECT, or the text could wrap differently
    // from the size the window was given.
    UINT format = DT_EXPANDTABS | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
    format |= m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), text, format);
}

} // namespace platform::controls
