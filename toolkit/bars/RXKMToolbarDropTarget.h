#pragma once
// The receiving side of a button drag for one toolbar: while customise mode is on (or an
// Alt-drag runs) it hands drags of data holding a button to its toolbar, and refuses all others.

#include "platform/afx/OleDropTarget.h"

class CRXKMToolBar;

class CRXKMToolbarDropTarget : public COleDropTarget {
public:
    CRXKMToolbarDropTarget() = default;
    ~CRXKMToolbarDropTarget() override;

    // Remembers the toolbar and registers its window for drops.
    BOOL Register(CRXKMToolBar* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                           CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                          CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                CPoint point) override;

private:
    BOOL Accepts(COleDataObject* pDataObject) const;

    CRXKMToolBar* m_pOwner = nullptr;
};
