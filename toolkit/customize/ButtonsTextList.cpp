/*
 * Paints list items through the toolbar buttons stored as their item data, and starts an OLE drag
 * from the item pressed. GetButton is the common way from an index to its button, and both
 * painting and dragging stop early when it returns null. Backgrounds come from the visual manager,
 * and the row height follows the current toolbar image size.
 */
#include "toolkit/customize/ButtonsTextList.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/OleDataSource.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"

BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CButtonsTextList::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    MeasureImageSize();
}

void CButtonsTextList::MeasureImageSize() {
    const CSize image = CRXKMToolBar::GetImages()->GetImageSize();
    m_sizeButton = CSize(image.cx + 6, image.cy + 6);
}

CRXKMToolbarButton* CButtonsTextList::GetButton(int nIndex) const {
    // The range test also covers the -1 that GetCurSel returns without a selection and the item ID
    // of -1 sent when an empty list is painted.
    return nIndex >= 0 && nIndex < GetCount()
               ? reinterpret_cast<CRXKMToolbarButton*>(GetItemDataPtr(nIndex))
               : nullptr;
}

void CButtonsTextList::MeasureItem(MEASUREITEMSTRUCT* lpMIS) {
    MeasureImageSize();
    // Rows only grow: with images 15 high, a proposed height of 16 becomes 21, while 24 stays.
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, static_cast<UINT>(m_sizeButton.cy));
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, client, FALSE);
    return TRUE;
}

void CButtonsTextList::DrawItem(DRAWITEMSTRUCT* lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    CRXKMToolbarButton* button = GetButton(static_cast<int>(lpDIS->itemID));
    if (button == nullptr) {
        CRXKMVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rect, FALSE);
        return;
    }
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // The button draws the name this list shows for it, then keeps its own text.
    const CString ownText = button->m_strText;
    GetText(static_cast<int>(lpDIS->itemID), button->m_strText);
    CRXKMVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rect, selected);
    button->DrawInCustomizeList(pDC, rect, selected);
    // The button object outlives this paint, so the list's name must not remain in it.
    button->m_strText = ownText;
    if (lpDIS->itemState & ODS_FOCUS) {
        CRect focus = rect;
        focus.DeflateRect(0, 1);
        pDC->PatBlt(focus.left, focus.top, focus.Width(), 1, PATINVERT);
        pDC->PatBlt(focus.left, focus.bottom - 1, focus.Width(), 1, PATINVERT);
        // The sides start one pixel down and are two shorter, because inverting a corner twice
        // would restore it and leave a gap.
        pDC->PatBlt(focus.left, focus.top + 1, 1, focus.Height() - 2, PATINVERT);
        pDC->PatBlt(focus.right - 1, focus.top + 1, 1, focus.Height() - 2, PATINVERT);
    }
}

void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDown(nFlags, point);
    const int selected = GetCurSel();
    CRXKMToolbarButton* button = GetButton(selected);
    CRect rect;
    // A press below the last item can leave an earlier selection in place, so the point must lie
    // inside the selected item before a drag begins.
    if (button == nullptr || GetItemRect(selected, rect) == LB_ERR || !rect.PtInRect(point)) {
        return;
    }
    // The list stops tracking the mouse: from here on the drag has it.
    SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    COleDataSource source;
    button->m_bDragFromCollection = TRUE;
    button->PrepareDrag(source);
    button->m_bDragFromCollection = FALSE;
    ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_DELETE)));
    // DoDragDrop compares this rectangle with the cursor in screen coordinates; the drag proper
    // waits until the mouse leaves it.
    ClientToScreen(rect);
    // The drop source is shared, so the state of an earlier drag is cleared first.
    CRXKMToolBar::m_DropSource.m_bDragStarted = FALSE;
    CRXKMToolBar::m_DropSource.m_bEscapePressed = FALSE;
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rect, &CRXKMToolBar::m_DropSource);
}
