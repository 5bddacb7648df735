#pragma once
// The grid of user-drawn images in the button appearance dialog: an owner-drawn button that
// shows one cell per button object (each showing an image of the strip), rows scrolled by a
// vertical scroll bar it makes when they do not fit. A click or an arrow key selects a cell,
// and each selection tells the parent, as a click of the control does.

#include "platform/afx/Button.h"
#include "platform/afx/ScrollBar.h"
#include "platform/base/Rect.h"

#include <vector>

class CDC;
class CRXKMToolBarImages;
class CRXKMToolbarButton;

class CButtonsList : public CButton {
public:
    CButtonsList() = default;
    ~CButtonsList() override = default;

    // The strip the buttons show; removes the buttons.
    void SetImages(CRXKMToolBarImages* pImages);
    // The list shows the button (it stays the caller's) and becomes its parent.
    void AddButton(CRXKMToolbarButton* pButton);
    void RemoveButtons();
    // Selects the button showing the image (−1: none); FALSE, nothing changed, when none does.
    BOOL SelectImage(int iImage);
    CRXKMToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    int GetButtonCount() const { return static_cast<int>(m_Buttons.size()); }
    CRXKMToolbarButton* GetButton(int index) const { return m_Buttons[index]; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetScrollLimit() const { return m_iScrollTotal; }
    // A cell as it lies in the client area now (scrolled).
    CRect GetButtonRect(int index) const;

    void DrawItem(DRAWITEMSTRUCT* lpDIS) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    void RebuildLocations();
    // Selects and tells the parent; null selects none.
    void SelectButton(CRXKMToolbarButton* pButton);
    void SelectIndex(int index);
    int IndexOf(const CRXKMToolbarButton* pButton) const;
    int HitTest(CPoint point) const;
    void RedrawCells();

    CRXKMToolBarImages* m_pImages = nullptr;
    std::vector<CRXKMToolbarButton*> m_Buttons;
    std::vector<CRect> m_Rects; // unscrolled
    CSize m_sizeButton{0, 0};
    CRXKMToolbarButton* m_pSelButton = nullptr;
    BOOL m_bFocused = FALSE;
    int m_iScrollOffset = 0;
    int m_iScrollTotal = 0;
    int m_iScrollPage = 0;
    int m_nRowHeight = 0;
    CScrollBar m_wndScrollBar;
};
