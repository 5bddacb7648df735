#pragma once
// The projects a report covers, and whether it covers them one by one or all together.

#include "reports/KTRParamObjectList.h"

class IKTRParamProjects : public virtual IKTRParamObjectList {
public:
    // The report lets the user choose whether it is divided by project.
    virtual void SetDivideOffered(bool offered) = 0;
    // One section over all projects rather than one per project.
    virtual void SetUndivided(bool undivided) = 0;
    virtual bool IsDivideOffered() const = 0;
    virtual bool IsUndivided() const = 0;
};

class CKTRParamProjects : public CKTRParamObjectList, public IKTRParamProjects {
public:
    using CKTRParamObjectList::CKTRParamObjectList;

    int GetKind() const override { return kParamProjects; }
    void SetDivideOffered(bool offered) override { m_divideOffered = offered; }
    void SetUndivided(bool undivided) override { m_undivided = undivided; }
    bool IsDivideOffered() const override { return m_divideOffered; }
    bool IsUndivided() const override { return m_undivided; }

protected:
    int GetNameId() const override;
    bool NameOf(CKTKernel* kernel, int id, std::wstring& name) const override;

private:
    bool m_divideOffered = false;
    bool m_undivided = false;
};
