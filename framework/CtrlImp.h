#pragma once
// The common interface of every control implementation. Wrappers (CVNControl and its typed
// kinds) forward to it; the controls factory makes and destroys the objects. Typed
// interfaces derive from it virtually, so one object holds one CVNCtrlImp part and a wrapper
// reaches its typed interface by dynamic_cast.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CVNFontData;
class CWnd;
class IVNDragDropHandler;
class IVNFocusListener;

class CVNCtrlImp {
public:
    virtual ~CVNCtrlImp() = default;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() = 0;
    // Invalidates the whole window with erasing; paints at once when asked.
    virtual void Redraw(bool updateNow) = 0;
    virtual void Invalidate() = 0;
    virtual void InvalidateRect(const RECT* rect) = 0;
    virtual void Update() = 0;
    virtual void SetFocus() = 0;
    virtual void SetText(const CString& text) = 0;
    virtual void GetText(CString& text) = 0;
    virtual bool HasFocus() = 0;
    // The implementation owns the font it makes and deletes it when replaced or destroyed.
    virtual void SetFont(const CVNFontData& font) = 0;
    // Moves and sizes without changing the z-order.
    virtual void MoveWindow(const RECT& rect) = 0;
    virtual bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) = 0;
    virtual void SetContextMenu(UINT menuId) = 0;
    virtual void SetDragDropHandler(IVNDragDropHandler* handler) = 0;
    virtual void EnableDrop(bool enable) = 0;
    virtual void SetFocusListener(IVNFocusListener* listener, UINT id) = 0;
    virtual void GetClientRect(RECT* rect) = 0;
    virtual int GetScrollPos(bool vertical) = 0;
    virtual void ScrollTo(bool vertical, int position) = 0;
    // Fills the range and answers the position; only a scroll bar also stores the position.
    virtual int GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position) = 0;
};
