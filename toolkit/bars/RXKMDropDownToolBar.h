#pragma once
// A small toolbar that a drop-down button stands for: the application makes one (locked, its
// own images) as the source, and the popup frame shows a second one over the source's buttons.
// In the frame the button under the mouse is drawn pressed, and releasing the mouse on one
// chooses it: it becomes the drop-down button's command and runs.

#include "toolkit/bars/RXKMToolBar.h"

class CRXKMDropDownFrame;

class CRXKMDropDownToolBar : public CRXKMToolBar {
    DECLARE_SERIAL(CRXKMDropDownToolBar)

public:
    CRXKMDropDownToolBar() = default;
    ~CRXKMDropDownToolBar() override;

    // In the frame: the source's buttons themselves (not copies), its strips, sizes and
    // routing. The list is only lent: EmptyLentButtons gives it back.
    void ShowSourceButtons(CRXKMDropDownToolBar& source);
    void EmptyLentButtons();
    // A disabled button or one without a real command does nothing; otherwise it becomes the
    // owner button's command, the command is posted to the bar's owner and the frame closes.
    void ChooseButton(int iIndex);
    CWnd* GetCommandTarget() const override;
    BOOL AllowsExtraButtonSize() const override { return FALSE; }
    BOOL IsListedOnToolbarsPage() const override { return FALSE; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CRXKMDropDownFrame* GetDropDownFrame() const;

    CRXKMDropDownToolBar* m_pSource = nullptr;
};
