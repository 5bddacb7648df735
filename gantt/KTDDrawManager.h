#pragma once
// The chart's scene: the top-level drawings in paint order, the scroll origin that maps the
// scene onto the host, the selection, the live drag feedback flag and the named styles. It
// gives drawings their painting services in logical units and converts them to the host's
// pixels, batches invalidations inside update brackets (handing them to the host once, at the
// outermost end) and is the bus on which outer events reach the host's controller: what is
// sent while it delivers is dropped, and a flush delivers one batch.

#include "framework/DoubleRect.h"
#include "gantt/KTDDraw.h"
#include "gantt/KTDDrawingStorage.h"
#include "gantt/KTDEvents.h"
#include "gantt/KTDObject.h"
#include "kernel/EventListener.h"
#include "kernel/EventManager.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CKTDSelectionManager;
class CKTDStyle;
class CKTDStyleManager;
class CKTDTextDrawing;
class IKTDDrawing;
class IKTDViewDraw;

class CKTDDrawManager : public IKTDDraw,
                        public CKTDObject,
                        public CKTDDrawingStorage,
                        public CEventListener<TKTDEvent>,
                        public CEventManager<TKTDEvent> {
public:
    explicit CKTDDrawManager(IKTDViewDraw* host);
    // Frozen first: nothing is invalidated while the scene is torn down, and the drawings go
    // without delete events.
    ~CKTDDrawManager() override;

    TKTDType GetType() const override { return dtDrawManager; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtDrawManager || kind == dtObject;
    }
    IKTDViewDraw* GetHost() const { return m_host; }

    // Painting services.
    bool IsPaintingTo() const override { return m_paintingTo; }
    void Invalidate(const DoubleRect* rect) override;
    bool IsRectVisible(const DoubleRect& rect) override;
    bool IsPointVisible(const DoublePoint& point) override;
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) override;
    void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                       const CVNBrush* brush) override;
    void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawText(const wchar_t* text, int length, const DoubleRect& rect, const CVNFontData* font,
                  const CVNBrush* brush, int flags) override;
    DoublePoint& MeasureText(DoublePoint& size, const wchar_t* text, int length,
                             const CVNFontData* font) override;
    // The part of the scene in view.
    void GetVisibleRect(DoubleRect& rect);

    // Updates: answers whether painting to the print surface.
    virtual bool BeginUpdate();
    virtual void EndUpdate();
    virtual void Freeze() { m_frozen = true; }
    virtual void Unfreeze() { m_frozen = false; }
    bool IsFrozen() const { return m_frozen; }
    int GetUpdateDepth() const { return m_updateDepth; }

    IKTDDrawing* CreateTextBoxDrawing(int id, int value);
    virtual CKTDTextDrawing* CreateTextBox(int id, int value);

    // Selection and live feedback.
    CKTDSelectionManager* GetSelectionManager();
    void DeleteSelectionManager();
    bool HasSelectionManager() const { return m_selection != nullptr; }
    void ClearSelection();
    void Select(CKTDDrawing* drawing);
    void Deselect(CKTDDrawing* drawing);
    bool IsWYSIWYGActive() const { return m_feedbackActive; }
    void SetWYSIWYGActive(bool active) { m_feedbackActive = active; }

    // Scrolling and coordinates.
    void ScrollToX(double x) { ScrollTo({x, m_scroll.y}); }
    void ScrollToY(double y) { ScrollTo({m_scroll.x, y}); }
    void ScrollTo(const DoublePoint& point);
    const DoublePoint& GetScrollOrigin() const { return m_scroll; }
    void DeviceToLogicalRect(const POINT& origin, const RECT& rect, DoubleRect& out) const;
    void DeviceToLogicalPoint(const POINT& origin, const POINT& point, DoublePoint& out) const;
    void DeviceToLogicalRect(const RECT& rect, DoubleRect& out) const;
    void DeviceToLogicalPoint(const POINT& point, DoublePoint& out) const;
    void LogicalToDeviceRect(const POINT& origin, const DoubleRect& rect, RECT& out) const;
    void LogicalToDevicePoint(const POINT& origin, const DoublePoint& point, POINT& out) const;
    void LogicalToDeviceRect(const DoubleRect& rect, RECT& out) const;
    void LogicalToDevicePoint(const DoublePoint& point, POINT& out) const;

    void Subscribe(CKTDDrawing* drawing);
    void Unsubscribe(CKTDDrawing* drawing);
    CKTDStyleManager* GetStyleManager();
    // "TextBox", or "WYSIWYGTextBox" while feedback is shown.
    virtual CKTDStyle* GetTextBoxStyle();

    // The scene's top level.
    void Clear() override;
    void Append(CKTDDrawing* drawing) override;
    bool Remove(CKTDDrawing* drawing) override;
    bool Discard(CKTDDrawing* drawing) override;

    // Paints the scene into the host, limited to `clip` (pixels; null: the whole chart).
    int Paint(const RECT* clip);

protected:
    // The style of that name (prefixed "WYSIWYG" while feedback is shown), made by `make` when
    // the style manager has none.
    template <class Make> CKTDStyle* GetNamedStyle(const std::wstring& name, const Make& make);
    POINT GetChartOrigin() const;

private:
    // Rounds a device coordinate the way single points are: halves away from zero.
    static int RoundHalfAway(double value);
    void ConvertToDevice(const POINT& origin, double x, double y, double& px, double& py) const;

    IKTDViewDraw* m_host;
    bool m_paintingTo = false;
    bool m_feedbackActive = false;
    std::vector<RECT> m_pending;
    int m_updateDepth = 0;
    bool m_frozen = false;
    DoublePoint m_scroll;
    DoublePoint m_remainder;
    std::unique_ptr<CKTDStyleManager> m_styles;
    std::unique_ptr<CKTDSelectionManager> m_selection;
};
