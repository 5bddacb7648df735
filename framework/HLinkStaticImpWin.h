#pragma once
// The hyperlink on a static control of a dialog template: follows the mouse in and out,
// shows the link cursor over itself only and opens its target on a click.

#include "framework/HLinkStaticImp.h"

#include "platform/afx/Static.h"

class CVNHLinkStaticImpWin : public CStatic, public CVNHLinkStaticImp {
public:
    static constexpr UINT kLinkCursorId = 927;

    void ReleaseWindow() override;
    // Invalidates without erasing and paints at once.
    void Refresh() override;

protected:
    // The control reports clicks (SS_NOTIFY).
    void PreSubclassWindow() override;
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    bool m_tracking = false;
};
