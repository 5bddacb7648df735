#pragma once
// The "msctls_updown32" class: a pair of arrow buttons that step a position through a range
// (100 down to 0 until set; the up arrow always steps towards the maximum), wrapping at the
// ends with UDS_WRAP. A step is first offered to the parent as UDN_DELTAPOS (a non-zero
// answer refuses it), then taken and reported as WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION; holding a button repeats, faster and by more as the accelerations say,
// and the release reports SB_ENDSCROLL.
//
// A buddy window (given, or the previous sibling with UDS_AUTOBUDDY) can show the position
// as text (UDS_SETBUDDYINT), take the Up and Down keys (UDS_ARROWKEYS) and give the control
// its place at its side (UDS_ALIGNRIGHT, UDS_ALIGNLEFT).

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <vector>

namespace platform::controls {

class UpDown : public Control {
public:
    UpDown(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    enum class Button { None, Up, Down };

    bool IsHorizontal() const { return (Style() & UDS_HORZ) != 0; }
    CRect ButtonRect(Button button) const;
    Button ButtonAt(POINT point) const;
    // One step in a direction (+1 towards the maximum); answers whether it was taken.
    bool Step(int direction);
    int StepSize() const;
    void SetPosition(int position);
    // The buddy's text as a number; false when it is not one.
    bool ReadBuddy(int& value) const;
    void ShowInBuddy() const;
    HWND SetBuddy(HWND buddy);
    void AlignToBuddy();
    void Release();

    static LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_min = 100;
    int m_max = 0;
    int m_pos = 0;
    int m_base = 10;
    HWND m_buddy = nullptr;
    WNDPROC m_buddyProc = nullptr;
    std::vector<UDACCEL> m_accel;
    Button m_pressed = Button::None;
    bool m_over = false;
    DWORD m_pressTime = 0;
};

} // namespace platform::controls
