#pragma once
// The outline a bar or a mini frame drags in outline mode: the window stays while an XOR
// frame follows the cursor on the screen, as wide as the floating window, or where the window
// would dock when the cursor is near a frame edge or a docking pane. Over a pane's caption or
// tab strip it shows where the window would become a tab: a tab-shaped outline over a plain
// pane, a placeholder tab in a tabbed bar. Drawing the same outline again erases it.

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
    // The tab-shaped outline over the target: body, tongue and the joint between them.
    void DrawTabOutline(CWnd* pTarget, BOOL bErase);
    // −1: no placeholder; kTabOutline: the tab-shaped outline; else the placeholder tab's index.
    int GetPlaceholder() const { return m_nInsertedTabID; }
    static constexpr int kTabOutline = -2;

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
    int m_bTabOutlineDrawn = 0;

private:
    // A placeholder tab in a tabbed bar whose strip shows, else the tab-shaped outline.
    void ShowPlaceholder(CWnd* pTarget);
    // Takes away the placeholder shown for the target.
    void RemovePlaceholder();
    CWnd* m_pPlaceholderTarget = nullptr;
};
