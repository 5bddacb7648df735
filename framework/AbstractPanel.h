#pragma once
// A pane of the program's windows (the grid pane derives from it): bounds, focus, the vertical
// scroll position, the context menu, painting and the mouse and key hooks, on top of drag
// and drop. The window panel defines the operations it owns.

#include "framework/DragDropPane.h"
#include "framework/KeyEvent.h"

class CRgn;
class IVNGraphics;

class CVNAbstractPanel : public CVNDragDropPane {
public:
    virtual void Redraw(bool flag) = 0;
    virtual void Show(bool show) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Resize(int cx, int cy) = 0;
    virtual void SetBounds(int x, int y, int cx, int cy) = 0;
    virtual void SetBoundsRect(const RECT& rect) = 0;
    virtual void SetFocus() = 0;
    virtual void SetVertScrollPos(int position) = 0;
    virtual int GetVertScrollPos() = 0;
    virtual bool OnVScroll(UINT code, int position) = 0;
    virtual int GetLineHeight() = 0;
    virtual void ReservedPanelHook() = 0;
    virtual void OnContextMenu(int x, int y) = 0;
    virtual UINT GetContextMenuId() = 0;
    virtual void ReservedPanelHook2() = 0;
    virtual void Paint(IVNGraphics* graphics, const RECT* client, CRgn* update) = 0;
    virtual void OnSetFocusHook(CWnd*) {}
    virtual void OnKillFocusHook(CWnd*) {}
    virtual bool OnLButtonDown(int, int) { return false; }
    virtual bool OnLButtonUp(int, int) { return false; }
    virtual bool OnLButtonDblClk(int, int) { return false; }
    virtual bool OnRButtonDown(int, int) { return false; }
    virtual bool OnMouseMove(int, int) { return false; }
    virtual bool OnRButtonUp(int, int) { return false; }
    virtual bool OnKeyUp(const KeyEvent&) { return false; }
    virtual bool OnKeyDown(const KeyEvent&) { return false; }
    virtual void ReservedPanelHook3(int, int, int) = 0;
    virtual void OnSizeHook() = 0;
    virtual void ScrollContent(int dx, int dy) = 0;
    virtual void ScrollWindow(const RECT* rect, int dx, int dy) = 0;
};
