#pragma once
// The interface through which the chart controller handles drawings. Its geometry setters are
// the quiet ones: the controller places drawings from its data without hearing its own changes.

#include "framework/DoubleRect.h"
#include "gantt/KTDTypes.h"

class CKTDStyle;

class IKTDDrawing {
public:
    virtual ~IKTDDrawing() = default;
    virtual TKTDType GetType() const = 0;
    virtual bool IsKindOf(TKTDType kind) const = 0;
    virtual int GetId() const = 0;
    virtual int GetValue() const = 0;
    // Null when the class makes no copy.
    virtual IKTDDrawing* Clone() = 0;
    virtual void Delete() = 0;
    virtual bool IsSelected() const = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void ShowHandles(int flags) = 0;
    virtual void HideHandles() = 0;
    virtual DoubleRect& GetBounds(DoubleRect& out) const = 0;
    virtual void PutBounds(const DoubleRect& rect) = 0;
    virtual void PutPosition(const DoublePoint& point) = 0;
    virtual void Offset(const DoublePoint& delta) = 0;
    virtual int GetAttachSide() const = 0;
    virtual bool AcceptsSide(int side) const = 0;
    virtual bool AttachTo(IKTDDrawing* target, int side) = 0;
    virtual int GetCaptionLength() const = 0;
    // Empty while the drawing shows no caption; null for a drawing that never has one (a link).
    virtual const wchar_t* GetCaptionText() const = 0;
    virtual void SetCaptionText(const wchar_t* text) = 0;
    virtual CKTDStyle* GetStyle() const = 0;
    virtual void SetStyle(CKTDStyle* style) = 0;
    virtual void BringToFront() = 0;
    virtual void SendToBack() = 0;
    virtual void InvalidateAll() = 0;
    virtual int GetChildCount() const = 0;
    virtual bool HasChildren() const = 0;
    virtual void DeleteChildren() = 0;
    virtual IKTDDrawing* GetChild(int index) const = 0;
    virtual IKTDDrawing* FindChild(int id) const = 0;
    virtual int IndexOfChild(IKTDDrawing* child) const = 0;
    virtual void Reserved(void* /*unused*/) {}
    virtual void AddToScene(IKTDDrawing* drawing) = 0;
    virtual bool DiscardChild(IKTDDrawing* child) = 0;
};
