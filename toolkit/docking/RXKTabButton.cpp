/*
 * Passes the painting of a tab window's button to the current visual manager, together with the
 * parent tab window, or null if the parent is of another type.
 */
#include "toolkit/docking/RXKTabButton.h"

#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"

void CRXKTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    CRXKMVisualManager::GetInstance()->OnFillTabScrollButton(
        pDC, rectClient, this, dynamic_cast<CRXKMBaseTabWnd*>(GetParent()));
}

void CRXKTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    CRXKMVisualManager::GetInstance()->OnDrawTabScrollButtonBorder(
        pDC, rectClient, this, uiState, dynamic_cast<CRXKMBaseTabWnd*>(GetParent()));
}
