#pragma once
// A window class for tests: every message its windows receive is logged, and a handler may
// answer a message before the default window procedure does.

#include "platform/testing/MessageLog.h"
#include "platform/user/UserTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::testing {

class TestWindowClass {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    TestWindowClass(std::wstring name, MessageLog& log, UINT style = CS_DBLCLKS,
                    HCURSOR cursor = nullptr, HBRUSH background = nullptr);
    ~TestWindowClass();
    TestWindowClass(const TestWindowClass&) = delete;
    TestWindowClass& operator=(const TestWindowClass&) = delete;

    const wchar_t* Name() const { return m_name.c_str(); }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    HWND Create(DWORD style, const RECT& rect, HWND parent = nullptr, int id = 0,
                const wchar_t* text = L"", DWORD exStyle = 0);

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring m_name;
    MessageLog& m_log;
    Handler m_handler;
};

} // namespace platform::testing
