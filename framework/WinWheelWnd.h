#pragma once
// The round marker of middle-button autoscrolling: while it is shown, moving the mouse away
// from it scrolls the target view continuously, faster the farther the mouse is, and the
// cursor shows the direction. Any click, key or loss of focus ends it; it deletes itself.

#include "platform/afx/GdiObject.h"
#include "platform/afx/Wnd.h"

class CVNWinWheelWnd : public CWnd {
    DECLARE_DYNAMIC(CVNWinWheelWnd)

public:
    static constexpr UINT_PTR kTimerId = 1968;
    static constexpr UINT kPeriodMs = 10;
    static constexpr int kDeadZone = 5;
    static constexpr int kSpeedDivisor = 8;
    static constexpr int kSize = 30;
    static constexpr int kImageSize = 26;
    // How far the cursor is moved up and left when autoscrolling starts.
    static constexpr int kCursorShift = 15;
    static constexpr UINT kMarkerBitmap = 905;

    CVNWinWheelWnd();
    ~CVNWinWheelWnd() override;

    // False (and the object deleted) when no direction is allowed or no window can be made.
    bool Start(CWnd* target, bool allowVertical, bool allowHorizontal);
    // The cursor resource the last tick chose.
    UINT GetCursorId() const { return m_cursorId; }
    POINT GetAnchor() const { return POINT{m_anchorX, m_anchorY}; }

    // The cursor resource for a scroll step (rest: the allowed directions).
    static UINT CursorFor(int sx, int sy, bool vertical, bool horizontal);

protected:
    void Tick();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    CWnd* m_target = nullptr;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_imageOffset = 0;
    UINT_PTR m_timerId = 0;
    BOOL m_verticalLocked = TRUE;
    BOOL m_horizontalLocked = TRUE;
    CBitmap m_markers;
    UINT m_cursorId = 0;

    DECLARE_MESSAGE_MAP()
};

// Starts middle-button autoscrolling of the target.
bool StartAutoscroll(CWnd* target, bool allowVertical, bool allowHorizontal);
