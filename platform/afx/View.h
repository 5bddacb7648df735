#pragma once
// A view: the window that shows a document inside a frame. It draws in OnDraw, hears of
// document changes in OnUpdate, and is the first to see the commands of its frame; what it
// does not handle goes on to its document.

#include "platform/afx/Wnd.h"
#include "platform/ole/DragDrop.h"

class CDocument;
class CPreviewView;
class COleDataObject;
class CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Sent once the frame and all its views exist (WM_INITIALUPDATE); calls OnUpdate.
    virtual void OnInitialUpdate();
    // By default the whole view is drawn again.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // The view became (or stopped being) the active view of its frame; it takes the focus
    // when its top-level window is active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // ---- Printing and print preview (ViewPrinting.cpp)
    // Before the dialog: the view sets the page range. By default DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (none for a preview or a direct print, which take the application's
    // printer) and the printer DC; FALSE when cancelled or no printer DC can be made.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // One page, on m_rectDraw of pInfo. By default OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The preview pView ends: printing ends, the frame gets this view back and pView goes.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Puts a preview view of pPreviewViewClass (a CPreviewView) with a bar made from dialog
    // nIDResource in place of this view in its frame; pState belongs to the preview from then
    // on (and stays the caller's when this fails).
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, const CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (which prints without the dialog). Printing the
    // way a shell command asks (the application's command line is a print-to) goes to its
    // printer, and for the file printer to its port. Printing with the dialog to the file
    // printer asks for the file first.
    afx_msg void OnFilePrint();
    // Whether the last print of this view wrote every page (a cancelled or failed one did not),
    // so a caller that printed without a window can report failure.
    BOOL LastPrintSucceeded() const { return m_bLastPrintSucceeded; }
    afx_msg void OnFilePrintPreview();

    // A drag over the view, when its COleDropTarget is registered (points in client
    // coordinates). By default the view accepts nothing and does not scroll.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: the drop goes to OnDrop.
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;

protected:
    void PostNcDestroy() override;

private:
    // The pages of a prepared job to its printer DC: 0, or the message saying what failed.
    // `output`, when given, is the file the file printer writes.
    UINT PrintJob(CPrintInfo& info, LPCWSTR output = nullptr);
    // Where an interactive print to the file printer goes, asked with the save dialog
    // ("<title>.pdf" in the document's folder, else the home folder). Empty for another
    // printer; FALSE when the user cancels.
    BOOL PromptPrintOutput(CPrintInfo& info, CString& output);

    BOOL m_bLastPrintSucceeded = FALSE;

    DECLARE_MESSAGE_MAP()
};
