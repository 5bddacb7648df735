#pragma once
// The command-state request a colour bar routes for its command: it only records whether a
// handler answered and what it said about enabling.

#include "platform/afx/CmdUI.h"

class CRXKMColorCCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int /*nCheck*/ = 1) override {}
    void SetRadio(BOOL /*bOn*/ = TRUE) override {}
    void SetText(LPCWSTR /*lpszText*/) override {}

    BOOL m_bEnabled = TRUE;
};
