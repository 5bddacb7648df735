/*
 * Takes the preview toolbar off its frame's dock manager when its window is destroyed, and
 * swallows context menu requests with an empty handler.
 */
#include "toolkit/bars/RXKMPrintPreviewToolBar.h"

#include "platform/afx/FrameWnd.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

IMPLEMENT_DYNAMIC(CRXKMPrintPreviewToolBar, CRXKMToolBar)

BEGIN_MESSAGE_MAP(CRXKMPrintPreviewToolBar, CRXKMToolBar)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CRXKMPrintPreviewToolBar::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/) {}

void CRXKMPrintPreviewToolBar::OnDestroy() {
    // Done before the base class handles the message, while the parent frame can still be found
    // through the window.
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(GetParentFrame())) {
        manager->RemoveControlBar(this);
    }
    CRXKMToolBar::OnDestroy();
}
