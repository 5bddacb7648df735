/*
 * Builds the host window, turns test actions into simulated input and gathers what the host is
 * told. Each input helper acts through the harness and then pumps the queue, so what the input
 * posts has been delivered when it returns. WM_COMMAND is read back out of the harness's message
 * log, while WM_NOTIFY is copied into a list as it arrives, so clearing has to empty both.
 * Rendering has a window paint itself into a memory bitmap whose pixels can be probed by colour.
 */
#include "ControlFixture.h"

#include "platform/gdi/PixelProbe.h"
#include "platform/shell/Clipboard.h"

namespace platform::controls::testing {

Rendering::Rendering(HWND hwnd, int width, int height) {
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, with its first row at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_previous = SelectObject(m_dc, m_bitmap);
    // Whatever the control leaves unpainted then has a known colour, white.
    PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
}

Rendering::~Rendering() {
    // A bitmap cannot be deleted while a device context has it selected, so the previous one goes
    // back first.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

int Rendering::Count(const RECT& area, COLORREF color) const {
    return platform::CountPixels(m_dc, area, color);
}

RECT Rendering::Bounds(const RECT& area, COLORREF color) const {
    return platform::ColorBounds(m_dc, area, color);
}

RECT Rendering::Ink(const RECT& area, COLORREF background) const {
    return platform::InkBounds(m_dc, area, background);
}

ControlTest::ControlTest() {
    // The clipboard belongs to the process, not to the test's desktop.
    platform::shell::ResetClipboard();
    InitCommonControls();
    hosts.SetHandler(
        [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFY) {
                const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                m_notifications.push_back(Notice{static_cast<int>(wParam), header->code});
            }
            // The handler is looked up at each message, so a test may set it after the host
            // exists. Until then it is empty and the message goes on unanswered.
            if (m_hostHandler)
                return m_hostHandler(message, wParam, lParam);
            return std::nullopt;
        });
    host = hosts.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 820, 620),
                        nullptr, 0, L"Host");
    harness.Pump();
}

HWND ControlTest::Make(LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, int id,
                       DWORD exStyle, HWND parent) {
    const CRect r(rect);
    // For a child window the menu argument carries the control's id, which its WM_COMMAND and
    // WM_NOTIFY messages bring back to the parent. Without a parent given, that is the host, whose
    // messages are recorded.
    return CreateWindowExW(exStyle, className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                           r.Width(), r.Height(), parent ? parent : host,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void ControlTest::Click(HWND hwnd, POINT client, UINT modifiers) {
    harness.Click(Harness::ScreenPoint(hwnd, client), 0, modifiers);
    harness.Pump();
}

void ControlTest::DoubleClick(HWND hwnd, POINT client) {
    harness.DoubleClick(Harness::ScreenPoint(hwnd, client));
    harness.Pump();
}

void ControlTest::Key(UINT vk, UINT modifiers) {
    harness.Key(vk, modifiers);
    harness.Pump();
}

void ControlTest::Type(std::wstring_view text) {
    harness.TypeText(text);
    harness.Pump();
}

std::vector<Notice> ControlTest::Commands(int id) const {
    std::vector<Notice> commands;
    for (const auto& entry : const_cast<Harness&>(harness).Log().Entries()) {
        if (entry.hwnd != host || entry.message != WM_COMMAND)
            continue;
        // The low word of wParam is the id of the control and the high word its code. A negative
        // id keeps the commands of all controls.
        const int from = LOWORD(entry.wParam);
        if (id < 0 || from == id)
            commands.push_back(Notice{from, HIWORD(entry.wParam)});
    }
    return commands;
}

std::vector<UINT> ControlTest::CommandCodes(int id) const {
    std::vector<UINT> codes;
    for (const Notice& notice : Commands(id))
        codes.push_back(notice.code);
    return codes;
}

std::vector<UINT> ControlTest::NotifyCodes(int id) const {
    std::vector<UINT> codes;
    for (const Notice& notice : m_notifications) {
        if (notice.id == id)
            codes.push_back(notice.code);
    }
    return codes;
}

void ControlTest::ClearNotices() {
    harness.Log().Clear();
    m_notifications.clear();
}

std::unique_ptr<Rendering> ControlTest::Render(HWND hwnd) const {
    RECT client{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    GetClientRect(hwnd, &client);
    return std::make_unique<Rendering>(hwnd, client.right, client.bottom);
}

} // namespace platform::controls::testing
