#pragma once
// The source side of a button drag between toolbars: it shows a copy, move or delete cursor
// (a button dropped outside every toolbar is deleted) and remembers whether Escape ended the
// drag.

#include "platform/afx/OleDropSource.h"

class CRXKMToolbarDropSource : public COleDropSource {
public:
    CRXKMToolbarDropSource() = default;
    ~CRXKMToolbarDropSource() override;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;

    // The cursor a drag with this effect shows; null before the first drag.
    HCURSOR CursorFor(DROPEFFECT dropEffect) const;

    BOOL m_bDeleteOnDrop = TRUE;
    BOOL m_bEscapePressed = FALSE;
    BOOL m_bDragStarted = FALSE;

private:
    void LoadCursors();

    HCURSOR m_hcurDelete = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
