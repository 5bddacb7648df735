#pragma once
// The colour dialog behind ChooseColorW: the basic colours and the caller's sixteen custom
// colours as grids of cells, the red, green and blue values of the colour being chosen as
// numbers, a swatch of it, and a button that adds it to the custom colours. Every part is
// reached by Tab and worked by the keyboard (arrows in the grids, digits in the fields).

#include "platform/commdlg/CommDlgTypes.h"

#include <array>

namespace platform::commdlg {

class ColorChooser {
public:
    // Runs the dialog for the caller's record: TRUE when the user chose, with rgbResult and
    // the custom colours written back; FALSE when cancelled (both left alone).
    static BOOL Run(CHOOSECOLORW& cc);

private:
    explicit ColorChooser(CHOOSECOLORW& cc) : m_cc(cc) {}

    static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnCommand(int id, int code);
    // Makes `color` the one being chosen: the fields and the swatch show it, and a cell of
    // the same colour is selected (when `selectCell`).
    void SetCurrent(COLORREF color, bool updateFields, bool selectCell);
    void OnFieldChanged();
    void AddCustom();
    void DrawSwatch(const DRAWITEMSTRUCT& item) const;

    CHOOSECOLORW& m_cc;
    HWND m_dialog = nullptr;
    COLORREF m_current = 0;
    std::array<COLORREF, 16> m_custom{};
    int m_nextCustom = 0;
    bool m_updating = false;
};

} // namespace platform::commdlg
