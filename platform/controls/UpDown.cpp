/*
 * Steps a number within a range from arrow buttons, a repeat timer or keys typed in a neighbouring
 * window, and keeps that window's text in line with it. Presses, timer ticks and buddy keys all go
 * through Step, which takes in typed text, asks the parent, applies the range and sends a scroll
 * message. SetPosition does the clamping for steps and for messages that set the position or
 * range, then refreshes the text. While a button is held, m_pressed, m_over and m_pressTime are
 * shared by the mouse, timer and painting code, and Release ends that state. A buddy taken over
 * for its keys gets its own procedure back when it is replaced or the control is destroyed.
 */
#include "platform/controls/UpDown.h"

#include "platform/base/ProcessClock.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>

namespace platform::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Milliseconds. The longer first wait lets a plain click make one step; WM_TIMER then re-arms the
// same timer with kRepeat.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 100;
// Property on the buddy that holds this control's handle, which is how the static BuddyProc finds
// its object.
constexpr wchar_t kBuddyProperty[] = L"Pellmark.UpDown";

std::wstring WithThousands(int value) {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    std::wstring digits =
        std::to_wstring(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    // Works from the right so earlier insertions don't shift later ones: 1234567 gets a comma at
    // 4, then at 1, giving 1,234,567. Stopping at 0 keeps 123 from gaining a leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, L',');
    return value < 0 ? L"-" + digits : digits;
}

} // namespace

// Pairs of seconds held and increment: 1 at first, 5 from two seconds, 20 from five.
UpDown::UpDown(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd), m_accel{{0, 1}, {2, 5}, {5, 20}} {}

// ---- Buddy

HWND UpDown::SetBuddy(HWND buddy) {
    const HWND previous = m_buddy;
    // The old buddy may already have been destroyed, so it is restored only while its handle is
    // still a window.
    if (m_buddy && IsWindow(m_buddy)) {
        if (m_buddyProc)
            SetWindowLongPtrW(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_buddyProc));
        RemovePropW(m_buddy, kBuddyProperty);
    }
    // A null or dead handle leaves the control without a buddy, which is how WM_DESTROY detaches.
    m_buddy = IsWindow(buddy) ? buddy : nullptr;
    m_buddyProc = nullptr;
    if (m_buddy && (Style() & UDS_ARROWKEYS)) {
        SetPropW(m_buddy, kBuddyProperty, Window());
        m_buddyProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc)));
    }
    if (m_buddy)
        AlignToBuddy();
    return previous;
}

// Fits both windows into the buddy's old outline, so the buddy gives up the control's width. With
// a buddy at x 10, 100 wide, and a control 20 wide, right alignment puts the buddy at 10 to 90 and
// the control at 90 to 110. Right wins if both styles are set.
void UpDown::AlignToBuddy() {
    const DWORD align = Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT);
    if (!align || !m_buddy)
        return;
    CRect buddy;
    GetWindowRect(m_buddy, &buddy);
    POINT origin = buddy.TopLeft();
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(GetParent(Window()), &origin);
    CRect self;
    GetWindowRect(Window(), &self);
    const int width = self.Width();
    const int buddyWidth = std::max(0, static_cast<int>(buddy.Width()) - width);
    if (align & UDS_ALIGNRIGHT) {
        MoveWindow(m_buddy, origin.x, origin.y, buddyWidth, buddy.Height(), TRUE);
        MoveWindow(Window(), origin.x + buddyWidth, origin.y, width, buddy.Height(), TRUE);
    } else {
        MoveWindow(Window(), origin.x, origin.y, width, buddy.Height(), TRUE);
        MoveWindow(m_buddy, origin.x + width, origin.y, buddyWidth, buddy.Height(), TRUE);
    }
}

