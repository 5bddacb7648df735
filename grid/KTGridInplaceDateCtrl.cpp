/*
 * Wraps the platform's date-time control as a child window that stays hidden until shown, and
 * converts between its date record and std::tm. The constructor settles whether the object made
 * its window, and the destructor relies on that answer. Key-downs pass through a virtual hook
 * before the control sees them, so a derived class can take keys for itself.
 */
#include "grid/KTGridInplaceDateCtrl.h"

#include "platform/user/User.h"

// WS_VISIBLE is left out, so the window starts hidden. The range is set only on a window that was
// really created.
CKTGridInplaceDateCtrl::CKTGridInplaceDateCtrl(CWnd* parent, const DoubleRect* rect, UINT id) {
    RECT device;
    (rect != nullptr ? *rect : DoubleRect{0, 0, 1, 1}).ToRect(device, true);
    m_ownsWindow = Create(WS_CHILD, device, parent, id) != FALSE;
    if (m_ownsWindow) {
        SYSTEMTIME first{};
        first.wYear = kFirstYear;
        first.wMonth = 1;
        first.wDay = 1;
        SYSTEMTIME last{};
        last.wYear = kLastYear;
        last.wMonth = 12;
        last.wDay = 31;
        SetRange(&first, &last);
    }
}

// A window made here is destroyed; any other handle is only let go, which leaves that window
// alive.
CKTGridInplaceDateCtrl::~CKTGridInplaceDateCtrl() {
    if (m_ownsWindow)
        DestroyWindow();
    else
        Detach();
}

bool CKTGridInplaceDateCtrl::SetTime(const std::tm& time) {
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 is February
    // 2024.
    const int year = time.tm_year + 1900;
    // The day is checked against 31 only, so 31 April gets past this test and the answer is then
    // the control's own.
    if (year < kFirstYear || year > kLastYear || time.tm_mon < 0 || time.tm_mon > 11 ||
        time.tm_mday < 1 || time.tm_mday > 31)
        return false;
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(time.tm_mon + 1);
    date.wDay = static_cast<WORD>(time.tm_mday);
    return CDateTimeCtrl::SetTime(&date) != FALSE;
}

// The record is cleared first, so a missing window or an unset date gives tm_mday 0, which no real
// date has. Only day, month and year are filled in; the weekday and the time of day stay 0.
void CKTGridInplaceDateCtrl::GetTime(std::tm& time) const {
    time = std::tm{};
    SYSTEMTIME date{};
    if (GetSafeHwnd() == nullptr || CDateTimeCtrl::GetTime(&date) != GDT_VALID)
        return;
    time.tm_mday = date.wDay;
    time.tm_mon = date.wMonth - 1;
    time.tm_year = date.wYear - 1900;
}

void CKTGridInplaceDateCtrl::Show(bool visible) {
    if (GetSafeHwnd() != nullptr)
        ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CKTGridInplaceDateCtrl::MoveTo(const DoubleRect& rect) {
    if (GetSafeHwnd() == nullptr)
        return;
    // Besides moving, this raises the picker above its sibling windows. The casts drop fractions:
    // 10.7 becomes 10.
    SetWindowPos(&CWnd::wndTop, static_cast<int>(rect.left), static_cast<int>(rect.top),
                 static_cast<int>(rect.Width()), static_cast<int>(rect.Height()), SWP_FRAMECHANGED);
}

void CKTGridInplaceDateCtrl::SetFocus() {
    if (GetSafeHwnd() != nullptr)
        CWnd::SetFocus();
}

void CKTGridInplaceDateCtrl::SetFont(const CVNFont* font) {
    m_font.Apply(*this, font);
}

BOOL CKTGridInplaceDateCtrl::PreTranslateMessage(MSG* message) {
    // The handle test limits the hook to keys aimed at the picker itself, not at another window
    // whose messages pass through here.
    if (message->message == WM_KEYDOWN && message->hwnd == GetSafeHwnd()) {
        int modifiers = 0;
        // A negative key state means the key is down. Shift and Ctrl together give 3.
        if (GetKeyState(VK_SHIFT) < 0)
            modifiers |= 1;
        if (GetKeyState(VK_CONTROL) < 0)
            modifiers |= 2;
        if (OnKeyHook(0, static_cast<unsigned>(message->wParam), modifiers))
            return TRUE;
    }
    return CDateTimeCtrl::PreTranslateMessage(message);
}

// Uses no key, so the control handles them all unless a derived class overrides this.
bool CKTGridInplaceDateCtrl::OnKeyHook(int, unsigned, int) {
    return false;
}
