#pragma once
// The outline a bar or a mini frame drags in outline mode: the window stays while an XOR
// frame follows the cursor on the screen, as wide as the floating window, or where the window
// would dock when the cursor is near a frame edge. Drawing the same outline again erases it.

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
    // One step of the outline: called on each mouse move of the drag.
    void MoveDragFrame(BOOL bForce = FALSE);
    // Erases the outline; at the end of the drag also forgets where it stood.
    void EndDrawDragFrame(BOOL bDragEnded = TRUE);
    // XOR frames on the screen: the new one drawn, the old one (unless first) erased. Only the
    // area of the two is touched.
    static void DrawOutline(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime,
                            int nNewWidth, int nOldWidth);

    CPoint m_ptHot;
    CRect m_rectDrag;
    CRect m_rectExpectedDocked;
    CWnd* m_pFinalTargetBar = nullptr;
    int m_bDragStarted = 0;
    int m_nInsertedTabID = -1;
    int m_nOldThickness = 4; // the floating outline's width, until the first draw
    CRXKMDockManager* m_pDockManager = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    CWnd* m_pTargetBar = nullptr;
    int m_bDockToTab = 0;
};
