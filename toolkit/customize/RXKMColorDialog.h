#pragma once
// The toolkit's "Colors" dialog: a "Standard" page (honeycomb and greys) and a "Custom" page
// (hue/saturation field, luminance bar, numbers) in a sheet control, beside a swatch of the new
// colour over the colour it was opened with. On displays of fewer than 8 bits per pixel the
// system colour dialog runs instead and its answer is this dialog's.

#include "platform/afx/Dialog.h"
#include "platform/gdi/GdiTypes.h"
#include "toolkit/customize/RXKMColorPickerCtrl.h"

#include <memory>

class CColorPage1;
class CColorPage2;
class CPropertySheetCtrl;

class CRXKMColorDialog : public CDialog {
public:
    CRXKMColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr,
                     HPALETTE hPal = nullptr);
    ~CRXKMColorDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    COLORREF GetColor() const { return m_NewColor; }
    void SetNewColor(COLORREF rgb);
    // Both Standard pickers show the colour.
    void SetPageOne(BYTE r, BYTE g, BYTE b);
    // The Custom page shows the colour.
    void SetPageTwo(BYTE r, BYTE g, BYTE b);
    CColorPage1* GetPageOne() const { return m_pColourSheetOne.get(); }
    CColorPage2* GetPageTwo() const { return m_pColourSheetTwo.get(); }
    CPropertySheetCtrl* GetSheet() const { return m_pPropSheet; }
    HPALETTE GetPalette() const { return m_hPalette; }
    CRXKMColorPickerCtrl& GetSwatch() { return m_wndColors; }

protected:
    afx_msg void OnSysColorChange();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The system colour dialog in place of this one; its colour becomes the new one.
    INT_PTR RunSystemDialog();
    void RebuildPalette();

    CRXKMColorPickerCtrl m_wndColors;
    CPropertySheetCtrl* m_pPropSheet = nullptr;
    std::unique_ptr<CColorPage1> m_pColourSheetOne;
    std::unique_ptr<CColorPage2> m_pColourSheetTwo;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    HPALETTE m_hPalette = nullptr;
    BOOL m_bIsMyPalette = FALSE;
};
