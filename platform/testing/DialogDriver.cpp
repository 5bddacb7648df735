/*
 * Turns a test's steps into window calls on one dialog handle. Controls are looked up through
 * Item, which records a test failure for a missing id; callers then skip the step or answer an
 * empty value. Text, checks and presses go to the window directly, while Deliver works through the
 * message queue.
 */
#include "platform/testing/DialogDriver.h"

#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace platform::testing {

namespace {

std::wstring WindowText(HWND hwnd) {
    // The extra character is room for the closing null; the resize then keeps only what was
    // copied, so "OK" takes a buffer of 3 and ends at length 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

std::wstring DialogDriver::Caption() const {
    return WindowText(m_dialog);
}

HWND DialogDriver::Item(int id) const {
    const HWND item = GetDlgItem(m_dialog, id);
    if (!item)
        ADD_FAILURE() << "the dialog has no control " << id;
    return item;
}

std::wstring DialogDriver::Text(int id) const {
    const HWND item = Item(id);
    return item ? WindowText(item) : std::wstring();
}

void DialogDriver::SetText(int id, std::wstring_view text) const {
    if (const HWND item = Item(id))
        SetWindowTextW(item, std::wstring(text).c_str());
}

bool DialogDriver::IsChecked(int id) const {
    const HWND item = Item(id);
    return item && SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogDriver::Check(int id, bool checked) const {
    if (const HWND item = Item(id))
        SendMessageW(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DialogDriver::Press(int id) const {
    // The cancel command needs no button: Esc and the close box give it as well.
    const HWND item = id == IDCANCEL ? GetDlgItem(m_dialog, id) : Item(id);
    if (!item && id != IDCANCEL)
        return;
    // The command below goes straight to the dialog, past the button, so a disabled button has to
    // be caught here.
    if (item && !IsWindowEnabled(item)) {
        ADD_FAILURE() << "control " << id << " is disabled and cannot be pressed";
        return;
    }
    SendMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(item));
}

void DialogDriver::Deliver() const {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog manager has handled must not be dispatched a second time.
        if (!IsDialogMessageW(m_dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // A dialog ended meanwhile: its loop still needs the message that wakes it.
    if (const platform::user::Dialog* record = platform::user::Dialog::Of(m_dialog);
        record && record->ended)
        PostMessageW(m_dialog, WM_NULL, 0, 0);
}

} // namespace platform::testing
