#include "app/program/KTPlaceholderView.h"

#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"
#include "platform/afx/PrintInfo.h"

std::wstring CKTPlaceholderView::PlaceholderTitle() const {
    CString title;
    title.LoadString(m_titleId);
    return std::wstring(title.GetString()) + TitleSuffix();
}

void CKTPlaceholderView::DrawContent(IVNGraphics& g, const RECT&) {
    static const CVNFontData font;
    const CVNBrush ink(CVNBrush::kSolid, RGB(40, 40, 40), RGB(0, 0, 0));
    const std::wstring title = PlaceholderTitle();
    g.DrawTextAt(20, 20, title.c_str(), static_cast<int>(title.size()), font, &ink, nullptr);
}

void CKTPlaceholderView::PrintPage(IVNGraphics& g, int) {
    const RECT page{};
    DrawContent(g, page);
}

BOOL CKTPlaceholderView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(1);
    return CVNView::OnPreparePrinting(pInfo);
}
