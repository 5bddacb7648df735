#pragma once
// The Commands page's list of commands: each item is a button of the sheet's catalogue (its
// item data), drawn as the button draws itself in a customise list under the name the list
// holds. A press on the selected item drags the command out, onto a toolbar or menu.

#include "platform/afx/ListBox.h"
#include "platform/base/Rect.h"

class CRXKMToolbarButton;

class CButtonsTextList : public CListBox {
public:
    CButtonsTextList() = default;

    void DrawItem(DRAWITEMSTRUCT* lpDIS) override;
    void MeasureItem(MEASUREITEMSTRUCT* lpMIS) override;

    CRXKMToolbarButton* GetButton(int nIndex) const;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void MeasureImageSize();

    // The toolbar image size plus 6 pixels each way.
    CSize m_sizeButton{22, 21};
};
