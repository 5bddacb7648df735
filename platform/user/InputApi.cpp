// Activation, focus, capture, keyboard and mouse state, cursors, carets and mouse tracking.

#include "platform/base/LastError.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/Activation.h"
#include "platform/user/Caret.h"
#include "platform/user/CursorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/InputState.h"
#include "platform/user/KeyMap.h"
#include "platform/user/User.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cwchar>

using namespace platform::user;

// ---- Activation, focus and capture

HWND SetActiveWindow(HWND hwnd) {
    // A null handle goes on to Activation as a null window, while an unknown handle or a child
    // window returns null before anything changes.
    Desktop& desktop = Desktop::Get();
    Window* w = nullptr;
    if (hwnd) {
        w = LookupWindow(hwnd);
        if (!w || w->IsChild())
            return nullptr;
    }
    return desktop.Focus().SetActive(w, WA_ACTIVE, true);
}

HWND GetActiveWindow() {
    return Desktop::Get().Focus().Active();
}

BOOL SetForegroundWindow(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    // A child stands for its top-level window here, where SetActiveWindow refuses it. The result
    // is read from the active window afterwards, not taken from the call having been made.
    Desktop::Get().Focus().SetActive(w->TopLevel(), WA_ACTIVE, true);
    return Desktop::Get().Focus().Active() == w->TopLevel()->handle;
}

HWND GetForegroundWindow() {
    return Desktop::Get().Focus().Active();
}

HWND SetFocus(HWND hwnd) {
    Window* w = nullptr;
    if (hwnd) {
        w = LookupWindow(hwnd);
        if (!w)
            return nullptr;
    }
    return Desktop::Get().Focus().SetFocus(w);
}

HWND GetFocus() {
    return Desktop::Get().Focus().Focus();
}

HWND SetCapture(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return nullptr;
    return Desktop::Get().Focus().SetCapture(w);
}

BOOL ReleaseCapture() {
    return Desktop::Get().Focus().ReleaseCapture();
}

HWND GetCapture() {
    return Desktop::Get().Focus().Capture();
}

// ---- Keyboard

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 0xFF)
        return 0;
    // Reads the state that changes when InputRouter::Cook takes a key from the queue, so it lags
    // behind the device until then. The pressed bit 0x80 moves up to 0x8000 and the toggle bit
    // 0x01 stays: 0x81 gives 0x8001, a negative SHORT.
    const BYTE state = Desktop::Get().Input().keys[static_cast<std::size_t>(vk)];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 0xFF)
        return 0;
    // Reads the state that InputRouter sets as soon as input arrives, ahead of the queue. Only the
    // pressed bit is reported; the low bit of the result stays 0.
    const BYTE state = Desktop::Get().Input().asyncKeys[static_cast<std::size_t>(vk)];
    return static_cast<SHORT>((state & 0x80) ? 0x8000 : 0);
}

void keybd_event(BYTE vk, BYTE scanCode, DWORD flags, ULONG_PTR) {
    // Queued like a key from the device, so its message comes later through Cook. Without
    // KEYEVENTF_KEYUP it is a press, and Key looks up a scan code of 0 from the virtual key.
    Desktop::Get().Router().Key(vk, (flags & KEYEVENTF_KEYUP) == 0, scanCode,
                                (flags & KEYEVENTF_EXTENDEDKEY) != 0);
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state)
        return FALSE;
    const auto& keys = Desktop::Get().Input().keys;
    // Writes keys.size() bytes, so the caller's buffer must hold the whole table.
    std::copy(keys.begin(), keys.end(), state);
    return TRUE;
}

BOOL SetKeyboardState(const BYTE* state) {
    if (!state)
        return FALSE;
    auto& keys = Desktop::Get().Input().keys;
    // Replaces only the queue-side state: GetKeyState sees the change, GetAsyncKeyState does not.
    std::copy(state, state + keys.size(), keys.begin());
    return TRUE;
}

int ToUnicodeEx(UINT vk, UINT, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT, HANDLE) {
    if (!keyState || !buffer || bufferSize <= 0)
        return 0;
    const wchar_t ch = CharacterOf(vk, keyState);
    if (!ch)
        return 0;
    // One character at most is written. The terminator goes in only when there is room, so a
    // buffer of 1 holds the character alone.
    buffer[0] = ch;
    if (bufferSize > 1)
        buffer[1] = 0;
    return 1;
}

int ToUnicode(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize,
              UINT flags) {
    return ToUnicodeEx(vk, scanCode, keyState, buffer, bufferSize, flags, nullptr);
}

int ToAscii(UINT vk, UINT, const BYTE* keyState, WORD* chars, UINT) {
    if (!keyState || !chars)
        return 0;
    const wchar_t ch = CharacterOf(vk, keyState);
    // A character above 0xFF has no one-byte form: 0x20AC, the euro sign, gives 0.
    if (!ch || ch > 0xFF)
        return 0;
    *chars = static_cast<WORD>(ch);
    return 1;
}

