/*
 * Lets a property sheet answer a context-help request itself.
 */
#include "framework/VNPropertySheet.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CVNPropertySheet, CPropertySheet)

CVNPropertySheet::CVNPropertySheet(const wchar_t* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {}

LRESULT CVNPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsContextHelpRequest(message, wParam)) {
        ShowHelp();
        // Returning here keeps the request from the base class, which handles every other message.
        return TRUE;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}
