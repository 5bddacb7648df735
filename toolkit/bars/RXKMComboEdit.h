#pragma once
// The edit part of a flat drop-down combo-box button: it tells its button of changes and of
// the focus, keeps the list keys and Enter, which runs the button's command with the typed text.

#include "platform/afx/Edit.h"

class CRXKMToolbarComboBoxButton;

class CRXKMComboEdit : public CEdit {
public:
    explicit CRXKMComboEdit(CRXKMToolbarComboBoxButton& combo) : m_combo(combo) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnEditChange();
    DECLARE_MESSAGE_MAP()

private:
    CRXKMToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;
};
