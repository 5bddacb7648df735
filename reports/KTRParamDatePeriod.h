#pragma once
// The dates a report covers. 0.0 for both means none has been chosen yet.

#include "reports/KTRParam.h"

class IKTRParamDatePeriod : public virtual IKTRParam {
public:
    virtual double GetStart() const = 0;
    virtual void SetStart(double date) = 0;
    virtual double GetFinish() const = 0;
    virtual void SetFinish(double date) = 0;
};

class CKTRParamDatePeriod : public CKTRParam, public IKTRParamDatePeriod {
public:
    int GetKind() const override { return kParamDatePeriod; }
    // Both dates in the short form, " - " between them.
    std::wstring GetValueText() const override;
    double GetStart() const override { return m_start; }
    void SetStart(double date) override { m_start = date; }
    double GetFinish() const override { return m_finish; }
    void SetFinish(double date) override { m_finish = date; }

protected:
    int GetNameId() const override;

private:
    double m_start = 0.0;
    double m_finish = 0.0;
};
