#pragma once
// The image editor's pixel grid: an owner-drawn button that shows every pixel of the bitmap as
// an enlarged cell and changes the bitmap with the current tool — pencil, flood fill, line,
// rectangle and ellipse (dragged as a rubber band between cell centres), and a colour picker.

#include "platform/afx/Button.h"
#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/base/Rect.h"

class CRXKMImageEditDlg;

class CImagePaintArea : public CButton {
public:
    enum IMAGE_EDIT_MODE {
        IMAGE_EDIT_MODE_PEN = 0,
        IMAGE_EDIT_MODE_FILL = 1,
        IMAGE_EDIT_MODE_LINE = 2,
        IMAGE_EDIT_MODE_RECT = 3,
        IMAGE_EDIT_MODE_ELLIPSE = 4,
        IMAGE_EDIT_MODE_COLOR = 5,
    };

    explicit CImagePaintArea(CRXKMImageEditDlg* pParentDlg);
    ~CImagePaintArea() override;

    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_rgbColor; }
    void SetMode(int mode) { m_Mode = mode; }
    int GetMode() const { return m_Mode; }
    CSize GetCellSize() const { return {m_sizeCell.cx, m_sizeCell.cy}; }
    // The client rectangle of a pixel's cell (grid lines excluded).
    CRect GetCellRect(CPoint pixel) const;

    void DrawItem(DRAWITEMSTRUCT* lpDIS) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    // The pixel under a client point, clamped to the bitmap.
    CPoint PointToPixel(CPoint point) const;
    CPoint CellCentre(CPoint pixel) const;
    void DrawPixel(CPoint pixel);
    void FloodFill(CPoint pixel);
    void PickColor(CPoint pixel);
    // The line, rectangle or ellipse from the start to the end pixel, into the bitmap.
    void DrawShape(CPoint end);
    // Inverts the rubber band from the start to the pixel's cell (twice restores).
    void InvertBand(CPoint end);
    // The grid's part of the client area.
    CRect GridRect() const;
    void Changed();
    BOOL IsShapeMode() const {
        return m_Mode == IMAGE_EDIT_MODE_LINE || m_Mode == IMAGE_EDIT_MODE_RECT ||
               m_Mode == IMAGE_EDIT_MODE_ELLIPSE;
    }

    CRXKMImageEditDlg* m_pParentDlg;
    CDC m_memDC;
    CBitmap* m_pBitmap = nullptr;
    int m_nPixelsX = 0;
    int m_nPixelsY = 0;
    CSize m_sizeCell{0, 0};
    COLORREF m_rgbColor = RGB(0, 0, 0);
    CPen m_penDraw;
    CPen m_penStretch;
    int m_Mode = IMAGE_EDIT_MODE_PEN;
    HCURSOR m_hcurPen = nullptr;
    HCURSOR m_hcurFill = nullptr;
    HCURSOR m_hcurLine = nullptr;
    HCURSOR m_hcurRect = nullptr;
    HCURSOR m_hcurEllipse = nullptr;
    HCURSOR m_hcurColor = nullptr;
    CPoint m_ptStart{-1, -1};
    CPoint m_ptEnd{-1, -1};
    BOOL m_bTracking = FALSE;
    BOOL m_bBandShown = FALSE;
};