bool UpDown::ReadBuddy(int& value) const {
    if (!m_buddy)
        return false;
    wchar_t text[64] = {};
    GetWindowTextW(m_buddy, text, 64);
    std::wstring digits;
    // Drops the separators that WithThousands adds, so 1,234 reads back as 1234.
    for (const wchar_t* p = text; *p; ++p) {
        if (*p != L',' && *p != L' ')
            digits += *p;
    }
    if (digits.empty())
        return false;
    wchar_t* end = nullptr;
    const long long parsed = std::wcstoll(digits.c_str(), &end, m_base);
    // Refuses trailing characters, as in 12a, and numbers that don't fit an int; value is left
    // untouched on failure.
    if (!end || *end != 0 || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

void UpDown::ShowInBuddy() const {
    if (!m_buddy || !(Style() & UDS_SETBUDDYINT))
        return;
    std::wstring text;
    if (m_base == 16) {
        wchar_t buffer[16] = {};
        std::swprintf(buffer, 16, L"0x%X", static_cast<unsigned>(m_pos));
        text = buffer;
    } else {
        text = (Style() & UDS_NOTHOUSANDS) ? std::to_wstring(m_pos) : WithThousands(m_pos);
    }
    SetWindowTextW(m_buddy, text.c_str());
}

LRESULT UpDown::BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* updown =
        dynamic_cast<UpDown*>(Control::From(static_cast<HWND>(GetPropW(hwnd, kBuddyProperty))));
    // Also covers messages that arrive during SetBuddy, before the previous procedure has been
    // stored.
    if (!updown || !updown->m_buddyProc)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = updown->m_buddyProc;
    if (updown->IsEnabled() && (wParam == VK_UP || wParam == VK_DOWN)) {
        if (message == WM_KEYDOWN) {
            // Returning without calling the original procedure keeps the buddy from acting on the
            // arrow itself.
            updown->Step(wParam == VK_UP ? 1 : -1);
            return 0;
        }
        if (message == WM_KEYUP) {
            if (HWND target = updown->NotifyTarget())
                SendMessageW(target, updown->IsHorizontal() ? WM_HSCROLL : WM_VSCROLL,
                             MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(updown->m_pos)),
                             reinterpret_cast<LPARAM>(updown->Window()));
            return 0;
        }
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

// ---- Position

void UpDown::SetPosition(int position) {
    // The range may run either way, as the initial 100 to 0 does, so the bounds are sorted before
    // clamping.
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    m_pos = std::clamp(position, low, high);
    ShowInBuddy();
}

int UpDown::StepSize() const {
    // Whole seconds held; the unsigned subtraction stays right when the tick count wraps. Steps
    // from keys count as zero seconds.
    const DWORD held = m_pressed == Button::None ? 0 : (GetTickCount() - m_pressTime) / 1000;
    UINT increment = 1;
    // The last matching entry wins, so the list needs ascending times. Held for 3 seconds, the
    // initial list matches 0 and 2 and gives 5.
    for (const UDACCEL& accel : m_accel) {
        if (accel.nSec <= held)
            increment = accel.nInc;
    }
    return static_cast<int>(increment);
}

bool UpDown::Step(int direction) {
    if (Style() & UDS_SETBUDDYINT) {
        int typed = 0;
        // A number typed by the user becomes the starting point; unreadable text leaves the last
        // position in use.
        if (ReadBuddy(typed))
            m_pos = typed;
    }
    // The up arrow steps towards the maximum, whichever way the range runs.
    const int towards = m_max >= m_min ? direction : -direction;
    // With a minimum of 100 and a maximum of 0, the up arrow gives -1, so 50 goes to 49.
    const int delta = towards * StepSize();
    NMUPDOWN notice{};
    notice.iPos = m_pos;
    notice.iDelta = delta;
    const HWND self = Window();
    // The parent may destroy the control while handling the notice, so the handle is checked
    // through a local copy before any member is touched again.
    if (Notify(UDN_DELTAPOS, notice.hdr) || !IsWindow(self))
        return false;
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    // Reads the delta back from the notice, so a change made by the parent counts. The wider type
    // keeps the sum from overflowing.
    long long next = static_cast<long long>(m_pos) + notice.iDelta;
    if (next < low || next > high) {
        // Wrapping lands on the opposite end and drops the surplus: in 0 to 100, 98 plus 5 gives
        // 0, or 100 without the style.
        if (Style() & UDS_WRAP)
            next = next < low ? high : low;
        else
            next = std::clamp<long long>(next, low, high);
    }
    const bool moved = next != m_pos;
    if (moved)
        SetPosition(static_cast<int>(next));
    // Sent even when the position stayed at an end. The message has room for 16 bits, so 70000
    // arrives as 4464; UDM_GETPOS32 returns the full value.
    if (HWND target = NotifyTarget())
        SendMessageW(target, IsHorizontal() ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)),
                     reinterpret_cast<LPARAM>(self));
    return moved;
}

// ---- Mouse and painting

CRect UpDown::ButtonRect(Button button) const {
    // The up button is the right half when horizontal and the top half otherwise. An odd pixel
    // goes to the second half: a height of 21 splits into 10 and 11.
    CRect client = Client();
    if (IsHorizontal()) {
        const int middle = client.left + client.Width() / 2;
        return button == Button::Up ? CRect(middle, client.top, client.right, client.bottom)
                                    : CRect(client.left, client.top, middle, client.bottom);
    }
    const int middle = client.top + client.Height() / 2;
    return button == Button::Up ? CRect(client.left, client.top, client.right, middle)
                                : CRect(client.left, middle, client.right, client.bottom);
}

