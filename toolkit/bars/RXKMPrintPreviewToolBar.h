#pragma once
// The bar of the toolkit's print preview: a locked toolbar inside the framework's preview bar,
// listed with the frame's dock manager while it lives. It offers no context menu.

#include "toolkit/bars/RXKMToolBar.h"

class CRXKMPrintPreviewToolBar : public CRXKMToolBar {
    DECLARE_DYNAMIC(CRXKMPrintPreviewToolBar)

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
