/*
 * Shows a list of colours as a grid that fills the client area, with at most one cell selected.
 * CellRect alone decides where a cell lies, and painting and hit testing both go through it, so
 * they agree. Clicks and keys end in Select, which repaints and reports the new cell; a selection
 * set by message takes the same path without a report.
 */
#include "platform/commdlg/ColorCells.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::commdlg {

using controls::DrawFocus;
using controls::FillColor;

ColorCells::ColorCells(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

void ColorCells::Register() {
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; the redraw styles repaint the whole grid
    // on resizing, as the cells scale with the client area.
    Control::Register<ColorCells>(kColorCellsClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

int ColorCells::Rows() const {
    // Rounds up to whole rows: 20 colours give 27 / 8 = 3. An empty grid still counts 1, since
    // CellRect divides by this.
    return std::max(1, (static_cast<int>(m_colors.size()) + kColumns - 1) / kColumns);
}

CRect ColorCells::CellRect(int index) const {
    const CRect client = Client();
    const int row = index / kColumns;
    const int column = index % kColumns;
    // Multiplying before dividing spreads the remainder and lets neighbours share an edge: at
    // width 100 the columns start at 0, 12, 25 and the last ends at 100.
    return CRect(client.Width() * column / kColumns, client.Height() * row / Rows(),
                 client.Width() * (column + 1) / kColumns, client.Height() * (row + 1) / Rows());
}

int ColorCells::CellAt(POINT point) const {
    for (int i = 0; i < static_cast<int>(m_colors.size()); ++i) {
        if (CellRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

void ColorCells::Select(int index, bool report) {
    // Choosing the selected cell again is dropped here, so it is not reported twice.
    if (index < -1 || index >= static_cast<int>(m_colors.size()) || index == m_selected)
        return;
    m_selected = index;
    Invalidate();
    if (report && index >= 0)
        Command(kCellSelected);
}

void ColorCells::OnKey(UINT vk) {
    const int count = static_cast<int>(m_colors.size());
    if (count == 0)
        return;
    const int at = m_selected;
    int target = at;
    switch (vk) {
    case VK_LEFT:
        target = at < 0 ? 0 : std::max(0, at - 1);
        break;
    case VK_RIGHT:
        target = at < 0 ? 0 : std::min(count - 1, at + 1);
        break;
    case VK_UP:
        target = at < 0 ? 0 : (at >= kColumns ? at - kColumns : at);
        break;
    case VK_DOWN:
        // A short last row can lack the cell below: with 20 colours, 13 + 8 = 21 does not exist
        // and the selection stays at 13.
        target = at < 0 ? 0 : (at + kColumns < count ? at + kColumns : at);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    default:
        return;
    }
    Select(target, true);
}

LRESULT ColorCells::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CCM_SETCOLORS: {
        const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
        // The colours are copied, so the sender's array need not outlive the message; a null
        // pointer empties the grid.
        m_colors.assign(colors, colors + (colors ? wParam : 0));
        m_selected = -1;
        Invalidate();
        return 0;
    }
    case CCM_GETSELECTION:
        return m_selected;
    case CCM_SETSELECTION:
        Select(static_cast<int>(static_cast<INT_PTR>(wParam)), false);
        return 0;
    case CCM_GETCOLOR:
        return wParam < m_colors.size() ? static_cast<LRESULT>(m_colors[wParam]) : 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(Window());
        const int index = CellAt(CPoint(lParam));
        if (index >= 0) {
            Select(index, true);
            if (message == WM_LBUTTONDBLCLK)
                Command(kCellChosen);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ColorCells::Paint(HDC dc) {
    FillColor(dc, Client(), GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < static_cast<int>(m_colors.size()); ++i) {
        CRect cell = CellRect(i);
        cell.DeflateRect(2, 2);
        if (i == m_selected) {
            FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            if (HasFocus()) {
                CRect focus = cell;
                focus.InflateRect(1, 1);
                DrawFocus(dc, focus);
            }
        }
        CRect well = cell;
        well.DeflateRect(1, 1);
        DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillColor(dc, well, m_colors[static_cast<std::size_t>(i)]);
    }
    // Without a selection the focus mark goes to cell 0, where an arrow key would land.
    if (HasFocus() && m_selected < 0 && !m_colors.empty()) {
        CRect first = CellRect(0);
        first.DeflateRect(1, 1);
        DrawFocus(dc, first);
    }
}

} // namespace platform::commdlg
