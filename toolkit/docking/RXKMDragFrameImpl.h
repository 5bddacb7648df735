#pragma once
// The outline a bar or a mini frame drags in outline mode. Here: what it is bound to (the
// dragged window and the dock manager of its frame) and where the cursor was when the outline
// was last drawn; drawing the outline comes with floating bars.

#include "platform/base/Rect.h"

class CWnd;
class CRXKMDockManager;

class CRXKMDragFrameImpl {
public:
    CRXKMDragFrameImpl() = default;
    virtual ~CRXKMDragFrameImpl() = default;
    CRXKMDragFrameImpl(const CRXKMDragFrameImpl&) = delete;
    CRXKMDragFrameImpl& operator=(const CRXKMDragFrameImpl&) = delete;

    // A control bar's dock manager is that of its dock site (of its mini frame's owner frame
    // when it floats); none for a window of no toolkit frame.
    CRXKMDockManager* Init(CWnd* pDraggedWnd);

    CPoint m_ptHot;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CWnd* m_pFinalTargetBar = nullptr;
    int m_bDragStarted = 0;
    int m_nInsertedTabID = -1;
    int m_nOldThickness = 0;
    CRXKMDockManager* m_pDockManager = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    CWnd* m_pTargetBar = nullptr;
    int m_bDockToTab = 0;
};
