#pragma once
// The fields of the project dialog: name, start date, author, company and finish date.

#include "dialogs/KTBaseDlgDataObject.h"

#include <string>

class CKTProjectDlgDataObject : public CKTBaseDlgDataObject {
public:
    // Empty texts, both dates today at midnight.
    void Reset() override;

    const std::wstring& GetName() const { return m_name; }
    double GetStartDate() const { return m_startDate; }
    const std::wstring& GetAuthor() const { return m_author; }
    const std::wstring& GetCompany() const { return m_company; }
    double GetFinishDate() const { return m_finishDate; }
    void SetName(const std::wstring& name) { Store(m_name, name); }
    void SetStartDate(double date) { Store(m_startDate, date); }
    void SetAuthor(const std::wstring& author) { Store(m_author, author); }
    void SetCompany(const std::wstring& company) { Store(m_company, company); }
    void SetFinishDate(double date) { Store(m_finishDate, date); }

private:
    std::wstring m_name;
    double m_startDate = 0.0;
    std::wstring m_author;
    std::wstring m_company;
    double m_finishDate = 0.0;
};
