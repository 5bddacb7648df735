#pragma once
// The geometry the docking classes share: finding the dock manager of a toolkit frame and the
// edge zones around a rectangle.

#include "platform/base/Rect.h"

class CWnd;
class CRXKMDockManager;

class CRXKMGlobalUtils {
public:
    virtual ~CRXKMGlobalUtils() = default;

    static CRXKMGlobalUtils& Instance();

    CRXKMDockManager* GetDockManager(CWnd* pWnd);
    // Zones are tried top, left, bottom, right; right and bottom edges lie outside.
    BOOL FindEdgeAlignmentAtPoint(CPoint pt, CWnd* pWnd, int nSensitivity, BOOL bOuterEdge,
                                  DWORD& dwAlignment, DWORD dwEnabledAlignment,
                                  const CRect& rectWhenNoWindow) const;
    // Turns a rectangle of four side values by 90, 180 or −90 degrees; any other angle leaves
    // it as it is.
    static CRect& RotateRect(CRect& rect, int nAngle);
    // The half of a pane's rectangle at one side: where a pane dropped at that side goes.
    static CRect HalfAtSide(const CRect& rect, DWORD dwAlignment);

    // Set when a dock manager was asked of a dialog.
    int m_bDialogApp = 0;
};
