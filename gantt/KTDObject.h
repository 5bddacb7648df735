#pragma once
// The root of the draw layer's objects: a kind and a parent (not owned; null at the top).

#include "gantt/KTDTypes.h"
#include "kernel/RTTIBase.h"

class CKTDObject : public RTTIBase<TKTDType> {
public:
    CKTDObject() = default;
    CKTDObject(const CKTDObject&) = delete;
    CKTDObject& operator=(const CKTDObject&) = delete;

    virtual TKTDType GetType() const { return dtObject; }
    bool IsKindOf(TKTDType kind) const override { return kind == dtObject; }
    virtual CKTDObject* Identity(void* /*unused*/) { return this; }
    virtual CKTDObject* GetParent() const { return m_parent; }
    void SetParent(CKTDObject* parent) { m_parent = parent; }

private:
    CKTDObject* m_parent = nullptr;
};
