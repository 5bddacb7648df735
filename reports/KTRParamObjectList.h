#pragma once
// A list of kernel objects chosen by id, without repeats. Ids are resolved at each use, so an
// object deleted since it was chosen is simply left out.

#include "reports/KTRParam.h"

#include <vector>

class CKTKernel;

class IKTRParamObjectList : public virtual IKTRParam {
public:
    virtual int GetCount() const = 0;
    // 0 out of range.
    virtual int GetAt(int index) const = 0;
    virtual void RemoveAt(int index) = 0;
    // Nothing when the id is listed already.
    virtual void Add(int id) = 0;
    virtual void Clear() = 0;
    // -1 when not listed.
    virtual int IndexOf(int id) const = 0;
};

class CKTRParamObjectList : public CKTRParam, public virtual IKTRParamObjectList {
public:
    explicit CKTRParamObjectList(CKTKernel* kernel) : m_kernel(kernel) {}

    // The names of the listed objects that still exist, "; " between them.
    std::wstring GetValueText() const override;
    int GetCount() const override { return static_cast<int>(m_ids.size()); }
    int GetAt(int index) const override;
    void RemoveAt(int index) override;
    void Add(int id) override;
    void Clear() override { m_ids.clear(); }
    int IndexOf(int id) const override;

protected:
    // The name of the object the id names when it is of the listed kind and still listed.
    virtual bool NameOf(CKTKernel* kernel, int id, std::wstring& name) const = 0;

private:
    CKTKernel* m_kernel;
    std::vector<int> m_ids;
};