UpDown::Button UpDown::ButtonAt(POINT point) const {
    if (ButtonRect(Button::Up).PtInRect(point))
        return Button::Up;
    if (ButtonRect(Button::Down).PtInRect(point))
        return Button::Down;
    return Button::None;
}

void UpDown::Release() {
    if (m_pressed == Button::None)
        return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
    // which calls Release again; the early return then prevents a second SB_ENDSCROLL.
    m_pressed = Button::None;
    KillTimer(Window(), kRepeatTimer);
    if (GetCapture() == Window())
        ReleaseCapture();
    Invalidate();
    if (HWND target = NotifyTarget())
        SendMessageW(target, IsHorizontal() ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_pos)),
                     reinterpret_cast<LPARAM>(Window()));
}

LRESULT UpDown::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Style() & UDS_AUTOBUDDY) {
            if (HWND previous = GetWindow(Window(), GW_HWNDPREV))
                SetBuddy(previous);
        }
        return 0;
    case WM_DESTROY:
        SetBuddy(nullptr);
        return 0;
    case UDM_SETRANGE:
        // The maximum is in the low word and the minimum in the high word, both signed 16-bit
        // values.
        m_max = static_cast<SHORT>(LOWORD(lParam));
        m_min = static_cast<SHORT>(HIWORD(lParam));
        // Brings the current position inside the new range and refreshes the buddy's text.
        SetPosition(m_pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELRESULT(static_cast<WORD>(m_max), static_cast<WORD>(m_min));
    case UDM_SETRANGE32:
        m_min = static_cast<int>(wParam);
        m_max = static_cast<int>(lParam);
        SetPosition(m_pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_max;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int previous = m_pos;
        SetPosition(message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam))
                                          : static_cast<int>(lParam));
        return previous;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        bool error = false;
        // Text that can't be read sets the error flag, and the last known position is still
        // returned.
        if (Style() & UDS_SETBUDDYINT) {
            int typed = 0;
            if (ReadBuddy(typed))
                m_pos = typed;
            else
                error = true;
        }
        if (message == UDM_GETPOS32) {
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
            return m_pos;
        }
        return MAKELRESULT(static_cast<WORD>(m_pos), error ? 1 : 0);
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL: {
        const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        if (!accel || wParam == 0)
            return FALSE;
        m_accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* accel = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but returns the full count, so a null
        // pointer can be used to ask for the size.
        const std::size_t count = std::min<std::size_t>(wParam, m_accel.size());
        if (accel)
            std::copy_n(m_accel.begin(), count, accel);
        return static_cast<LRESULT>(m_accel.size());
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        const int previous = m_base;
        m_base = static_cast<int>(wParam);
        ShowInBuddy();
        return previous;
    }
    case UDM_GETBASE:
        return m_base;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const Button button = ButtonAt(CPoint(lParam));
        if (button == Button::None || !IsEnabled())
            return 0;
        if (m_buddy && GetFocus() != m_buddy)
            SetFocus(m_buddy);
        // Set before Step, because StepSize reads the pressed button and its start time.
        m_pressed = button;
        m_over = true;
        m_pressTime = GetTickCount();
        SetCapture(Window());
        Invalidate();
        Step(button == Button::Up ? 1 : -1);
        SetTimer(Window(), kRepeatTimer, kFirstRepeat, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_pressed != Button::None) {
            const bool over = ButtonAt(CPoint(lParam)) == m_pressed;
            if (over != m_over) {
                m_over = over;
                Invalidate();
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return Default(message, wParam, lParam);
        // Off the button the timer keeps running without stepping, so sliding back resumes, and
        // the time away still counts towards acceleration.
        if (m_pressed != Button::None) {
            if (m_over)
                Step(m_pressed == Button::Up ? 1 : -1);
            SetTimer(Window(), kRepeatTimer, kRepeat, nullptr);
        }
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press just as letting go of the button
        // does.
        if (reinterpret_cast<HWND>(lParam) != Window())
            Release();
        return 0;
    case WM_ENABLE:
        if (!wParam)
            Release();
        Invalidate();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void UpDown::Paint(HDC dc) {
    const bool enabled = IsEnabled();
    for (Button button : {Button::Up, Button::Down}) {
        RECT rect = ButtonRect(button);
        const UINT glyph = IsHorizontal()
                               ? (button == Button::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                               : (button == Button::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        // A held button is drawn raised while the pointer is off it, matching the pause in
        // stepping.
        const bool pushed = m_pressed == button && m_over;
        DrawFrameControl(dc, &rect, DFC_SCROLL,
                         glyph | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    }
}

} // namespace platform::controls
