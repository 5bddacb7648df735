#pragma once
// The edit control of an edit-box button: it keeps its own shortcuts (Tab, Esc, Ctrl with
// Delete, C, V, X, Z) and has its button drawn highlighted while it has the focus or the mouse.

#include "platform/afx/Edit.h"

class CRXKMToolbarEditBoxButton;

class CRXKMToolbarEditCtrl : public CEdit {
public:
    explicit CRXKMToolbarEditCtrl(CRXKMToolbarEditBoxButton& edit) : m_buttonEdit(edit) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    void Highlight(BOOL bHighlight);

    CRXKMToolbarEditBoxButton& m_buttonEdit;
    BOOL m_bTracked = FALSE;
};
