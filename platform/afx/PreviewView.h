#pragma once
// Print preview: a view that takes the place of a view in its frame and shows that view's
// printed pages, one or two at a time, with a bar of commands above it (a CDialogBar made
// from a dialog with the AFX_ID_PREVIEW_* buttons). Each page is printed, as for the printer,
// by the print view's OnPrepareDC and OnPrint on a page of the printer's size and resolution,
// then shown scaled: the whole page (or two) in the window, or closer in two zoom steps, the
// last one at the page's real size on the screen.

#include "platform/afx/AfxRes.h"
#include "platform/afx/View.h"

#include <cairo.h>
#include <map>
#include <memory>

class CCmdUI;
class CDialogBar;
struct CPrintPreviewState;

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)

public:
    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Binds the preview to the view whose pages it shows and begins printing in preview mode;
    // FALSE when that view does not prepare its printing.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows nPage (kept within the document) first; bClearRatios zooms back out.
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Where the index-th page shown lies in the client area; empty when it is not shown.
    CRect GetPageRect(UINT nIndex) const;
    // Tells the frame's message line which pages show (m_strPageDesc of the print info).
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // The print info's page description for those pages: its first line for one page, its
    // second for more; empty without print info.
    CString GetPageDescription(UINT nPage, UINT nPagesDisplayed) const;

    void OnDraw(CDC* pDC) override;

    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;
    // The dialog the bar is made from.
    UINT m_nIDBarTemplate = AFX_IDD_PREVIEW_TOOLBAR;
    // The view the preview stands in for, and the one whose pages it shows.
    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    CDC* m_pPreviewDC = nullptr;
    UINT m_nZoomState = ZOOM_OUT;
    // Pages shown side by side while zoomed out, and the most there may be.
    UINT m_nPages = 1;
    UINT m_nMaxPages = 2;
    UINT m_nCurrentPage = 1;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

    // Pages shown now: m_nPages zoomed out, one zoomed in, fewer at the document's end.
    UINT PagesShown() const;
    // Screen pixels per printer pixel.
    double Scale() const;
    // Page nPage at its real size on the screen, printed on first use; null past the end.
    cairo_surface_t* Page(UINT nPage);
    void Scroll(int bar, WPARAM code);
    void UpdateScrollBars();
    void Zoom(UINT nZoomState);

    std::unique_ptr<CPrintInfo> m_info;
    std::unique_ptr<CDC> m_dc;
    HDC m_hPageDC = nullptr;
    SIZE m_paper{0, 0};
    int m_printerDpi = 0;
    int m_screenDpi = 96;
    std::map<UINT, Surface> m_pages;
    CPoint m_scroll;
};
