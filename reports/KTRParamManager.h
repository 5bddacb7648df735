#pragma once
// The parameters of one report, in the order the report names their kinds. The parameters
// themselves belong to the parameter factory.

#include <vector>

class CKTReport;
class IKTRParam;
class IKTRParamFactory;

class IKTRParamManager {
public:
    virtual ~IKTRParamManager() = default;
    // Null out of range.
    virtual IKTRParam* GetParam(int index) const = 0;
    virtual int GetCount() const = 0;
    // The first parameter of the kind; null when the report takes none.
    virtual IKTRParam* FindParam(int kind) const = 0;
};

class CKTRParamManager : public IKTRParamManager {
public:
    explicit CKTRParamManager(IKTRParamFactory* factory) : m_factory(factory) {}

    IKTRParam* GetParam(int index) const override;
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    IKTRParam* FindParam(int kind) const override;
    // One parameter per kind of the report; the columns parameter gets its default columns.
    void Init(CKTReport* report);

private:
    std::vector<IKTRParam*> m_params;
    IKTRParamFactory* m_factory;
};
