#pragma once
// Works an open dialog as its user would, through its controls: reads and sets their text,
// checks buttons, and presses buttons (the dialog hears the click as WM_COMMAND BN_CLICKED
// from the button). A missing control fails the test.

#include "platform/user/UserTypes.h"

#include <string>
#include <string_view>

namespace platform::testing {

class DialogDriver {
public:
    explicit DialogDriver(HWND dialog) : m_dialog(dialog) {}

    HWND Dialog() const { return m_dialog; }
    std::wstring Caption() const;
    HWND Item(int id) const;
    std::wstring Text(int id) const;
    void SetText(int id, std::wstring_view text) const;
    bool IsChecked(int id) const;
    void Check(int id, bool checked = true) const;
    void Press(int id) const;
    // Delivers the queued input to the dialog the way its own loop would (the dialog
    // manager's keys included), so that a script can look at the dialog between steps.
    void Deliver() const;

private:
    HWND m_dialog;
};

} // namespace platform::testing
