#pragma once
// How deep a report goes into the outline: 0 projects only, 1 to 3 that many levels, 4 all.

#include "reports/KTRParam.h"

class IKTRParamLevelTasks : public virtual IKTRParam {
public:
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
};

class CKTRParamLevelTasks : public CKTRParam, public IKTRParamLevelTasks {
public:
    int GetKind() const override { return kParamLevelTasks; }
    // The level's words; empty for a value outside 0..4.
    std::wstring GetValueText() const override;
    void SetLevel(int level) override { m_level = level; }
    int GetLevel() const override { return m_level; }

protected:
    int GetNameId() const override;

private:
    int m_level = 0;
};
