#pragma once
// The in-place editor of an editable list box: the list view's own label editor, taken over
// for its edit. It keeps the width the list gave it (the list view's later size changes are
// refused) and draws no frame.

#include "platform/afx/Edit.h"

class CRXKMEditListEdit : public CEdit {
    DECLARE_DYNAMIC(CRXKMEditListEdit)

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    DECLARE_MESSAGE_MAP()
};
