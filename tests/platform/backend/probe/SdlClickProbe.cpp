// A small program on the real display: a frame with a button-like child window. It says
// "ready" once it shows, and "clicked X Y" (client coordinates) when the child is clicked,
// then ends. It waits for the click however long a busy machine takes; the test ends it.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <cstdio>

namespace {

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(hwnd, &paint);
        RECT client{};
        GetClientRect(hwnd, &client);
        const HBRUSH brush =
            CreateSolidBrush(GetCapture() == hwnd ? RGB(0, 128, 0) : RGB(200, 0, 0));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        ReleaseCapture();
        RECT client{};
        GetClientRect(hwnd, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&client, at)) {
            std::printf("clicked %d %d\n", static_cast<int>(at.x), static_cast<int>(at.y));
            std::fflush(stdout);
            PostQuitMessage(0);
        }
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Ready(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::puts("ready");
    std::fflush(stdout);
}

} // namespace

int main() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"ProbeFrame";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = L"ProbeButton";
    RegisterClassExW(&wc);
    const HWND frame =
        CreateWindowExW(0, L"ProbeFrame", L"Probe", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100,
                        300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"ProbeButton", L"Press", WS_CHILD | WS_VISIBLE, 50, 50, 100, 50, frame,
                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // The windows are on the display once the loop has waited the first time.
    SetTimer(nullptr, 0, 300, Ready);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
