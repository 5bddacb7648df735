#pragma once
// A drawing of the scene: a zone with child drawings (which it owns), invisible handle zones
// (owned, never painted), a style (not owned), visibility, selection, an attach side and a
// caption (the child text box with id -1). It listens to its parent, its children and its
// handles: an attached drawing keeps its place beside its parent, a moved handle resizes it.
// The interface operations are implemented here once; the Gantt drawings inherit them.

#include "framework/GraphicsPen.h"
#include "gantt/KTDActiveZone.h"
#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDDrawingStorage.h"
#include "kernel/EventListener.h"

#include <vector>

class CKTDDrawManager;
class CKTDStyle;

class CKTDDrawing : public CKTDActiveZone,
                    public CKTDDrawingStorage,
                    public CEventListener<TKTDEvent>,
                    public virtual IKTDDrawing {
public:
    static constexpr int kCaptionId = -1;
    enum HandleId { kLeftHandle = -1, kRightHandle = -2, kTopHandle = -3, kBottomHandle = -4 };
    enum Side { kNoSide = 0, kLeft = 1, kRight = 2, kAbove = 3, kBelow = 4 };

    CKTDDrawing(int id, int value);
    // Tears down handles and children without any event.
    ~CKTDDrawing() override;

    TKTDType GetType() const override { return dtDrawing; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtDrawing || CKTDActiveZone::IsKindOf(kind);
    }

    // Zone operations the drawing overrides.
    void ChangeBounds(const DoubleRect& rect) override;
    void MoveTo(const DoublePoint& point) override;
    void MoveBy(const DoublePoint& delta) override;
    CKTDDrawing* GetDrawing() const override;
    void PutBounds(const DoubleRect& rect) override;
    void BringToFront() override;
    void SendToBack() override;
    CKTDActiveZone* HitTest(const DoublePoint& point) override;

    // Zone operations the interface also offers.
    int GetId() const override { return CKTDActiveZone::GetId(); }
    int GetValue() const override { return CKTDActiveZone::GetValue(); }
    bool IsEnabled() const override { return CKTDActiveZone::IsEnabled(); }
    void SetEnabled(bool enabled) override { CKTDActiveZone::SetEnabled(enabled); }
    void Enable() override { CKTDActiveZone::Enable(); }
    void Disable() override { CKTDActiveZone::Disable(); }
    DoubleRect& GetBounds(DoubleRect& out) const override { return CKTDActiveZone::GetBounds(out); }
    void PutPosition(const DoublePoint& point) override { CKTDActiveZone::PutPosition(point); }
    void Offset(const DoublePoint& delta) override { CKTDActiveZone::Offset(delta); }

    virtual void CopyFrom(const CKTDDrawing& other);
    CKTDDrawManager* GetDrawManager() const;
    CKTDDrawingStorage* GetParentStorage() const;
    virtual void OnCreated() {}
    CKTDDrawing* Clone() override { return nullptr; }
    void Delete() override;
    bool IsSelected() const override { return m_selected; }
    void SetSelectedFlag(bool selected) { m_selected = selected; }
    void Select() override;
    void Deselect() override;
    bool IsVisible() const override { return m_visible; }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void ShowHandles(int flags) override;
    void HideHandles() override { ShowHandles(0); }
    int GetCaptionLength() const override;
    const wchar_t* GetCaptionText() const override;
    void SetCaptionText(const wchar_t* text) override;
    CKTDStyle* GetStyle() const override { return m_style; }
    void SetStyle(CKTDStyle* style) override { m_style = style; }
    virtual void Draw(const DoubleRect* clip);
    void InvalidateAll() override;
    void ListenTo(CKTDDrawing* other);
    void StopListening(CKTDDrawing* other);
    int GetAttachSide() const override { return m_attachSide; }
    void SetAttachSide(int side) { m_attachSide = side; }
    bool AcceptsSide(int side) const override;
    virtual bool AttachTo(CKTDDrawing* target, int side);
    bool AttachTo(IKTDDrawing* target, int side) override;
    virtual bool IsInView(const DoubleRect* clip);
    virtual void Paint() = 0;
    void InvalidateBounds();
    CKTDActiveZone* AddHandle(int id, int value);
    bool HasNoHandles() const { return m_handles.empty(); }
    int GetHandleCount() const { return static_cast<int>(m_handles.size()); }
    CKTDActiveZone* GetHandleAt(int index) const;
    CKTDActiveZone* FindHandle(int id) const;
    int IndexOfHandle(const CKTDActiveZone* zone) const;
    void HandleToBack(CKTDActiveZone* zone);
    void HandleToFront(CKTDActiveZone* zone);
    void MoveHandle(CKTDActiveZone* zone, int index);
    void ListenToZone(CKTDActiveZone* zone) { zone->AddListener(this); }
    void StopListeningToZone(CKTDActiveZone* zone) { zone->RemoveListener(this); }
    virtual void LayoutHandles();
    // Everything a hit test of this drawing can answer lies in here: its bounds, its handles'
    // and its children's extents.
    DoubleRect GetHitExtent() const;
    // Where the handle -1 is centred: the left edge here, the completed width on task bars.
    virtual double GetLeftHandleX() const { return Bounds().left; }
    virtual void ResizeLeft(double dx);
    virtual void ResizeRight(double dx);
    virtual void ResizeTop(double dy);
    virtual void ResizeBottom(double dy);

    // The child storage.
    CKTDDrawing* FindById(int id) const override;
    void Clear() override;
    void Append(CKTDDrawing* child) override;
    bool Remove(CKTDDrawing* child) override;
    bool Discard(CKTDDrawing* child) override;

    // Interface operations on the children and the scene.
    int GetChildCount() const override { return GetCount(); }
    bool HasChildren() const override { return !IsEmpty(); }
    void DeleteChildren() override { Clear(); }
    IKTDDrawing* GetChild(int index) const override { return At(index); }
    IKTDDrawing* FindChild(int id) const override { return FindById(id); }
    int IndexOfChild(IKTDDrawing* child) const override;
    void AddToScene(IKTDDrawing* drawing) override;
    bool DiscardChild(IKTDDrawing* child) override;

    void OnEvent(const CKTDEvent& event) override;

protected:
    // Whether a caption made for this drawing takes mouse input.
    virtual bool CaptionTakesMouse() const { return true; }
    // The style's pen for the current selection state; a style is required.
    const GraphicsPen* GetPen() const;
    // Whether the outer event of a loud change goes out: enabled and no live drag feedback.
    bool SendsOuterEvents() const;
    // Sends an outer event on the draw manager's bus.
    void SendOuter(std::unique_ptr<CKTDEvent> event);

private:
    void SetVisible(bool visible);
    // Applies a loud change through `quiet` and reports it to the controller.
    template <class Quiet>
    void ChangeLoudly(double dx, double dy, double dw, double dh, const Quiet& quiet);

    bool m_visible = true;
    bool m_selected = false;
    int m_attachSide = kNoSide;
    CKTDStyle* m_style = nullptr;
    std::vector<CKTDActiveZone*> m_handles;
};
