#pragma once
// The chart's scene: the top-level drawings in paint order, the scroll origin that maps the
// scene onto the host, the selection, the live drag feedback flag and the named styles. It
// gives drawings their painting services in logical units and converts them to the host's
// pixels, batches invalidations inside update brackets (handing them to the host once, at the
// outermost end) and is the bus on which outer events reach the host's controller: what is
// sent while it delivers is dropped, and a flush delivers one batch.

#include "framework/DoubleRect.h"
#include "gantt/KTDDraw.h"
#include "gantt/KTDDrawListener.h"
#include "gantt/KTDDrawingStorage.h"
#include "gantt/KTDEvents.h"
#include "gantt/KTDMouseListener.h"
#include "gantt/KTDObject.h"
#include "gantt/KTDScrollListener.h"
#include "gantt/KTDState.h"
#include "kernel/EventListener.h"
#include "kernel/EventManager.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class CKTDSelectionManager;
class IKTDSceneSource;
class CKTDState;
class CKTDStateManager;
class CKTDStyle;
class CKTDStyleManager;
class CKTDTextDrawing;
class CKTDWYSIWYGManager;
class IKTDDrawing;
class IKTDViewDraw;
class IKTPrintDrawing;

class CKTDDrawManager : public IKTDDraw,
                        public IKTDDrawListener,
                        public IKTDScrollListener,
                        public IKTDMouseListener,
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
    // While painting to the print surface: whether a line at `x` that reaches past the top and
    // the bottom of what is painted is drawn there for the first time with this pen. A solid,
    // opaque one shows the same there whichever drawing draws it.
    bool FirstLineThrough(double x, const GraphicsPen& pen);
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
    CKTDWYSIWYGManager* GetWYSIWYGManager();
    void DeleteWYSIWYGManager();
    bool HasWYSIWYGManager() const { return m_feedback != nullptr; }
    bool IsWYSIWYGActive() const { return m_feedbackActive; }
    // Shows copies of the selected drawings (of the hot one without a selection manager).
    void BeginWYSIWYG();
    // Deletes the copies.
    void EndWYSIWYG();
    CKTDState* GetCurrentState();
    CKTDStateManager* GetStateManager();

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
    // The listener that Subscribe registers on drawings reacts to no event: a drawing heard
    // only by it posts nothing (see CKTDActiveZone::SendOwn), so none may be added.
    void OnBatchBegin(const CEventBatch<TKTDEvent>& /*batch*/) final {}
    void OnBatchEnd(const CEventBatch<TKTDEvent>& /*batch*/) final {}
    void OnEvent(const CKTDEvent& /*event*/) final {}
    void OnFlushBegin() final {}
    void OnFlushEnd() final {}
    CKTDStyleManager* GetStyleManager();
    // "TextBox", or "WYSIWYGTextBox" while feedback is shown.
    virtual CKTDStyle* GetTextBoxStyle();

    // Who makes the drawings a paint, a print or a hit test is about to need; none: the
    // scene holds every drawing already.
    void SetSceneSource(IKTDSceneSource* source) { m_source = source; }
    IKTDSceneSource* GetSceneSource() const { return m_source; }

    // The scene's top level.
    void Clear() override;
    // Deletes each of these drawings, wherever it stands. The top-level ones go from the back
    // of the list, each taken off its end: deleted one by one in another order, every deletion
    // searched and shifted the whole list, which made clearing a large scene quadratic.
    void DeleteDrawings(const std::vector<CKTDDrawing*>& drawings);
    void Append(CKTDDrawing* drawing) override;
    bool Remove(CKTDDrawing* drawing) override;
    bool Discard(CKTDDrawing* drawing) override;
    void ToBack(CKTDDrawing* drawing) override;
    void ToFront(CKTDDrawing* drawing) override;
    void MoveToIndex(CKTDDrawing* drawing, int index) override;
    // While feedback is shown only its copies are hit. Otherwise the scene answers from the
    // area each top-level drawing covers, kept until its geometry changes, so a mouse move
    // over a large chart asks only the drawings under it.
    CKTDActiveZone* HitTest(const DoublePoint& point) override;
    void SceneGeometryChanged() { m_extentsValid = false; }
    // The part of the scene its shown drawings cover with their shown children (captions
    // among them, measured first where no paint has measured them yet); strokes and texts may
    // stand a little beyond. False when nothing is shown. With a scene source the scene is
    // walked in bands of rows, each made as it is reached.
    bool GetShownExtent(DoubleRect& extent);
    // Whether a shown drawing or shown child of one reaches into the area (more than its
    // edge), texts measured first.
    bool ShowsAnythingIn(const DoubleRect& area);

    // Scroll bars: a line is 100 logical units; pages do nothing.
    void OnHorzLineLeft(int position) override;
    void OnHorzLineRight(int position) override;
    void OnHorzThumbTrack(int position) override;
    void OnVertLineUp(int position) override;
    void OnVertLineDown(int position) override;
    void OnVertThumbTrack(int position) override;

    // Mouse input counts only inside the host's inner rectangle; moving out of it abandons a
    // drag.
    void OnMouseMove(int flags, const POINT* point) override;
    void OnLButtonDown(int flags, const POINT* point) override;
    void OnLButtonUp(int flags, const POINT* point) override;
    void OnRButtonDown(int flags, const POINT* point) override;
    void OnRButtonUp(int flags, const POINT* point) override;
    void OnLButtonDblClk(int flags, const POINT* point) override;

    // Paints the scene into the host, limited to `clip` (pixels; null: the whole chart).
    int Paint(const RECT* clip) override;
    // Paints the scene's `source` rectangle into the print surface's `target`, without the
    // feedback copies.
    void PaintTo(const DoubleRect& target, const DoubleRect& source) override;

