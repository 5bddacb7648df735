#pragma once
// Painting through a memory bitmap of the window's client size, so that a window never shows
// half of a repaint: drawing goes to the memory context when it and its bitmap can be made
// (else straight to the window's), and when the painting ends the part inside the window's
// clip box is copied over at once.

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/base/Rect.h"

class CRXKMMemDC {
public:
    CRXKMMemDC(CDC& dc, const CRect& rectClient);
    ~CRXKMMemDC();
    CRXKMMemDC(const CRXKMMemDC&) = delete;
    CRXKMMemDC& operator=(const CRXKMMemDC&) = delete;

    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    CDC& m_dc;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp = nullptr;
    CRect m_rectClip;
    BOOL m_bMemDC = FALSE;
};
