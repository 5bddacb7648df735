/*
 * Builds one title from a string resource and the subclass's suffix, and uses it for both the
 * screen and the printed page. The title is composed anew on each use, so a changed suffix appears
 * at the next repaint.
 */
#include "app/program/KTPlaceholderView.h"

#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PrintInfo.h"

std::wstring CKTPlaceholderView::PlaceholderTitle() const {
    CString title;
    title.LoadString(m_titleId);
    return std::wstring(title.GetString()) + TitleSuffix();
}

void CKTPlaceholderView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(40, 40, 40));
    pDC->TextOut(20, 20, CString(PlaceholderTitle()));
}

// The page number is ignored because OnPreparePrinting limits the job to one page.
void CKTPlaceholderView::PrintPage(IVNGraphics& g, int) {
    static const CVNFontData font;
    const CVNBrush ink(CVNBrush::kSolid, RGB(40, 40, 40), RGB(0, 0, 0));
    const std::wstring title = PlaceholderTitle();
    g.DrawTextAt(20, 20, title.c_str(), static_cast<int>(title.size()), font, &ink, nullptr);
}

BOOL CKTPlaceholderView::OnPreparePrinting(CPrintInfo* pInfo) {
    // Set before the base class call, so that the page limit is in place when it prepares the job.
    pInfo->SetMaxPage(1);
    return CVNView::OnPreparePrinting(pInfo);
}
