#pragma once
// A page of the task sheet: it shows the sheet's data object once its window exists and
// stores its controls when the sheet is confirmed. A page never shown stores nothing, so the
// data object keeps what was loaded for it.

#include "framework/VNPropertyPage.h"

class CKTTaskDlgDataObject;

class CKTTaskInfoDlgPage : public CVNPropertyPage {
    DECLARE_DYNAMIC(CKTTaskInfoDlgPage)

public:
    explicit CKTTaskInfoDlgPage(UINT templateId);

    void SetDataObject(CKTTaskDlgDataObject* data) { m_data = data; }

    virtual void DataToControls() = 0;
    virtual void ControlsToData() = 0;
    // The control wrappers let go of the page's windows once the sheet closed; they are
    // bound again when the page is next made.
    virtual void DetachControls() = 0;
    // Objects made for the controls go, before the sheet is deleted.
    virtual void ReleaseResources() {}

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    CKTTaskDlgDataObject* Data() const { return m_data; }

private:
    CKTTaskDlgDataObject* m_data = nullptr;
};
