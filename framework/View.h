#pragma once
// The view class of the program's views: an origin held by a view tool, scroll bars owned by
// the surrounding page frame, painting through a back buffer that only grows, and the
// background eraser. Concrete views report their content size and draw it.

#include "framework/WinView.h"

#include <memory>

class CVNGdiPlusDraw;
class GraphicsImage;

class CVNView : public CVNWinView {
    DECLARE_DYNCREATE(CVNView)

public:
    // Space kept around the content by the scroll ranges.
    static constexpr int kMargin = 20;

    CVNView();
    ~CVNView() override;

    CVNPrintIFace* GetPrintManager() override;
    void OnLButtonDown(const POINT& point) override;
    void OnLButtonUp(const POINT& point) override;
    CVNDocument* GetDocument() override;
    using CView::GetDocument;
    void GetContentRect(RECT& rect) override;
    void GetContentSize(SIZE& size) override { size = SIZE{100, 100}; }
    void UpdateScrollBars() override;
    void ResetScrollBars() override;
    void OnContentChanged() override;
    void ResetOrigin() override;
    void ScrollContent(int dx, int dy) override;
    void OnWheel(bool horizontal, int notches) override;
    int GetWheelShift() override { return 6; }
    bool OnScroll(UINT codes, int thumbPos) override;
    bool ScrollBy(int dx, int dy) override;
    bool ScrollHorzBy(int d) override;
    bool ScrollVertBy(int d) override;
    void AutoScroll(int dx, int dy) override;
    void ResizeBackBuffer(int cx, int cy) override;
    void Paint(IVNGraphics& g, const RECT& client) override;
    COleDataSource* CreateDragSource(const DragInfo& info, const POINT& point,
                                     RECT& rect) override {
        return CreateDataSource(info, point, rect);
    }

    virtual void InitializeView();
    virtual void InitializeHook() {}
    virtual void ReservedViewHook() {}
    virtual void GetDefaultOrigin(POINT& origin) { origin = POINT{0, 0}; }
    virtual void GetOrigin(POINT& origin);
    virtual void SetOrigin(const POINT& origin);
    virtual void GetScrollRange(CScrollBar* bar, int& min, int& max);
    virtual void SetScrollInfo(CScrollBar* bar, int min, int max, int page, int pos,
                               int reserved = 0);
    virtual void CreateViewTool();
    virtual void CreateBackBuffer(int cx, int cy);
    virtual void ApplyOrigin(IVNGraphics& g);
    virtual void EraseBackground(IVNGraphics& g, const RECT* rect);
    virtual void ScrollClient(int reserved, int dx, int dy);

    int GetHorzLineStep() const { return m_horzLineStep; }
    int GetVertLineStep() const { return m_vertLineStep; }
    int GetHorzPageStep() const { return m_horzPageStep; }
    int GetVertPageStep() const { return m_vertPageStep; }
    const GraphicsImage* GetBackBuffer() const { return m_backBuffer.get(); }

protected:
    // One axis of ScrollHorzBy/ScrollVertBy.
    bool ScrollAxisBy(CScrollBar* bar, int d, bool horizontal);
    // One axis of UpdateScrollBars: the client, content and total extents along it.
    void UpdateAxis(CScrollBar* bar, int clientEnd, int contentStart, int contentEnd,
                    int totalStart, int totalEnd);

    int m_horzLineStep = 5;
    int m_vertLineStep = 5;
    int m_horzPageStep = 150;
    int m_vertPageStep = 150;
    std::unique_ptr<CVNViewTool> m_viewTool;
    std::unique_ptr<GraphicsImage> m_backBuffer;
    std::unique_ptr<CVNGdiPlusDraw> m_backGraphics;
};
