#pragma once
// The toolkit's print preview: the framework's preview with a toolkit toolbar (resource 16960)
// over the framework's preview bar, as wide as the frame, whose one/two-pages button shows the
// image of the mode it switches to, and the page description in the toolkit status bar's
// stretch pane (or the frame's message line without one).

#include "platform/afx/PreviewView.h"
#include "toolkit/bars/RXKMPrintPreviewToolBar.h"

class CRXKMStatusBar;

class CRXKMPrintPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CRXKMPrintPreviewView)

public:
    CRXKMPrintPreviewView();
    ~CRXKMPrintPreviewView() override;

    // The toolbar at its horizontal size across the frame's client width, and the frame laid
    // out again.
    void PositionToolbar();
    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;

    CRXKMPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }
    int GetPagesButtonIndex() const { return m_iPagesBtnIndex; }

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

protected:
    // The toolkit status bar of the frame, while it exists; null when there is none.
    CRXKMStatusBar* GetStatusBar() const;

    CRXKMPrintPreviewToolBar m_wndToolBar;
    int m_iOnePageImageIndex = -1;
    int m_iTwoPageImageIndex = -1;
    int m_iPagesBtnIndex = -1;
    // Kept by handle: the status bar may go before the preview when the frame closes.
    HWND m_hWndStatusBar = nullptr;
};
