#pragma once
// The command-state update of one toolbar button: enabling, checking and texts reach the
// button's style and text through its toolbar.

#include "platform/afx/CmdUI.h"

class CRXKMToolBar;

class COldToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    // States above 2 count as 1 (checked); 2 is indeterminate. The button becomes a check box.
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    // Only the part before a tab; the bar re-lays out when the text changed.
    void SetText(LPCWSTR lpszText) override;

private:
    CRXKMToolBar* Toolbar() const;
};
