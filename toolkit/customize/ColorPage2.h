#pragma once
// The colour dialog's "Custom" page: the hue/saturation field, the luminance bar and the six
// numbers (red, green, blue, hue, saturation, luminance, each 0 to 255) kept in step.

#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/RXKMColorPickerCtrl.h"

class CRXKMColorDialog;

class CColorPage2 : public CPropertyPage {
public:
    CColorPage2();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The page shows the colour (once it exists; kept for its start otherwise).
    void Setup(BYTE r, BYTE g, BYTE b);

    CRXKMColorPickerCtrl m_wndLum;
    CRXKMColorPickerCtrl m_wndColorPicker;
    int m_r = 0;
    int m_b = 0;
    int m_g = 0;
    int m_l = 0;
    int m_h = 0;
    int m_s = 0;
    CRXKMColorDialog* m_pDialog = nullptr;

protected:
    afx_msg void OnRGBChanged();
    afx_msg void OnHLSChanged();
    afx_msg void OnLuminance();
    afx_msg void OnColorPicker();
    afx_msg void OnDoubleClickedColor();
    DECLARE_MESSAGE_MAP()

    // The three hue, luminance and saturation numbers from the components.
    void SetHLSNumbers(double hue, double luminance, double saturation);
    // The colour becomes the dialog's new colour and the Standard page's.
    void Announce(COLORREF color);

    BOOL m_bIsReady = FALSE;
    BOOL m_bInUpdate = FALSE;
    BOOL m_bIsReenter = FALSE;
    COLORREF m_colorStart = 0;
};
