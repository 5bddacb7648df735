#pragma once
// The non-client area of a toolbar: its border and, on a docked bar with the gripper style,
// the gripper. Each toolbar holds one, bound to it for its whole life.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

class CDC;
class CRXKMControlBar;

class CRXKMControlBarImpl {
public:
    explicit CRXKMControlBarImpl(CRXKMControlBar* pBar) : m_pBar(pBar) {}

    // Takes the bar's inside insets off the first rectangle of a WM_NCCALCSIZE request.
    void CalcNcSize(NCCALCSIZE_PARAMS* lpncsp) const;
    // The window area beside the client area on the gripper's side: in client coordinates
    // when bInClient, else relative to the window's top-left corner.
    void GetGripperRect(CRect& rectGripper, BOOL bInClient) const;
    // hRgnUpdate is WM_NCPAINT's region (1 or null: the whole window).
    void DrawNcArea(HRGN hRgnUpdate = nullptr) const;
    void DrawTransparentBackground(CDC* pDC) const;

private:
    CRXKMControlBar* m_pBar;
};
