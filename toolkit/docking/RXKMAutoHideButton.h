#pragma once
// The button of an auto-hidden pane on its strip at the frame edge: the pane's icon and, on the
// active strip (or without an icon), its title, with a border on the three sides away from the
// edge. It shows and hides its pane.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CArchive;
class CRXKMAutoHideToolBar;
class CRXKMDockingControlBar;

class CRXKMAutoHideButton : public CObject {
    DECLARE_DYNCREATE(CRXKMAutoHideButton)

public:
    CRXKMAutoHideButton();
    ~CRXKMAutoHideButton() override;
    CRXKMAutoHideButton(const CRXKMAutoHideButton&) = delete;
    CRXKMAutoHideButton& operator=(const CRXKMAutoHideButton&) = delete;

    void Serialize(CArchive& ar) override;
    virtual BOOL Create(CRXKMAutoHideToolBar* pParentBar, CRXKMDockingControlBar* pAutoHideWnd,
                        DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow);
    virtual BOOL IsVisible() const;
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnsetAutoHideMode(CRXKMDockingControlBar* pFirstBarInGroup);

    // Along and across the strip, in screen axes (cx horizontal, cy vertical).
    CSize GetSize() const;
    // The title's extents in screen axes; along the strip 0 while the strip is not active.
    CSize GetTextSize() const;
    void ShowAttachedWindow(BOOL bShow);
    BOOL IsHorizontal() const;
    CRect GetRect() const { return m_rect; }
    CRXKMDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }
    CRXKMAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }

    static constexpr int m_nBorderSize = 1;
    static constexpr int m_nMarginSize = 2;
    static constexpr int m_nTextMargin = 10;
    static constexpr int m_nOverlappedTextMargin = 20;

protected:
    HICON GetIcon() const;

    CRect m_rect;
    DWORD m_dwAlignment = 0;
    BOOL m_bVisible = FALSE;
    CRXKMAutoHideToolBar* m_pParentBar = nullptr;
    CRXKMDockingControlBar* m_pAutoHideWindow = nullptr;
};
