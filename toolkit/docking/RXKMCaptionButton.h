#pragma once
// A caption button of docking bars and mini frames: where it is, whether it is hidden,
// pressed or hot, and which mark it shows (by its hit-test code). Its size comes from the
// active look.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMVisualManager.h"

class CRXKMCaptionButton {
public:
    CRXKMCaptionButton() = default;
    explicit CRXKMCaptionButton(UINT nHit) : m_nHit(nHit) {}
    virtual ~CRXKMCaptionButton() = default;

    static constexpr int m_nButtonMargin = 2;

    // The look's extra border, twice the margin and the glyph, in each direction.
    static CSize GetSize() {
        const CSize extra = CRXKMVisualManager::GetInstance()->GetButtonExtraBorder();
        const CSize glyph = CRXKMMenuImages::GetSize();
        return CSize(extra.cx + 2 * m_nButtonMargin + glyph.cx,
                     extra.cy + 2 * m_nButtonMargin + glyph.cy);
    }
    // Empty while the button is hidden.
    CRect GetRect() const {
        const CSize size = m_bHidden ? CSize(0, 0) : GetSize();
        return CRect(m_ptOrg.x, m_ptOrg.y, m_ptOrg.x + size.cx, m_ptOrg.y + size.cy);
    }
    UINT GetHit() const { return m_nHit; }
    void Move(const CPoint& ptTo) { m_ptOrg = ptTo; }

    CPoint m_ptOrg;
    BOOL m_bHidden = FALSE;
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE; // hot: under the mouse
    UINT m_nHit = HTCLOSE;
};
