#pragma once
// The receiving side of a button drag for one tab window: while customise mode is on, drags of
// data holding a toolbar button go to the tab window's own drop operations; all others are
// refused.

#include "platform/afx/OleDropTarget.h"

class CRXKMBaseTabWnd;

class CRXKMTabDropTarget : public COleDropTarget {
public:
    CRXKMTabDropTarget() = default;

    // Remembers the tab window and registers its window for drops.
    BOOL Register(CRXKMBaseTabWnd* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                           CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                          CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                CPoint point) override;

private:
    BOOL Accepts(COleDataObject* pDataObject) const;

    CRXKMBaseTabWnd* m_pOwner = nullptr;
};
