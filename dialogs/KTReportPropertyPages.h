#pragma once
// The six pages of the report wizard, one per parameter kind.

#include "dialogs/KTReportPropertyDlgPage.h"

#include "framework/ComboBoxControl.h"
#include "framework/DataTimePickerControl.h"

#include <vector>

class CKTReportPropertyPageColumns : public CKTReportPropertyDlgGridPage {
public:
    explicit CKTReportPropertyPageColumns(CKTReportPropertyDlg* sheet);
    int GetKind() const override;
    UINT GetGridPlaceholderId() const override;
    void DataToPage() override;
    void PageToData() override;

protected:
    void AttachControls() override;
    void DetachControls() override;

private:
    CVNComboBoxControl m_sort;
};

// Projects and resources: every object with a check box; "Select All"; a page shown with none
// checked checks them all.
class CKTReportPropertyObjectPage : public CKTReportPropertyDlgGridPage {
    DECLARE_DYNAMIC(CKTReportPropertyObjectPage)

public:
    using CKTReportPropertyDlgGridPage::CKTReportPropertyDlgGridPage;
    void DataToPage() override;
    void PageToData() override;
    BOOL OnSetActive() override;

protected:
    afx_msg void OnSelectAll();
    DECLARE_MESSAGE_MAP()
};

class CKTReportPropertyPageProjects : public CKTReportPropertyObjectPage {
public:
    explicit CKTReportPropertyPageProjects(CKTReportPropertyDlg* sheet);
    int GetKind() const override;
    UINT GetGridPlaceholderId() const override;
    // The divide check box only for a report that offers it; checked means divided.
    void DataToPage() override;
    void PageToData() override;
};

class CKTReportPropertyPageResources : public CKTReportPropertyObjectPage {
public:
    explicit CKTReportPropertyPageResources(CKTReportPropertyDlg* sheet);
    int GetKind() const override;
    UINT GetGridPlaceholderId() const override;
};

class CKTReportPropertyPageDatePeriod : public CKTReportPropertyDlgPage {
public:
    explicit CKTReportPropertyPageDatePeriod(CKTReportPropertyDlg* sheet);
    int GetKind() const override;
    void DataToPage() override;
    void PageToData() override;
    // A begin after the end is refused with a message; the page stays.
    bool CheckPage() override;

protected:
    void AttachControls() override;
    void DetachControls() override;

private:
    CVNDataTimePickerControl m_begin;
    CVNDataTimePickerControl m_end;
};

// A value chosen by one of a row of radio buttons, the first meaning 0.
class CKTReportPropertyRadioPage : public CKTReportPropertyDlgPage {
public:
    CKTReportPropertyRadioPage(UINT templateId, CKTReportPropertyDlg* sheet,
                               std::vector<int> buttons)
        : CKTReportPropertyDlgPage(templateId, sheet), m_buttons(std::move(buttons)) {}
    void DataToPage() override;
    // The last checked button from the end back to the second; with none of them, what
    // NoneAbove answers.
    void PageToData() override;

protected:
    virtual int GetValue() const = 0;
    virtual void SetValue(int value) = 0;
    // The value when no button above the first is checked; the first's state is given.
    virtual int NoneAbove(bool firstChecked) const = 0;

private:
    std::vector<int> m_buttons;
};

class CKTReportPropertyPageTimeInterval : public CKTReportPropertyRadioPage {
public:
    explicit CKTReportPropertyPageTimeInterval(CKTReportPropertyDlg* sheet);
    int GetKind() const override;

protected:
    int GetValue() const override;
    void SetValue(int value) override;
    // "Days" gives 0; nothing checked keeps the step.
    int NoneAbove(bool firstChecked) const override;
};

class CKTReportPropertyPageLevelTasks : public CKTReportPropertyRadioPage {
public:
    explicit CKTReportPropertyPageLevelTasks(CKTReportPropertyDlg* sheet);
    int GetKind() const override;

protected:
    int GetValue() const override;
    void SetValue(int value) override;
    int NoneAbove(bool) const override { return 0; }
};
