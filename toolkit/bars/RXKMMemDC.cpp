/*
 * Redirects painting to a bitmap when one can be made, and copies the clip box over on
 * destruction.
 */
#include "toolkit/bars/RXKMMemDC.h"

CRXKMMemDC::CRXKMMemDC(CDC& dc, const CRect& rectClient) : m_dc(dc) {
    dc.GetClipBox(m_rectClip);
    if (m_dcMem.CreateCompatibleDC(&dc) &&
        m_bmp.CreateCompatibleBitmap(&dc, rectClient.Width(), rectClient.Height())) {
        m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
        m_bMemDC = TRUE;
    }
}

CRXKMMemDC::~CRXKMMemDC() {
    if (!m_bMemDC) {
        return;
    }
    m_dc.BitBlt(m_rectClip.left, m_rectClip.top, m_rectClip.Width(), m_rectClip.Height(), &m_dcMem,
                m_rectClip.left, m_rectClip.top, SRCCOPY);
    // The bitmap is deselected before the members are destroyed, since a selected bitmap cannot be
    // deleted.
    m_dcMem.SelectObject(m_pOldBmp);
}
