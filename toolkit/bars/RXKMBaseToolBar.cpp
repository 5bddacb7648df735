/*
 * Sizes a toolbar's minimum by its orientation and repaints it at once when its client width
 * differs from its layout width.
 */
#include "toolkit/bars/RXKMBaseToolBar.h"

IMPLEMENT_DYNAMIC(CRXKMBaseToolBar, CRXKMControlBar)

CSize CRXKMBaseToolBar::GetMinSize() const {
    return IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

void CRXKMBaseToolBar::OnAfterStretch(int /*nDelta*/) {
    CRect client;
    GetClientRect(client);
    if (client.Width() != m_rectLayout.Width()) {
        Invalidate();
        UpdateWindow();
    }
}
