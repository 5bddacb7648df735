/*
 * Reports the document's title when the view first opens and draws the document's lines from top
 * to bottom.
 */
#include "tests/example/program/TextView.h"

#include "tests/example/program/ExampleApp.h"
#include "tests/example/program/TextDoc.h"

#include "platform/afx/Dc.h"

IMPLEMENT_DYNCREATE(CTextView, CView)

CTextDoc* CTextView::GetDocument() const {
    return dynamic_cast<CTextDoc*>(m_pDocument);
}

void CTextView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CExampleApp* app = ExampleApp())
        app->Report(L"opened " + GetDocument()->GetTitle());
}

void CTextView::OnDraw(CDC* pDC) {
    int y = 4;
    // Lines are 16 apart, so the first three start at 4, 20 and 36.
    for (const CString& line : GetDocument()->m_lines) {
        pDC->TextOut(4, y, line);
        y += 16;
    }
}
