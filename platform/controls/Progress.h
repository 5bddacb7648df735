#pragma once
// The "msctls_progress32" class: a bar that fills from the left (from the bottom with
// PBS_VERTICAL) in proportion to its position within its range (0 to 100 until set), in
// blocks unless PBS_SMOOTH. Stepping past the maximum starts again from the minimum.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

namespace platform::controls {

class Progress : public Control {
public:
    Progress(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    // Sets the position (kept within the range) and answers the previous one.
    int Move(long long position);
    // The length of the bar's filled part in pixels at the position.
    int FilledLength(int position);

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_background = CLR_DEFAULT;
};

} // namespace platform::controls
