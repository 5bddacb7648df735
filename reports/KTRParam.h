#pragma once
// One parameter of a report: what it is called and how its value reads in the report's
// header. The kinds are fixed numbers shared with the property wizard.

#include <string>
#include <vector>

class IKTStringResDecoder;

enum EKTRParamKind : int {
    kParamColums = 0,
    kParamProjects = 1,
    kParamResources = 2,
    kParamDatePeriod = 3,
    kParamTimeInterval = 4,
    kParamLevelTasks = 5,
};

class IKTRParam {
public:
    virtual ~IKTRParam() = default;
    virtual int GetKind() const = 0;
    // Empty without a string decoder.
    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetValueText() const = 0;
};

class CKTRParam : public virtual IKTRParam {
public:
    std::wstring GetName() const override;
    void SetStringDecoder(IKTStringResDecoder* decoder) { m_decoder = decoder; }

protected:
    virtual int GetNameId() const = 0;
    // The text of a string-table number; empty without a decoder.
    std::wstring Text(int id) const;
    // The names with "; " between two of them.
    static std::wstring JoinNames(const std::vector<std::wstring>& names);

private:
    IKTStringResDecoder* m_decoder = nullptr;
};
