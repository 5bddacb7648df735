#pragma once
// The base of the program's dialogs: owned by the main window unless a parent is given,
// help on F1 and on the context-help request, and mouse hooks that may take a click before
// the default handling.

#include "framework/HelpShow.h"

#include "platform/afx/Dialog.h"

class CVNDialog : public CDialog, public CVNHelpShow {
    DECLARE_DYNAMIC(CVNDialog)

public:
    explicit CVNDialog(UINT templateId, CWnd* parent = nullptr);
    ~CVNDialog() override;

    BOOL OnInitDialog() override;
    // True: the click was handled and the default handling is skipped.
    virtual bool OnRButtonDownHook(const POINT&) { return false; }
    virtual bool OnLButtonDownHook(const POINT&) { return false; }
    virtual bool OnLButtonDblClkHook(const POINT&) { return false; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
