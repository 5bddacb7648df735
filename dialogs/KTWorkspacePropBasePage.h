#pragma once
// A page of the workspace sheet: it shows the data object once its window exists, stores its
// controls when the sheet is confirmed (a refusal keeps the sheet open) and lets go of its
// control wrappers with its window.

#include "framework/VNPropertyPage.h"

#include <vector>

class CKTWorkspacePropDataObject;
class CVNControl;

class CKTWorkspacePropBasePage : public CVNPropertyPage {
    DECLARE_DYNAMIC(CKTWorkspacePropBasePage)

public:
    explicit CKTWorkspacePropBasePage(UINT templateId);

    void SetDataObject(CKTWorkspacePropDataObject* data) { m_data = data; }

    virtual void DataToControls() = 0;
    virtual void ControlsToData() = 0;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    CKTWorkspacePropDataObject* Data() const { return m_data; }
    // Binds the wrapper to the page's item; it is let go with the window.
    void Bind(CVNControl& control, int id);

    // What OnApply answers after ControlsToData: false keeps the sheet open.
    bool m_applyResult = true;

    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CVNControl*> m_bound;
    CKTWorkspacePropDataObject* m_data = nullptr;
};
