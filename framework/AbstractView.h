/*
 * Gives views a common set of overridable hooks, so that callers can reach any view through one
 * base and a view overrides just what it needs. The defaults report "not handled" or "nothing
 * there" by false, null or zero and leave most output arguments alone. The small tool class at the
 * end stores a view's offset and hands it out through virtual accessors.
 */
#pragma once
// The second base of every view: mouse, key, scroll, drag-and-drop, paint and print hooks,
// each with its do-nothing default. The window view and the view class fill them, and the
// timer operations, which stay abstract here.

#include "framework/DoubleRect.h"
#include "framework/DragInfo.h"
#include "framework/KeyEvent.h"
#include "framework/TimerIFace.h"

#include "platform/base/WinTypes.h"

#include <vector>

// Declarations are enough here, as these types appear only behind pointers and references; a
// source that uses their members needs the full headers.
class COleDataSource;
class CRgn;
class CScrollBar;
class CVNDocument;
class CVNPrintIFace;
class IVNGraphics;

class CVNAbstractView : public CVNTimerIFace {
public:
    void OnTimer(UINT) override {}
    virtual CVNPrintIFace* GetPrintManager() { return nullptr; }
    virtual void OnRButtonDown(const POINT&) {}
    virtual void OnLButtonDown(const POINT&) {}
    virtual void OnLButtonDblClk(const POINT&) {}
    virtual void OnMouseMove(const POINT&) {}
    virtual void OnLButtonUp(const POINT&) {}
    virtual bool OnKeyDown(const KeyEvent&) { return false; }
    virtual void OnKeyUp(const KeyEvent&) {}
    virtual bool PreKeyDown(const KeyEvent&) { return false; }
    virtual UINT GetModifiers() { return 0; }
    virtual void ReservedHook() {}
    virtual bool OnLButtonReleasing() { return false; }
    virtual void ReservedHook1(int) {}
    virtual void ReservedHook2(int) {}
    virtual CVNDocument* GetDocument() { return nullptr; }
    // The default does not write the rectangle, so its contents count only after a true answer.
    virtual bool GetExtraRect(RECT&) { return false; }
    // Leaves the rectangle as it came, unlike GetContentSize, which writes zeros: a caller should
    // initialise it first.
    virtual void GetContentRect(RECT&) {}
    virtual void GetContentSize(SIZE& size) { size = SIZE{0, 0}; }
    virtual void UpdateScrollBars() {}
    virtual void ResetScrollBars() {}
    virtual void OnContentChanged() {}
    virtual void ResetOrigin() {}
    virtual void ScrollContent(int, int) {}
    virtual void OnWheel(bool, int) {}
    virtual int GetWheelShift() { return 0; }
    virtual bool OnScroll(UINT, int) { return false; }
    virtual bool ScrollBy(int, int) { return false; }
    virtual bool ScrollHorzBy(int) { return false; }
    virtual bool ScrollVertBy(int) { return false; }
    virtual void AutoScroll(int, int) {}
    virtual CScrollBar* GetVertScrollBar() { return nullptr; }
    virtual CScrollBar* GetHorzScrollBar() { return nullptr; }
    virtual void OnDragMovedOut() {}
    // The one bool hook that answers true by default. Dragging is still off in a plain view, since
    // GetDragInfo answers false.
    virtual bool CanStartDrag() { return true; }
    virtual bool GetDragInfo(const POINT&, DragInfo&) { return false; }
    virtual bool UsesBackBuffer() { return false; }
    virtual void OnSize(UINT, int, int) {}
    virtual void ScrollWindow(const RECT*, int, int) {}
    virtual void ResizeBackBuffer(int, int) {}
    virtual void Paint(IVNGraphics&, const RECT&) {}
    virtual void DrawContent(IVNGraphics&, const RECT&) {}
    virtual void PreparePrintPage(IVNGraphics&, int) {}
    virtual void PrintPage(IVNGraphics&, int) {}
    virtual void EndPrintPage() {}
    // Null means there is nothing to drag. The rectangle is passed by non-const reference, so an
    // override can write to it.
    virtual COleDataSource* CreateDragSource(const DragInfo&, const POINT&, RECT&) {
        return nullptr;
    }
    virtual COleDataSource* CreateDataSource(const DragInfo&, const POINT&, RECT&) {
        return nullptr;
    }
    virtual void ReservedHook4(int, int, int, int) {}
    // The drag info comes as a pointer here and in the two hooks for moving and dropping, so an
    // override should allow for null; on a drop the payload is a pointer as well.
    virtual bool OnDragEnterPrivate(const POINT&, const DragInfo*, const DragPayload&) {
        return false;
    }
    virtual bool AcceptDroppedFile(const CString&) { return false; }
    virtual void OnDragOverPrivate(const DragInfo*, const POINT&) {}
    virtual void OnDragLeave() {}
    virtual void OnDropPrivate(const DragInfo*, const DragPayload*, const POINT&, bool) {}
    // On false neither the list nor the rectangle has been filled.
    virtual bool GetUpdateRects(std::vector<DoubleRect>&, DoubleRect&) { return false; }
    virtual CRgn* GetUpdateRegion() { return nullptr; }
};

// The view's origin, which the grid views' coordinate tool extends.
class CVNViewTool {
public:
    virtual ~CVNViewTool() = default;
    virtual void SetOffset(const POINT& offset) {
        offsetX = offset.x;
        offsetY = offset.y;
    }
    // Returns the caller's own object, so the result can be used within the same expression and
    // lives as long as that object does.
    virtual POINT& GetOffset(POINT& out) const {
        out = POINT{offsetX, offsetY};
        return out;
    }

    // Public, so a direct write bypasses SetOffset and anything a derived tool does in its
    // override.
    int offsetX = 0;
    int offsetY = 0;
};