UINT MapVirtualKeyExW(UINT code, UINT mapType, HANDLE) {
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        return ScanCodeOf(code).scanCode;
    case MAPVK_VSC_TO_VK:
        return VirtualKeyOf(code & 0xFF, false, false);
    case MAPVK_VSC_TO_VK_EX:
        // The high byte carries the prefix: 0xE01D becomes scan code 0x1D with the extended flag
        // set, while MAPVK_VSC_TO_VK drops the prefix.
        return VirtualKeyOf(code & 0xFF, (code & 0xFF00) == 0xE000, true);
    case MAPVK_VK_TO_CHAR:
        return PlainCharacterOf(code);
    default:
        return 0;
    }
}

UINT MapVirtualKeyW(UINT code, UINT mapType) {
    return MapVirtualKeyExW(code, mapType, nullptr);
}

HANDLE GetKeyboardLayout(DWORD) {
    // The US layout: language 0x0409 in both words.
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x04090409));
}

int GetKeyNameTextW(LONG lParam, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const auto bits = static_cast<DWORD>(lParam);
    // The layout is that of a key message's lParam: scan code in bits 16 to 23, extended flag in
    // bit 24. Bit 25 asks for left and right not to be told apart, so sided is true when it is
    // clear.
    const UINT scan = (bits >> 16) & 0xFF;
    const bool extended = (bits & (1u << 24)) != 0;
    const bool sided = (bits & (1u << 25)) == 0;
    const std::wstring name = KeyName(scan, extended, sided);
    // One place is kept for the terminator: a five-letter name with a size of 4 is cut to three
    // characters, and 3 is returned.
    const int count = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::wmemcpy(buffer, name.data(), static_cast<std::size_t>(count));
    buffer[count] = 0;
    return count;
}

SHORT VkKeyScanW(WCHAR ch) {
    return KeyForCharacter(ch);
}

// ---- Mouse and cursor

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = Desktop::Get().Input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Desktop& desktop = Desktop::Get();
    // Besides moving the display's pointer, a move is queued here. That sets the recorded cursor
    // at once, so GetCursorPos right afterwards gives the new point.
    desktop.Display().WarpPointer(POINT{x, y});
    desktop.Router().MouseMove(POINT{x, y});
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    return Desktop::Get().Cursors().Set(cursor);
}

HCURSOR GetCursor() {
    return Desktop::Get().Cursors().Current();
}

int ShowCursor(BOOL show) {
    return Desktop::Get().Cursors().Show(show != FALSE);
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!instance) {
        // Without an instance the name is looked up among the standard cursors only, with no
        // fallback to resources.
        if (HCURSOR cursor = Desktop::Get().Cursors().Standard(name))
            return cursor;
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    return platform::LoadCursorResource(instance, name);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A query fills the caller's structure from the tracking state and starts nothing. Its size is
    // checked here because it does not reach Track, which checks the other requests.
    if (track->dwFlags & TME_QUERY) {
        if (track->cbSize != sizeof(TRACKMOUSEEVENT)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const InputState::Tracking& tracking = Desktop::Get().Input().tracking;
        track->dwFlags = tracking.flags;
        track->hwndTrack = tracking.hwnd;
        track->dwHoverTime = tracking.hoverTime;
        return TRUE;
    }
    return Desktop::Get().Router().Track(*track);
}

UINT GetDoubleClickTime() {
    return Desktop::Get().Settings().doubleClickTime;
}

BOOL SwapMouseButton(BOOL) {
    return FALSE;
}

// ---- Carets

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    return Desktop::Get().CaretState().Create(hwnd, bitmap, width, height);
}

BOOL DestroyCaret() {
    return Desktop::Get().CaretState().Destroy();
}

BOOL ShowCaret(HWND hwnd) {
    return Desktop::Get().CaretState().Show(hwnd);
}

BOOL HideCaret(HWND hwnd) {
    return Desktop::Get().CaretState().Hide(hwnd);
}

BOOL SetCaretPos(int x, int y) {
    return Desktop::Get().CaretState().SetPosition(POINT{x, y});
}

BOOL GetCaretPos(POINT* point) {
    return Desktop::Get().CaretState().GetPosition(point);
}

UINT GetCaretBlinkTime() {
    return Desktop::Get().Settings().caretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT ms) {
    Desktop& desktop = Desktop::Get();
    desktop.Settings().caretBlinkTime = std::max<UINT>(ms, 10);
    desktop.CaretState().SetBlinkTime(ms);
    return TRUE;
}

BOOL MessageBeep(UINT) {
    // The request is counted and its sound type ignored.
    ++Desktop::Get().Beeps();
    return TRUE;
}
