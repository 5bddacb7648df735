#pragma once
// The "Edit Button Image" dialog: the caller's bitmap drawn in place on an enlarged pixel grid
// with a tools bar (pencil, fill, colour picker, line, rectangle, ellipse; copy, paste and
// clear through the clipboard's bitmap format), a colour palette and a preview at real size.
// The caller keeps or drops the bitmap by the answer.

#include "platform/afx/Dialog.h"
#include "platform/afx/GdiObject.h"
#include "platform/base/Rect.h"
#include "toolkit/customize/ImageEditorPaletteBar.h"
#include "toolkit/customize/ImagePaintArea.h"
#include "toolkit/customize/RXKMColorBar.h"

class CCmdUI;

class CRXKMImageEditDlg : public CDialog {
public:
    // nBitsPerPixel −1 takes them from the bitmap.
    CRXKMImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel = -1);
    ~CRXKMImageEditDlg() override;

    BOOL OnInitDialog() override;

    // From the paint area: the bitmap changed, or its picker chose a colour.
    void OnImageChanged();
    void OnColorPicked(COLORREF color);

    CImagePaintArea& GetPaintArea() { return m_wndLargeDrawArea; }
    CImageEditorPaletteBar& GetPaletteBar() { return m_wndPaletteBar; }
    CRXKMColorBar& GetColorBar() { return m_wndColorBar; }
    const CRect& GetPreviewRect() const { return m_rectPreviewImage; }

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToolFill();
    afx_msg void OnToolPencil();
    afx_msg void OnToolPick();
    afx_msg void OnToolLine();
    afx_msg void OnToolRect();
    afx_msg void OnToolEllipse();
    afx_msg void OnToolCopy();
    afx_msg void OnToolPaste();
    afx_msg void OnToolClear();
    afx_msg void OnColors();
    afx_msg void OnUpdateToolFill(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolPencil(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolPick(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolLine(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolRect(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolEllipse(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolPaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* pDX) override;
    void SetMode(int mode);
    // The colour bar inside its frame, with the standard 16 colours for images of 8 bits or
    // fewer per pixel, black chosen.
    void CreateColorBar();
    // Fills the whole image with the face colour.
    void FillWithFace(CDC& dc);

    CBitmap* m_pBitmap;
    CSize m_sizeImage{0, 0};
    int m_nBitsPixel;
    CImagePaintArea m_wndLargeDrawArea{this};
    CImageEditorPaletteBar m_wndPaletteBar;
    CRXKMColorBar m_wndColorBar;
    CRect m_rectPreviewImage;
    CRect m_rectPreviewFrame;
};
