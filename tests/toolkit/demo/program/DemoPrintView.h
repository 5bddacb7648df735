#pragma once
// A view of a small plan that prints three pages (a title and a bar per page) and shows them
// in the toolkit's print preview.

#include "platform/afx/View.h"

class CDemoPrintView : public CView {
    DECLARE_DYNCREATE(CDemoPrintView)

public:
    static constexpr UINT kPages = 3;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnDraw(CDC* pDC) override;

    // Print preview in the toolkit's preview view.
    afx_msg void OnFilePrintPreview();

protected:
    DECLARE_MESSAGE_MAP()
};
