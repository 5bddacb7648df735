#pragma once
// Default names and start date for new projects, tasks and resources. The document implements
// IKTDefValues (each name call takes the next running number of its kind); the kernel holds it
// through CKTDefValues, which answers empty names and date 0.0 while the document has set none.

#include <string>

class IKTDefValues {
public:
    virtual ~IKTDefValues() = default;
    virtual std::wstring GetDefaultProjectName() = 0;
    virtual std::wstring GetDefaultTaskName() = 0;
    virtual std::wstring GetDefaultResourceName() = 0;
    // An OLE date.
    virtual double GetDefaultStartDate() = 0;
};

class CKTDefValues {
public:
    // Not owned; null for none.
    void SetDocDefValues(IKTDefValues* values) { m_values = values; }

    std::wstring GetDefaultProjectName() const;
    std::wstring GetDefaultTaskName() const;
    std::wstring GetDefaultResourceName() const;
    double GetDefaultStartDate() const;

private:
    IKTDefValues* m_values = nullptr;
};
