#pragma once
// The step of a report's time buckets: 0 days, 1 weeks, 2 months, 3 quarters, 4 half-years,
// 5 years.

#include "reports/KTRParam.h"

class IKTRParamTimeInterval : public virtual IKTRParam {
public:
    virtual void SetInterval(int interval) = 0;
    virtual int GetInterval() const = 0;
};

class CKTRParamTimeInterval : public CKTRParam, public IKTRParamTimeInterval {
public:
    int GetKind() const override { return kParamTimeInterval; }
    // The step's word; empty for a value outside 0..5.
    std::wstring GetValueText() const override;
    void SetInterval(int interval) override { m_interval = interval; }
    int GetInterval() const override { return m_interval; }

protected:
    int GetNameId() const override;

private:
    int m_interval = 0;
};
