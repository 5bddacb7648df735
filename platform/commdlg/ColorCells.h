#pragma once
// The "PellmarkColorCells" control of the colour dialog: a grid of colour cells, eight to a
// row, of which one may be selected. The arrow keys, Home and End move the selection; a
// click selects; each new selection is reported as WM_COMMAND with kCellSelected, a double
// click as kCellChosen.

#include "platform/controls/Control.h"

#include <vector>

namespace platform::commdlg {

constexpr LPCWSTR kColorCellsClass = L"PellmarkColorCells";
// wParam: the number of colours; lParam: the colours.
constexpr UINT CCM_SETCOLORS = WM_USER + 1;
// Answers the selected cell, -1 for none.
constexpr UINT CCM_GETSELECTION = WM_USER + 2;
// wParam: the cell to select, -1 for none; nothing is reported.
constexpr UINT CCM_SETSELECTION = WM_USER + 3;
// wParam: the cell; answers its colour.
constexpr UINT CCM_GETCOLOR = WM_USER + 4;
constexpr WORD kCellSelected = 1;
constexpr WORD kCellChosen = 2;

class ColorCells : public controls::Control {
public:
    ColorCells(HWND hwnd, const CREATESTRUCTW& create);
    static void Register();

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    static constexpr int kColumns = 8;

    int Rows() const;
    CRect CellRect(int index) const;
    int CellAt(POINT point) const;
    void Select(int index, bool report);
    void OnKey(UINT vk);

    std::vector<COLORREF> m_colors;
    int m_selected = -1;
};

} // namespace platform::commdlg
