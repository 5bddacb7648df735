/*
 * Prints numbered sample pages and opens them in the toolkit's print preview; on screen the view
 * is plain white.
 */
#include "tests/toolkit/demo/program/DemoPrintView.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/PrintPreviewState.h"
#include "toolkit/bars/RXKMPrintPreviewView.h"

IMPLEMENT_DYNCREATE(CDemoPrintView, CView)

BEGIN_MESSAGE_MAP(CDemoPrintView, CView)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CDemoPrintView::OnFilePrintPreview)
END_MESSAGE_MAP()

BOOL CDemoPrintView::OnPreparePrinting(CPrintInfo* pInfo) {
    // Set before DoPreparePrinting, which works with the page range in pInfo.
    pInfo->SetMaxPage(kPages);
    return DoPreparePrinting(pInfo);
}

void CDemoPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    // Dots per inch serve as the unit: at 600, page 2 gets a bar 1200 wide and 150 high.
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    const int page = static_cast<int>(pInfo->m_nCurPage);
    CString title;
    title.Format(L"Plan, page %d", page);
    CFont font;
    font.CreatePointFont(240, L"Arial", pDC);
    CFont* old = pDC->SelectObject(&font);
    pDC->TextOut(dpi, dpi, title);
    // The font must leave the DC before its destructor deletes it.
    pDC->SelectObject(old);
    pDC->FillSolidRect(dpi, 2 * dpi, dpi * page, dpi / 4, RGB(0, 0, 128));
}

void CDemoPrintView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
}

void CDemoPrintView::OnFilePrintPreview() {
    // On the heap because the preview outlives this call; it is deleted here only when the preview
    // fails to open.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CRXKMPrintPreviewView),
                        state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete state;
    }
}
