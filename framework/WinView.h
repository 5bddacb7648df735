#pragma once
// The window half of every view: turns window messages, drag-and-drop callbacks and the
// printing callbacks into calls on the view interface.

#include "framework/AbstractView.h"

#include <cstddef>

#include "platform/afx/GdiObject.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/afx/View.h"

class CCmdUI;
class CVNWinBasePageFrame;

class CVNWinView : public CView, public CVNAbstractView {
    DECLARE_DYNCREATE(CVNWinView)

public:
    // Modifier flags: left Shift, right Shift, Ctrl, Alt.
    static constexpr UINT kLeftShift = 1;
    static constexpr UINT kRightShift = 2;
    static constexpr UINT kCtrl = 4;
    static constexpr UINT kAlt = 8;

    CVNWinView();
    ~CVNWinView() override;

    using CView::GetDocument;
    using CVNAbstractView::GetDocument;
    using CWnd::ScrollWindow;
    // The view's mouse, key and timer hooks are the interface's; the window messages reach
    // them through WindowProc.
    using CVNAbstractView::OnDragLeave;
    using CVNAbstractView::OnKeyDown;
    using CVNAbstractView::OnKeyUp;
    using CVNAbstractView::OnLButtonDblClk;
    using CVNAbstractView::OnLButtonDown;
    using CVNAbstractView::OnLButtonUp;
    using CVNAbstractView::OnMouseMove;
    using CVNAbstractView::OnRButtonDown;
    using CVNAbstractView::OnSize;
    using CVNAbstractView::OnTimer;

    UINT StartTimer(UINT delayMs, LPTIMECALLBACK callback) override;
    UINT StopTimer(UINT timerId) override;
    UINT GetModifiers() override;
    CScrollBar* GetVertScrollBar() override;
    CScrollBar* GetHorzScrollBar() override;
    bool UsesBackBuffer() override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void ScrollWindow(const RECT* rect, int dx, int dy) override;
    bool GetUpdateRects(std::vector<DoubleRect>& rects, DoubleRect& bounds) override;
    CRgn* GetUpdateRegion() override { return &m_updateRegion; }

    virtual bool StartDrag(const POINT& point);
    // Copies the name at the cursor of a dropped-file list (names ending in zeros, an empty
    // name last) into the buffer, cut to fit it, and moves the cursor past the name; false,
    // copying nothing, at the empty name.
    virtual bool NextDroppedFileName(const wchar_t*& cursor, wchar_t* buffer,
                                     std::size_t bufferSize);
    virtual void OnDropOther(COleDataObject*) {}
    virtual bool OnDragFiles(COleDataObject* data, double x, double y);
    virtual bool OnDragBitmap(COleDataObject*, CLIPFORMAT, double, double) { return true; }
    virtual int OnDragText(COleDataObject*, CLIPFORMAT, double, double) { return 0; }
    virtual bool OnDragObject(COleDataObject*, double, double) { return false; }
    virtual bool OnDragMetafile(COleDataObject*, CLIPFORMAT, double, double) { return false; }
    virtual bool OnDragOther(COleDataObject*, double, double) { return false; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The drop target's calls; named apart from the view interface's drag hooks.
    DROPEFFECT DragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    DROPEFFECT DragOver(COleDataObject* data, DWORD keyState, CPoint point);
    void DragLeave();
    BOOL Drop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point);

    // The framework's own drags carry the drag info and the object in two private formats.
    // False when they are not both there whole: the drag is handled as foreign data.
    virtual bool ReadPrivateDrag(COleDataObject* data, DragInfo& info,
                                 std::vector<std::uint8_t>& payload);

    CVNWinBasePageFrame* GetPageFrame() const { return m_pageFrame; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    KeyEvent MakeKeyEvent(UINT key) const;
    // Print preview is always offered.
    afx_msg void OnUpdateFilePrintPreview(CCmdUI* ui);
    // The application's toolbars hide while the preview is up.
    afx_msg void OnFilePrintPreview();
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    void PaintWindow();
    void OnWheelMessage(WPARAM wParam, LPARAM lParam);
    void OnScrollMessage(bool vertical, WPARAM wParam, LPARAM lParam);
    void OnMouseMoveMessage(const POINT& point);

    bool m_mouseTracking = false;
    DROPEFFECT m_dropEffect = 0;
    CVNWinBasePageFrame* m_pageFrame = nullptr;
    CRgn m_updateRegion;

private:
    class DropTarget : public COleDropTarget {
    public:
        DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint pt) override;
        DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint pt) override;
        void OnDragLeave(CWnd* wnd) override;
        BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint pt) override;
    };
    DropTarget m_dropTarget;

    DECLARE_MESSAGE_MAP()
};
