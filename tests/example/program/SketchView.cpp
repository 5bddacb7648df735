/*
 * Reports the document's title when the view first opens, and draws the sketch's circles from the
 * document's current state at each paint.
 */
#include "tests/example/program/SketchView.h"

#include "tests/example/program/ExampleApp.h"
#include "tests/example/program/SketchDoc.h"

#include "platform/afx/Dc.h"

IMPLEMENT_DYNCREATE(CSketchView, CView)

CSketchDoc* CSketchView::GetDocument() const {
    return dynamic_cast<CSketchDoc*>(m_pDocument);
}

void CSketchView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CExampleApp* app = ExampleApp())
        app->Report(L"opened " + GetDocument()->GetTitle());
}

void CSketchView::OnDraw(CDC* pDC) {
    CBrush fill(RGB(0, 96, 192));
    // The old brush is selected back at the end, because fill must not be destroyed while the
    // device context still uses it.
    CGdiObject* previous =
        GetDocument()->m_filled ? pDC->SelectObject(&fill) : pDC->SelectStockObject(NULL_BRUSH);
    // Circles are 32 wide and start every 40 units: the third (i = 2) spans 88 to 120.
    for (int i = 0; i < GetDocument()->m_circles; ++i)
        pDC->Ellipse(8 + i * 40, 8, 40 + i * 40, 40);
    pDC->SelectObject(previous);
}
