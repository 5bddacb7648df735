#include "toolkit/customize/RXKMEditListEdit.h"

IMPLEMENT_DYNAMIC(CRXKMEditListEdit, CEdit)

BEGIN_MESSAGE_MAP(CRXKMEditListEdit, CEdit)
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

void CRXKMEditListEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    lpwndpos->flags |= SWP_NOSIZE;
    CEdit::OnWindowPosChanging(lpwndpos);
}

void CRXKMEditListEdit::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* /*lpncsp*/) {
    // The whole window is text: the list row around it is the frame.
}