protected:
    // The style of that name (prefixed "WYSIWYG" while feedback is shown), made by `make` when
    // the style manager has none.
    template <class Make> CKTDStyle* GetNamedStyle(const std::wstring& name, const Make& make);
    POINT GetChartOrigin() const;

    // Draws on the print surface in logical units, shifted by the scroll origin, for the
    // length of a scope.
    class CPaintToScope;

private:
    // Rounds a device coordinate the way single points are: halves away from zero.
    static int RoundHalfAway(double value);
    // The logical point of a mouse event inside the inner rectangle; false outside it.
    bool ToMousePoint(const POINT* point, DoublePoint& logical);
    using StateCall = void (CKTDState::*)(int, const DoublePoint&);
    void HandOver(const POINT* point, int flags, StateCall call);
    void ConvertToDevice(const POINT& origin, double x, double y, double& px, double& py) const;

    IKTPrintDrawing* PrintSurface() const;

    IKTDViewDraw* m_host;
    IKTDSceneSource* m_source = nullptr;
    bool m_paintingTo = false;
    // The lines through the painted part drawn so far: x, pen width and colour.
    std::set<std::tuple<double, double, std::uint32_t>> m_linesThrough;
    bool m_feedbackActive = false;
    std::vector<RECT> m_pending;
    int m_updateDepth = 0;
    bool m_frozen = false;
    DoublePoint m_scroll;
    DoublePoint m_remainder;
    std::unique_ptr<CKTDStateManager> m_states;
    std::unique_ptr<CKTDStyleManager> m_styles;
    std::unique_ptr<CKTDSelectionManager> m_selection;
    std::unique_ptr<CKTDWYSIWYGManager> m_feedback;
    // The area each top-level drawing covers with what is under it, and whether that area is
    // known before painting (see IsSettled); rebuilt after any change of the scene's geometry.
    void RefreshExtents();
    std::vector<DoubleRect> m_extents;
    std::vector<bool> m_settled;
    bool m_extentsValid = false;
};

#include "gantt/KTDStyleManager.h"
#include "grid/KTPrintDrawing.h"

template <class Make>
CKTDStyle* CKTDDrawManager::GetNamedStyle(const std::wstring& name, const Make& make) {
    const std::wstring full = m_feedbackActive ? L"WYSIWYG" + name : name;
    CKTDStyleManager* styles = GetStyleManager();
    if (CKTDStyle* style = styles->FindStyle(full)) {
        return style;
    }
    return make(full);
}

class CKTDDrawManager::CPaintToScope {
public:
    CPaintToScope(CKTDDrawManager& manager, const DoublePoint& scroll, const DoubleRect& clip)
        : m_manager(manager), m_saved(manager.m_scroll) {
        m_manager.m_paintingTo = true;
        m_manager.m_linesThrough.clear();
        m_manager.m_scroll = scroll;
        m_manager.PrintSurface()->PushClipRect(clip);
    }
    CPaintToScope(const CPaintToScope&) = delete;
    CPaintToScope& operator=(const CPaintToScope&) = delete;
    ~CPaintToScope() {
        m_manager.PrintSurface()->PopClip();
        m_manager.m_scroll = m_saved;
        m_manager.m_paintingTo = false;
    }

private:
    CKTDDrawManager& m_manager;
    DoublePoint m_saved;
};
