/*
 * Forwards OLE drag events from the window they occur on to that window's pane, looked up anew for
 * each event, so the target itself keeps no state. Effects and the drop result come back from the
 * pane unchanged.
 */
#include "framework/WinDropTarget.h"

#include "framework/DragDropPane.h"

#include "platform/afx/Wnd.h"

namespace {

// A cross-cast: the window's class must derive from both CWnd and the pane for it to succeed. A
// null window gives null too.
CVNDragDropPane* PaneOf(CWnd* window) {
    return dynamic_cast<CVNDragDropPane*>(window);
}

} // namespace

DROPEFFECT CVNWinDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState,
                                         CPoint point) {
    CVNDragDropPane* pane = PaneOf(window);
    return pane != nullptr ? pane->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CVNWinDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState,
                                        CPoint point) {
    CVNDragDropPane* pane = PaneOf(window);
    return pane != nullptr ? pane->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void CVNWinDropTarget::OnDragLeave(CWnd* window) {
    // Leaving has no result, so without a pane nothing happens.
    if (CVNDragDropPane* pane = PaneOf(window))
        pane->OnDragLeave();
}

BOOL CVNWinDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
    CVNDragDropPane* pane = PaneOf(window);
    return pane != nullptr && pane->OnDrop(data, effect, point);
}

DROPEFFECT CVNWinDropTarget::OnDragScroll(CWnd* window, DWORD keyState, CPoint point) {
    CVNDragDropPane* pane = PaneOf(window);
    return pane != nullptr ? pane->OnDragScroll(keyState, point) : DROPEFFECT_NONE;
}
