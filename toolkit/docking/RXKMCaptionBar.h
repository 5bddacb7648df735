#pragma once
// The caption bar: a strip under the frame's menu with an image, a message and a button. The
// look reads its background colour (−1: none). Its state is here; painting, layout and the
// button come with the caption bar.

#include "platform/base/String.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"

class CRXKMCaptionBar : public CRXKMBaseControlBar {
public:
    enum BarElementAlignment { ALIGN_INVALID, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

    COLORREF m_clrBarText = (COLORREF)-1;
    COLORREF m_clrBarBackground = (COLORREF)-1;
    COLORREF m_clrBarBorder = (COLORREF)-1;
    BOOL m_bFlatBorder = FALSE;

protected:
    HFONT m_hFont = nullptr;
    HICON m_hIcon = nullptr;
    CRXKMToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    BarElementAlignment m_bmpAlignment = ALIGN_LEFT;
    BarElementAlignment m_btnAlignnment = ALIGN_LEFT;
    BarElementAlignment m_textAlignment = ALIGN_LEFT;
    CString m_strText;
    CString m_strBtnText;
    UINT m_uiBtnID = 0;
    BOOL m_bIsBtnEnabled = TRUE;
    BOOL m_bIsBtnPressed = FALSE;
    BOOL m_bIsBtnHighlighted = FALSE;
    BOOL m_bTracked = FALSE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    int m_nDefaultHeight = -1;
    int m_nCurrentHeight = 0;
    CRect m_rectImage;
    CRect m_rectText;
    CRect m_rectButton;
};
