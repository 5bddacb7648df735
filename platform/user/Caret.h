#pragma once
// The thread's caret: one at a time, owned by a window, hidden until shown as often as it
// was hidden, blinking on the process clock.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

class Caret {
public:
    bool Create(HWND owner, HBITMAP bitmap, int width, int height);
    bool Destroy();
    bool Show(HWND hwnd);
    bool Hide(HWND hwnd);
    bool SetPosition(POINT point);
    bool GetPosition(POINT* point) const;
    void SetBlinkTime(UINT ms);

    HWND Owner() const { return m_owner; }
    // Whether the caret is shown (not hidden) and in the "on" phase of its blink.
    bool IsVisible() const { return m_owner && m_hideCount == 0 && m_on; }
    CRect Bounds() const { return CRect(m_position, CSize(m_width, m_height)); }
    // The owner is going away.
    void WindowGone(HWND hwnd);

private:
    void Restart();
    void Blink();

    HWND m_owner = nullptr;
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
    CPoint m_position;
    int m_hideCount = 0;
    bool m_on = false;
    int m_timer = 0;
};

} // namespace platform::user
