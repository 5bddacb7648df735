/*
 * Paints a fixed set of equally high rows, each with a name and a bar placed by the row number
 * alone, and answers hint queries by turning a y position back into a row.
 */
#include "tests/framework/plan/PlanView.h"

#include "framework/IVNGraphics.h"
#include "framework/VNFontData.h"

#include <string>

void PlanView::DrawContent(IVNGraphics& g, const RECT&) {
    static const CVNFontData font;
    const CVNBrush shade(CVNBrush::kSolid, RGB(235, 238, 245), RGB(0, 0, 0));
    const CVNBrush bar(CVNBrush::kSolid, RGB(70, 120, 200), RGB(0, 0, 0));
    const CVNBrush ink(CVNBrush::kSolid, RGB(30, 30, 30), RGB(0, 0, 0));
    SIZE size;
    GetContentSize(size);
    for (int row = 0; row < kRows; ++row) {
        if (row % 2 == 0) {
            g.BeginPath();
            g.AddRectangle(0, row * kRowHeight, size.cx, kRowHeight);
            g.FillPath(shade);
        }
        const std::wstring name = L"Task " + std::to_wstring(row + 1);
        g.DrawTextAt(8, row * kRowHeight + 5, name.c_str(), static_cast<int>(name.size()), font,
                     &ink, nullptr);
        g.BeginPath();
        // Row 14 gets x 120 + 18 and width 80 + 2. The right edge stays below 860, inside the
        // content width of 900.
        g.AddRectangle(120 + (row * 37) % 500, row * kRowHeight + 5, 80 + (row * 23) % 160,
                       kRowHeight - 10);
        g.FillPath(bar);
    }
}

bool PlanView::GetHint(int, int y, CString& text, int& style) {
    POINT origin;
    GetOrigin(origin);
    const int row = (y - origin.y) / kRowHeight;
    // Division rounds towards zero, so a point 5 above the origin would count as row 0 without the
    // first test.
    if (y < origin.y || row >= kRows)
        return false;
    text = CString((L"Task " + std::to_wstring(row + 1) + L": 5 days").c_str());
    style = 0;
    return true;
}
