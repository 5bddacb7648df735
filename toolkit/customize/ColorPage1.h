#pragma once
// The colour dialog's "Standard" page: the honeycomb of 127 colours and the row of greys.

#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/RXKMColorPickerCtrl.h"

class CRXKMColorDialog;

class CColorPage1 : public CPropertyPage {
public:
    CColorPage1();

    BOOL OnInitDialog() override;
    // Both pickers show the colour (once the page exists).
    void SetColor(COLORREF color);

    CRXKMColorPickerCtrl m_hexpicker;
    CRXKMColorPickerCtrl m_hexpicker_greyscale;
    CRXKMColorDialog* m_pDialog = nullptr;

protected:
    afx_msg void OnHexColor();
    afx_msg void OnGreyscale();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()
};
