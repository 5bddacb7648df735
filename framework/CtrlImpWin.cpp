/*
 * Carries out the generic control operations as Win32 calls or messages on one window handle. Most
 * of them test GetHwnd() first and do nothing, or give a fixed answer, while there is no window.
 * The handle comes from the constructor, SetHwnd or CreateChild and is not destroyed here, whereas
 * the font made by SetFont belongs to the object. Derived controls reach their own messages
 * through Send and their own window class through CreateChild.
 */
#include "framework/CtrlImpWin.h"

#include "framework/VNFontData.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <vector>

CVNCtrlImpWin::~CVNCtrlImpWin() {
    if (m_font != nullptr)
        DeleteObject(m_font);
}

LRESULT CVNCtrlImpWin::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(GetHwnd(), message, wParam, lParam);
}

void CVNCtrlImpWin::Enable(bool enable) {
    if (GetHwnd() != nullptr)
        ::EnableWindow(GetHwnd(), enable);
}

bool CVNCtrlImpWin::IsEnabled() {
    return GetHwnd() != nullptr && ::IsWindowEnabled(GetHwnd()) == 1;
}

void CVNCtrlImpWin::Show(bool show) {
    if (GetHwnd() != nullptr)
        ::ShowWindow(GetHwnd(), show ? SW_SHOW : SW_HIDE);
}

bool CVNCtrlImpWin::IsVisible() {
    return ::IsWindowVisible(GetHwnd()) == 1;
}

void CVNCtrlImpWin::Redraw(bool updateNow) {
    if (GetHwnd() == nullptr)
        return;
    ::InvalidateRect(GetHwnd(), nullptr, TRUE);
    // InvalidateRect only marks the area as stale; UpdateWindow has it painted before this call
    // returns.
    if (updateNow)
        ::UpdateWindow(GetHwnd());
}

void CVNCtrlImpWin::Invalidate() {
    if (GetHwnd() != nullptr)
        ::InvalidateRect(GetHwnd(), nullptr, TRUE);
}

// A null rect marks the whole client area, as Invalidate does.
void CVNCtrlImpWin::InvalidateRect(const RECT* rect) {
    if (GetHwnd() != nullptr)
        ::InvalidateRect(GetHwnd(), rect, TRUE);
}

void CVNCtrlImpWin::Update() {
    if (GetHwnd() != nullptr)
        ::UpdateWindow(GetHwnd());
}

void CVNCtrlImpWin::SetFocus() {
    ::SetFocus(GetHwnd());
}

void CVNCtrlImpWin::SetText(const CString& text) {
    ::SetWindowTextW(GetHwnd(), text);
}

void CVNCtrlImpWin::GetText(CString& text) {
    if (GetHwnd() == nullptr)
        return;
    // The length leaves out the terminator, so the buffer and the count passed below are one
    // larger: a text of 5 characters takes 6 units, an empty one takes 1.
    const int length = ::GetWindowTextLengthW(GetHwnd());
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    ::GetWindowTextW(GetHwnd(), buffer.data(), length + 1);
    text = CString(buffer.data());
}

bool CVNCtrlImpWin::HasFocus() {
    return ::GetFocus() == GetHwnd();
}

void CVNCtrlImpWin::SetFont(const CVNFontData& font) {
    if (GetHwnd() == nullptr)
        return;
    if (m_font != nullptr) {
        DeleteObject(m_font);
        m_font = nullptr;
    }
    LOGFONTW logFont{};
    font.GetLogFont(logFont);
    m_font = CreateFontIndirectW(&logFont);
    // WM_SETFONT does not hand the font over to the control, so m_font must stay alive while the
    // control uses it. TRUE asks for a redraw with the new font.
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
}

// The edges become a size, so left 10 and right 110 give a width of 100. SWP_NOZORDER makes the
// null insert-after handle ignored and keeps the stacking order.
void CVNCtrlImpWin::MoveWindow(const RECT& rect) {
    if (GetHwnd() != nullptr)
        ::SetWindowPos(GetHwnd(), nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_NOZORDER);
}

bool CVNCtrlImpWin::CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style,
                                const RECT& rect, CWnd* parent, UINT id) {
    // For a child window the menu argument carries the control id, hence the widening cast to a
    // handle.
    HWND window = ::CreateWindowExW(
        exStyle, windowClass, L"", style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent != nullptr ? parent->GetSafeHwnd() : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
    // On failure m_window keeps the handle it had.
    if (window == nullptr)
        return false;
    m_window = window;
    return true;
}

bool CVNCtrlImpWin::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateChild(L"STATIC", exStyle, style, rect, parent, id);
}

void CVNCtrlImpWin::GetClientRect(RECT* rect) {
    if (GetHwnd() != nullptr && rect != nullptr)
        ::GetClientRect(GetHwnd(), rect);
}

int CVNCtrlImpWin::GetScrollPos(bool vertical) {
    return GetHwnd() != nullptr ? ::GetScrollPos(GetHwnd(), vertical ? SB_VERT : SB_HORZ) : 0;
}

void CVNCtrlImpWin::ScrollTo(bool vertical, int position) {
    if (GetHwnd() == nullptr)
        return;
    // A horizontal request scrolls the horizontal axis, as a user of the flag expects.
    Send(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
}

// The position is the return value, and the last argument is left untouched. The limits are zeroed
// first, so they read 0 without a window or when the query fails.
int CVNCtrlImpWin::GetScrollInfo(bool vertical, int* minimum, int* maximum, int*) {
    if (minimum != nullptr)
        *minimum = 0;
    if (maximum != nullptr)
        *maximum = 0;
    if (GetHwnd() == nullptr)
        return 0;
    SCROLLINFO info{};
    // The call fails unless the structure's size is filled in beforehand.
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(GetHwnd(), vertical ? SB_VERT : SB_HORZ, &info))
        return 0;
    if (minimum != nullptr)
        *minimum = info.nMin;
    if (maximum != nullptr)
        *maximum = info.nMax;
    return info.nPos;
}
