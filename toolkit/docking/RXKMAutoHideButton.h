#pragma once
// The button of an auto-hidden pane on its strip at the frame edge: the pane's icon and, on the
// active strip, its title. Resting on it slides the pane out. The bodies come with auto-hide.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CArchive;
class CRXKMAutoHideToolBar;
class CRXKMDockingControlBar;

class CRXKMAutoHideButton {
public:
    CRXKMAutoHideButton();
    virtual ~CRXKMAutoHideButton();
    CRXKMAutoHideButton(const CRXKMAutoHideButton&) = delete;
    CRXKMAutoHideButton& operator=(const CRXKMAutoHideButton&) = delete;

    virtual void Serialize(CArchive& ar);
    virtual BOOL Create(CRXKMAutoHideToolBar* pParentBar, CRXKMDockingControlBar* pAutoHideWnd,
                        DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow);
    virtual BOOL IsVisible() const;
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnsetAutoHideMode(CRXKMDockingControlBar* pFirstBarInGroup);

    CSize GetSize() const;
    CSize GetTextSize() const;
    void ShowAttachedWindow(BOOL bShow);

    static constexpr int m_nBorderSize = 1;
    static constexpr int m_nMarginSize = 2;
    static constexpr int m_nTextMargin = 10;
    static constexpr int m_nOverlappedTextMargin = 20;

protected:
    CRect m_rect;
    DWORD m_dwAlignment = 0;
    BOOL m_bVisible = FALSE;
    CRXKMAutoHideToolBar* m_pParentBar = nullptr;
    CRXKMDockingControlBar* m_pAutoHideWindow = nullptr;
};
