#pragma once
// The rows of the task sheet's lists: a predecessor link, a resource with its assignment and a
// task that may become a predecessor. Every setter raises the data object's changed flag.

#include "kernel/KTDurationUnit.h"
#include "kernel/KTLink.h"

#include <string>

class CKTTaskDlgDataObject;

class CKTTaskItemBase {
public:
    explicit CKTTaskItemBase(CKTTaskDlgDataObject* owner) : m_owner(owner) {}
    virtual ~CKTTaskItemBase() = default;

protected:
    void Touch();

private:
    CKTTaskDlgDataObject* m_owner;
};

class CKTDataObjectItem_L : public CKTTaskItemBase {
public:
    using CKTTaskItemBase::CKTTaskItemBase;

    int GetPredecessorId() const { return m_predecessorId; }
    double GetLag() const { return m_lag; }
    EKTDurationUnit GetLagUnit() const { return m_lagUnit; }
    EKTLinkType GetType() const { return m_type; }
    // -1 for a link the kernel does not hold yet.
    int GetLinkId() const { return m_linkId; }
    void SetPredecessorId(int id) { Set(m_predecessorId, id); }
    void SetLag(double lag) { Set(m_lag, lag); }
    void SetLagUnit(EKTDurationUnit unit) { Set(m_lagUnit, unit); }
    void SetType(EKTLinkType type) { Set(m_type, type); }
    void SetLinkId(int id) { Set(m_linkId, id); }
    // The kernel's name of the predecessor, for a link whose predecessor is no candidate any
    // more (it became an ancestor or a descendant of the task).
    const std::wstring& GetPredecessorName() const { return m_predecessorName; }
    void SetPredecessorName(const std::wstring& name) { m_predecessorName = name; }

private:
    template <class Value> void Set(Value& field, Value value) {
        field = value;
        Touch();
    }

    int m_predecessorId = -1;
    double m_lag = 0.0;
    EKTDurationUnit m_lagUnit = kduDay;
    EKTLinkType m_type = static_cast<EKTLinkType>(0);
    int m_linkId = -1;
    std::wstring m_predecessorName;
};

class CKTDataObjectItem_RA : public CKTTaskItemBase {
public:
    using CKTTaskItemBase::CKTTaskItemBase;

    int GetResourceId() const { return m_resourceId; }
    bool IsAssigned() const { return m_assigned; }
    // A worker's per cent (100 is one full-time unit), a material's quantity.
    double GetUnits() const { return m_units; }
    const std::wstring& GetName() const { return m_name; }
    int GetResourceType() const { return m_type; }
    const std::wstring& GetTypeText() const { return m_typeText; }
    void SetResourceId(int id) { Set(m_resourceId, id); }
    void SetAssigned(bool assigned) { Set(m_assigned, assigned); }
    void SetUnits(double units) { Set(m_units, units); }
    void SetName(const std::wstring& name) { Set(m_name, name); }
    void SetResourceType(int type) { Set(m_type, type); }
    void SetTypeText(const std::wstring& text) { Set(m_typeText, text); }

private:
    template <class Value> void Set(Value& field, const Value& value) {
        field = value;
        Touch();
    }

    int m_resourceId = 0;
    bool m_assigned = false;
    double m_units = 0.0;
    std::wstring m_name;
    int m_type = 0;
    std::wstring m_typeText;
};

class CKTDataObjectItem_T : public CKTTaskItemBase {
public:
    CKTDataObjectItem_T(CKTTaskDlgDataObject* owner, int taskId, std::wstring name)
        : CKTTaskItemBase(owner), m_name(std::move(name)), m_taskId(taskId) {}

    const std::wstring& GetName() const { return m_name; }
    int GetTaskId() const { return m_taskId; }

private:
    std::wstring m_name;
    int m_taskId;
};
