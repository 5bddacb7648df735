#pragma once
// Every colour field of the colour dialog, one owner-drawn button class in five kinds: the
// new/current swatch, the luminance bar, the hue/saturation field, the honeycomb and the grey
// row. The user changes its colour with the mouse or the arrow keys; the parent hears
// BN_CLICKED for each change and BN_DOUBLECLICKED for a double click (kinds 2 to 4).

#include "platform/afx/Button.h"
#include "platform/afx/GdiObject.h"
#include "toolkit/customize/CellObj.h"

#include <memory>
#include <vector>

class CRXKMColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CRXKMColorPickerCtrl)

public:
    enum COLORTYPE { CURRENT = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4 };

    CRXKMColorPickerCtrl() = default;
    ~CRXKMColorPickerCtrl() override;

    void SetKind(int nKind) { m_COLORTYPE = nKind; }
    int GetKind() const { return m_COLORTYPE; }
    void SetPalette(HPALETTE hPalette);
    void SetOriginalColor(COLORREF color) { m_colorOriginal = color; }
    void SetColor(COLORREF color);
    void SetRGB(BYTE r, BYTE g, BYTE b);
    // Components of −1 are left as they are.
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    void SetLuminanceBarWidth(int nWidth);
    COLORREF GetColor() const { return m_colorNew; }
    double GetHue() const { return m_dblHue; }
    double GetLuminance() const { return m_dblLum; }
    double GetSaturation() const { return m_dblSat; }
    // The honeycomb's or grey row's cells (built on first paint or when asked).
    const std::vector<std::unique_ptr<CCellObj>>& GetCells();
    // The cell under the point, or none.
    const CCellObj* HitTestCell(CPoint point);
    // Drops the cached hue/saturation bitmap and the cells: the next paint makes them again.
    void Rebuild();

    // Paints the control into the device context (client coordinates).
    void DrawPicker(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    void CreateHexagon();
    void CreateHexGreyScaleBar();
    void DrawHex(CDC* pDC);
    void DrawPickerField(CDC* pDC, const CRect& client);
    void DrawLuminanceBar(CDC* pDC, const CRect& client);
    void DrawSwatch(CDC* pDC, const CRect& client);
    // The marker squares of the hue/saturation field and the luminance bar.
    CRect GetPickerMarkerRect() const;
    CRect GetLuminanceMarkerRect() const;
    void OnPoint(UINT nFlags, CPoint point);
    void Notify(UINT nCode);
    COLORREF DrawColor(COLORREF color) const;

    int m_COLORTYPE = PICKER;
    std::vector<std::unique_ptr<CCellObj>> m_arCells;
    double m_dblLum = 0.5;
    double m_dblSat = 0;
    double m_dblHue = 0;
    COLORREF m_colorNew = 0;
    COLORREF m_colorOriginal = 0;
    int m_nLumBarWidth = 20;
    HPALETTE m_hPalette = nullptr;
    CBitmap m_bmpPicker;
};
