/*
 * Registers a window class whose shared procedure finds the owning object by the window's class
 * name, logs the message, and lets the handler answer before DefWindowProcW. The name is the key
 * of both the registration and the map, so two live objects must not share one. The log is held by
 * reference and must outlive the object.
 */
#include "platform/testing/TestWindowClass.h"

#include "platform/user/User.h"

#include <map>

namespace platform::testing {

namespace {

// The live test classes by name, for the shared window procedure.
std::map<std::wstring, TestWindowClass*>& Classes() {
    static std::map<std::wstring, TestWindowClass*> classes;
    return classes;
}

} // namespace

TestWindowClass::TestWindowClass(std::wstring name, MessageLog& log, UINT style, HCURSOR cursor,
                                 HBRUSH background)
    : m_name(std::move(name)), m_log(log) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &TestWindowClass::Proc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = m_name.c_str();
    RegisterClassExW(&wc);
    Classes()[m_name] = this;
}

TestWindowClass::~TestWindowClass() {
    Classes().erase(m_name);
    UnregisterClassW(m_name.c_str(), nullptr);
}

HWND TestWindowClass::Create(DWORD style, const RECT& rect, HWND parent, int id,
                             const wchar_t* text, DWORD exStyle) {
    // The rectangle holds edges, so {10, 20, 110, 70} asks for a window of 100 by 50 at (10, 20).
    return CreateWindowExW(exStyle, m_name.c_str(), text, style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

LRESULT TestWindowClass::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    auto it = Classes().find(name);
    // The destructor takes the object off the map first, so later messages get default handling
    // and are not logged.
    if (it == Classes().end())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    TestWindowClass* self = it->second;
    self->m_log.Add(LoggedMessage{hwnd, message, wParam, lParam});
    if (self->m_handler) {
        // An empty optional means the handler declined; an answer of 0 is still an answer and ends
        // here.
        if (auto answer = self->m_handler(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace platform::testing
