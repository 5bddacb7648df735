#pragma once
// "Change Project Properties": name, start date, author and company of one project. The
// finish date is carried, hidden. An empty name is refused.

#include "dialogs/KTBaseDlg.h"

#include "framework/DataTimePickerControl.h"
#include "framework/EditControl.h"

struct NMHDR;

class CKTProjectDlg : public CKTBaseDlg {
    DECLARE_DYNAMIC(CKTProjectDlg)

public:
    explicit CKTProjectDlg(CWnd* parent = nullptr);

    void AttachControls() override;
    void DetachControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    bool Validate(std::wstring& error) override;

protected:
    // A date typed into a picker: taken when it is a short date of the picker's years, else
    // the picker keeps its date.
    afx_msg void OnDateTyped(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CVNEditControl m_name;
    CVNDataTimePickerControl m_startDate;
    CVNEditControl m_author;
    CVNEditControl m_company;
    CVNDataTimePickerControl m_finishDate;
};
