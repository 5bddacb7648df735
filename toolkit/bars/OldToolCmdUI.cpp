/*
 * Applies command-state updates to the toolbar button at m_nIndex. Each setter looks the button up
 * again and does nothing to it when the index finds none. Enable and SetCheck compute a full new
 * style and hand it to the toolbar's SetButtonStyle, while SetText changes the button itself and
 * then asks the bar for a new layout.
 */
#include "toolkit/bars/OldToolCmdUI.h"

#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

CRXKMToolBar* COldToolCmdUI::Toolbar() const {
    // The cast is unchecked, so m_pOther must point to a CRXKMToolBar before any setter runs.
    return static_cast<CRXKMToolBar*>(m_pOther);
}

void COldToolCmdUI::Enable(BOOL bOn) {
    // The flag is set even when no button is found; it records that a handler has decided the
    // enabled state.
    m_bEnableChanged = TRUE;
    CRXKMToolBar* toolbar = Toolbar();
    const CRXKMToolbarButton* button = toolbar->GetButton(static_cast<int>(m_nIndex));
    if (button == nullptr) {
        return;
    }
    UINT style = button->m_nStyle & ~TBBS_DISABLED;
    if (!bOn) {
        style |= TBBS_DISABLED;
    }
    toolbar->SetButtonStyle(static_cast<int>(m_nIndex), style);
}

void COldToolCmdUI::SetCheck(int nCheck) {
    CRXKMToolBar* toolbar = Toolbar();
    const CRXKMToolbarButton* button = toolbar->GetButton(static_cast<int>(m_nIndex));
    if (button == nullptr) {
        return;
    }
    if (nCheck > 2) {
        nCheck = 1;
    }
    // Both state bits are cleared first, so checked and indeterminate never stand together. A
    // count of 0 or below leaves both off.
    UINT style = button->m_nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) {
        style |= TBBS_CHECKED;
    } else if (nCheck == 2) {
        style |= TBBS_INDETERMINATE;
    }
    toolbar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
    // The button is marked as a radio item even when bOn is FALSE, since the mark tells its kind
    // and not its state.
    if (CRXKMToolbarButton* button = Toolbar()->GetButton(static_cast<int>(m_nIndex))) {
        button->SetRadio();
    }
}

void COldToolCmdUI::SetText(LPCWSTR lpszText) {
    CRXKMToolBar* toolbar = Toolbar();
    CRXKMToolbarButton* button = toolbar->GetButton(static_cast<int>(m_nIndex));
    if (button == nullptr || toolbar->m_bLockedText) {
        return;
    }
    // Only the text before a tab (the rest names a shortcut key) belongs on a button.
    auto beforeTab = [](const CString& text) {
        const int tab = text.Find(L'\t');
        return tab < 0 ? text : text.Left(tab);
    };
    const CString text = beforeTab(CString(lpszText));
    // Both sides are compared without their shortcut part. A button holding "Save\tCtrl+S" that is
    // given "Save" keeps its text and costs no new layout.
    if (text != beforeTab(button->m_strText)) {
        button->m_strText = text;
        toolbar->AdjustLayout();
    }
}
