#pragma once
// The base of the program's property sheets: help on the context-help request.

#include "framework/HelpShow.h"

#include "platform/afx/PropertySheet.h"

class CVNPropertySheet : public CPropertySheet, public CVNHelpShow {
    DECLARE_DYNAMIC(CVNPropertySheet)

public:
    CVNPropertySheet(const wchar_t* caption, CWnd* parent = nullptr, UINT firstPage = 0);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
