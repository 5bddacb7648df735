#pragma once
// A headless desktop with the control classes registered and a visible host window whose
// messages are logged: the parent of the controls a test makes. WM_NOTIFY codes reach a
// list of their own (the record behind the message lives only while it is sent), and a test
// may answer a message of the host before the default window procedure does.

#include "platform/base/Rect.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::controls::testing {

using platform::testing::Harness;
using platform::testing::kCtrl;
using platform::testing::kShift;
using platform::testing::TestWindowClass;

// What a host was told, in order: WM_COMMAND as (id, code), WM_NOTIFY as (id, code).
struct Notice {
    int id;
    UINT code;
    bool operator==(const Notice&) const = default;
};

// A client area painted into a 32-bit bitmap, for pixel probes.
class Rendering {
public:
    Rendering(HWND hwnd, int width, int height);
    ~Rendering();
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;
    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_dc, x, y); }
    int Count(const RECT& area, COLORREF color) const;
    RECT Bounds(const RECT& area, COLORREF color) const;
    // The pixels of the area that differ from the background.
    RECT Ink(const RECT& area, COLORREF background) const;

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

class ControlTest : public ::testing::Test {
protected:
    ControlTest();

    HWND Make(LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, int id,
              DWORD exStyle = 0, HWND parent = nullptr);
    // Clicks a point of a window's client area and delivers what follows.
    void Click(HWND hwnd, POINT client, UINT modifiers = 0);
    void DoubleClick(HWND hwnd, POINT client);
    void Key(UINT vk, UINT modifiers = 0);
    void Type(std::wstring_view text);
    std::wstring Text(HWND hwnd) const { return harness.Text(hwnd); }

    std::vector<Notice> Commands(int id = -1) const;
    std::vector<UINT> CommandCodes(int id) const;
    std::vector<Notice>& Notifications() { return m_notifications; }
    std::vector<UINT> NotifyCodes(int id) const;
    void ClearNotices();

    // Paints a window's client area (WM_PRINTCLIENT) into a fresh bitmap.
    std::unique_ptr<Rendering> Render(HWND hwnd) const;

    // Answers messages of the host before the default procedure (WM_NOTIFY is still
    // recorded first).
    void OnHost(std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> handler) {
        m_hostHandler = std::move(handler);
    }

    Harness harness;
    TestWindowClass hosts{L"ControlHost", harness.Log(), CS_DBLCLKS, nullptr,
                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))};
    HWND host = nullptr;

private:
    std::vector<Notice> m_notifications;
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> m_hostHandler;
};

} // namespace platform::controls::testing
