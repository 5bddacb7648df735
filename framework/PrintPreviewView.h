#pragma once
// The program's print preview: the toolkit's preview in the maximised document window, with
// text labels on its toolbar and the one/two-pages button named, starting at the document's
// first preview page. StartPrintPreview opens it for a view.

#include "toolkit/bars/RXKMPrintPreviewView.h"

class CView;

class CVNPrintPreviewView : public CRXKMPrintPreviewView {
    DECLARE_DYNCREATE(CVNPrintPreviewView)

public:
    // Escape closes the preview as its Close button does; other keys have only the window's
    // own translation, neither the preview's nor the toolkit's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The preview of the view's pages in its frame; "Command failed." when it cannot start.
void StartPrintPreview(CView* pView);
