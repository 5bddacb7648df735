#pragma once
// The receiving side of a drag for one window: once registered, a drag over the window (or
// over a child without a target of its own) calls OnDragEnter, OnDragOver, OnDragLeave and
// OnDrop (through OnDropEx) with the dragged data and the point in the window's client
// coordinates. OnDragScroll is asked first on every enter and move; an answer with
// DROPEFFECT_SCROLL stands for that move. The defaults hand everything to the window when
// it is a view, and refuse otherwise.

#include "platform/afx/CmdTarget.h"
#include "platform/afx/OleDataObject.h"
#include "platform/base/Rect.h"
#include "platform/ole/DragDrop.h"

class CWnd;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)

public:
    COleDropTarget();
    // Revokes a registration that is still there.
    ~COleDropTarget() override;

    // FALSE when the window does not exist or already has a target.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // dropEffect: the effect the last enter or move answered.
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                        CPoint point);
    // (DROPEFFECT)-1 leaves the drop to OnDrop with dropDefault; dropList is what the source
    // allows.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // IID_IUnknown or IID_IDropTarget; no reference is added.
    LPUNKNOWN GetInterface(REFIID iid) override;

    HWND m_hWnd = nullptr;

private:
    class DropTarget final : public IDropTarget {
    public:
        explicit DropTarget(COleDropTarget& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                          DWORD* pdwEffect) override;
        HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT DragLeave() override;
        HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                     DWORD* pdwEffect) override;

    private:
        COleDropTarget& m_owner;
    };

    // The answer to an enter or a move, kept for the drop.
    DROPEFFECT Answer(bool entering, DWORD keyState, POINTL at, DWORD allowed);
    CPoint ClientPoint(POINTL at) const;

    DropTarget m_xDropTarget{*this};
    COleDataObject m_dataObject;
    DROPEFFECT m_dropEffectLast = DROPEFFECT_NONE;
};
