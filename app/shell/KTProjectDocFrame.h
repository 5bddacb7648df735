#pragma once
// The window of every workspace view inside the main window. Its caption is the document's
// title without its extension, " - " and the view's own title.

#include "toolkit/bars/RXKMMDIChildWnd.h"

class CKTProjectDocFrame : public CRXKMMDIChildWnd {
    DECLARE_DYNCREATE(CKTProjectDocFrame)

public:
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Sets the caption when the active view is a workspace view and the text changed.
    virtual void UpdateTitle();

    // The caption for a document title and a view title.
    static CString MakeCaption(const CString& documentTitle, const CString& viewTitle);
};
