#pragma once
// The assignment the export writes for a task that has none: no resource, full use.

#include "kernel/KTAssignment.h"

class CKTNullAssignment : public IKTAssignment {
public:
    CKTNullAssignment(LONG id, IKTTask* task) : m_id(id), m_task(task) {}

    LONG GetId() const override { return m_id; }
    void SetUse(double) override {}
    double GetUse() const override { return 100.0; }
    void SetResource(IKTResource*) override {}
    IKTResource* GetResource() const override { return nullptr; }
    void SetTask(IKTTask* task) override { m_task = task; }
    IKTTask* GetTask() const override { return m_task; }

private:
    LONG m_id;
    IKTTask* m_task;
};
