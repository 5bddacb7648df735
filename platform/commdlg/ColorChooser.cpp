/*
 * Runs the colour dialog modally on a ColorChooser that lives on the stack of Run. The two grids
 * and the three number fields all feed SetCurrent, which holds the colour in m_current and brings
 * the other controls into line with it. Custom colours are edited in the copy m_custom, and the
 * caller's record is written only on OK, so cancelling leaves it as it was.
 */
#include "platform/commdlg/ColorChooser.h"

#include "platform/base/Resources.h"
#include "platform/commdlg/ColorCells.h"
#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::commdlg {

namespace {

constexpr LPCWSTR kTemplateName = L"PELLMARK_COLORDIALOG";
constexpr int kFields[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};

// Eight hues in five steps from light to dark, then eight greys from black to white.
std::array<COLORREF, 48> BasicColors() {
    constexpr int hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
    // Each step mixes the hue with white (positive) or black (negative), in quarters.
    constexpr int steps[5] = {2, 1, 0, -1, -2};
    std::array<COLORREF, 48> colors{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 8; ++column) {
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                const int hue = hues[column][c];
                const int step = steps[row];
                // Integer arithmetic, rounding down: a component of 128 becomes 128 + 127 * 2 / 4
                // = 191 at step 2, and 128 * 3 / 4 = 96 at step -1.
                rgb[c] = step >= 0 ? hue + (255 - hue) * step / 4 : hue * (4 + step) / 4;
            }
            colors[static_cast<std::size_t>(row * 8 + column)] = RGB(rgb[0], rgb[1], rgb[2]);
        }
    }
    for (int column = 0; column < 8; ++column) {
        // Dividing by 7 makes the eight greys reach both ends: 0, 36, 72 and so on up to 255. They
        // fill cells 40 to 47, after the five rows of hues.
        const int grey = 255 * column / 7;
        colors[static_cast<std::size_t>(40 + column)] = RGB(grey, grey, grey);
    }
    return colors;
}

const std::array<COLORREF, 48>& Basic() {
    static const std::array<COLORREF, 48> colors = BasicColors();
    return colors;
}

int IndexOf(const COLORREF* colors, std::size_t count, COLORREF color) {
    const auto end = colors + count;
    const auto found = std::find(colors, end, color);
    // With duplicates the first match wins, so a colour held by several custom cells selects the
    // lowest of them.
    return found == end ? -1 : static_cast<int>(found - colors);
}

} // namespace

BOOL ColorChooser::Run(CHOOSECOLORW& cc) {
    if (cc.lStructSize != sizeof(CHOOSECOLORW)) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!cc.lpCustColors) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    InitCommonControls();
    // The cell class has to be registered before the dialog creates its controls.
    ColorCells::Register();
    ColorChooser chooser(cc);
    const INT_PTR result =
        DialogBoxParamW(ProgramInstance(), kTemplateName, cc.hwndOwner, &ColorChooser::DialogProc,
                        reinterpret_cast<LPARAM>(&chooser));
    // Only -1 means that the dialog could not run. Cancelling stores 0, which lets the caller tell
    // it from a failure, as both return FALSE.
    SetCommonDialogError(result == -1 ? CDERR_DIALOGFAILURE : 0);
    return result == IDOK;
}

INT_PTR ColorChooser::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before OnInit, because filling the fields there already sends notifications back
        // through this procedure. Messages that come before WM_INITDIALOG find no pointer and are
        // left unhandled.
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        reinterpret_cast<ColorChooser*>(lParam)->OnInit(hwnd);
        // FALSE keeps the focus that OnInit has set; TRUE would let the dialog manager place it.
        return FALSE;
    }
    auto* chooser = reinterpret_cast<ColorChooser*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return chooser ? chooser->OnMessage(message, wParam, lParam) : FALSE;
}

void ColorChooser::OnInit(HWND dialog) {
    m_dialog = dialog;
    std::copy_n(m_cc.lpCustColors, m_custom.size(), m_custom.begin());
    SendDlgItemMessageW(dialog, COLOR_BOX1, CCM_SETCOLORS, Basic().size(),
                        reinterpret_cast<LPARAM>(Basic().data()));
    SendDlgItemMessageW(dialog, COLOR_CUSTOM1, CCM_SETCOLORS, m_custom.size(),
                        reinterpret_cast<LPARAM>(m_custom.data()));
    for (int field : kFields)
        SendDlgItemMessageW(dialog, field, EM_LIMITTEXT, 3, 0);
    // The grids need their colours by now: CCM_SETCOLORS clears the selection, and an empty grid
    // ignores an index. The mask drops the top byte, which RGB leaves 0, as IndexOf compares whole
    // values.
    SetCurrent((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult & 0xFFFFFF : RGB(0, 0, 0), true, true);
    const int custom =
        static_cast<int>(SendDlgItemMessageW(dialog, COLOR_CUSTOM1, CCM_GETSELECTION, 0, 0));
    SetFocus(GetDlgItem(dialog, custom >= 0 ? COLOR_CUSTOM1 : COLOR_BOX1));
}

INT_PTR ColorChooser::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != COLOR_CURRENT)
            return FALSE;
        DrawSwatch(*item);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void ColorChooser::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        m_cc.rgbResult = m_current;
        std::copy(m_custom.begin(), m_custom.end(), m_cc.lpCustColors);
        EndDialog(m_dialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        break;
    case COLOR_BOX1:
    case COLOR_CUSTOM1:
        if (code == kCellSelected || code == kCellChosen) {
            const HWND cells = GetDlgItem(m_dialog, id);
            const LRESULT index = SendMessageW(cells, CCM_GETSELECTION, 0, 0);
            if (index >= 0) {
                // Clearing the other grid keeps one selected cell across both. CCM_SETSELECTION
                // reports nothing, so this does not come back here as a command.
                SendDlgItemMessageW(m_dialog, id == COLOR_BOX1 ? COLOR_CUSTOM1 : COLOR_BOX1,
                                    CCM_SETSELECTION, static_cast<WPARAM>(-1), 0);
                // No cell is looked up by colour here: if two custom cells hold the same colour,
                // the search could move the selection away from the one clicked.
                SetCurrent(static_cast<COLORREF>(SendMessageW(cells, CCM_GETCOLOR, index, 0)), true,
                           false);
            }
            if (code == kCellChosen)
                OnCommand(IDOK, BN_CLICKED);
        }
        break;
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
        if (code == EN_CHANGE && !m_updating)
            OnFieldChanged();
        break;
    case COLOR_ADD:
        AddCustom();
        break;
    default:
        break;
    }
}

void ColorChooser::SetCurrent(COLORREF color, bool updateFields, bool selectCell) {
    m_current = color;
    if (updateFields) {
        // Each SetDlgItemInt raises EN_CHANGE while the later fields still hold old values. Going
        // from 0, 0, 0 to 255, 128, 0, the first call would otherwise have OnFieldChanged take
        // 255, 0, 0 as the colour.
        m_updating = true;
        const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
        for (int i = 0; i < 3; ++i)
            SetDlgItemInt(m_dialog, kFields[i], static_cast<UINT>(values[i]), FALSE);
        m_updating = false;
    }
    if (selectCell) {
        const int basic = IndexOf(Basic().data(), Basic().size(), color);
        // A basic cell takes precedence. Both grids are then told, since -1 is what clears an
        // earlier selection.
        const int custom = basic >= 0 ? -1 : IndexOf(m_custom.data(), m_custom.size(), color);
        SendDlgItemMessageW(m_dialog, COLOR_BOX1, CCM_SETSELECTION, static_cast<WPARAM>(basic), 0);
        SendDlgItemMessageW(m_dialog, COLOR_CUSTOM1, CCM_SETSELECTION, static_cast<WPARAM>(custom),
                            0);
    }
    InvalidateRect(GetDlgItem(m_dialog, COLOR_CURRENT), nullptr, FALSE);
}

void ColorChooser::OnFieldChanged() {
    int values[3];
    for (int i = 0; i < 3; ++i) {
        BOOL translated = FALSE;
        const UINT value = GetDlgItemInt(m_dialog, kFields[i], &translated, FALSE);
        // A field being retyped counts as 0 meanwhile; more than 255 is 255.
        values[i] = translated ? static_cast<int>(std::min<UINT>(value, 255)) : 0;
    }
    // The fields are not rewritten, which would disturb the typing: an emptied field stays empty
    // though it counts as 0, and 300 stays on view while 255 is used.
    SetCurrent(RGB(values[0], values[1], values[2]), false, true);
}

void ColorChooser::AddCustom() {
    // The selected custom cell takes the colour; else the next one in turn.
    const HWND cells = GetDlgItem(m_dialog, COLOR_CUSTOM1);
    const LRESULT selected = SendMessageW(cells, CCM_GETSELECTION, 0, 0);
    const int slot = selected >= 0 ? static_cast<int>(selected) : m_nextCustom;
    m_custom[static_cast<std::size_t>(slot)] = m_current;
    // The turn continues after the slot just filled and wraps round: after slot 15 comes 16 % 16 =
    // 0.
    m_nextCustom = (slot + 1) % static_cast<int>(m_custom.size());
    // The grid holds its own copy of the colours, so it must be sent the changed set. That clears
    // its selection, which is why the slot is selected afterwards.
    SendMessageW(cells, CCM_SETCOLORS, m_custom.size(), reinterpret_cast<LPARAM>(m_custom.data()));
    SendMessageW(cells, CCM_SETSELECTION, static_cast<WPARAM>(slot), 0);
    SendDlgItemMessageW(m_dialog, COLOR_BOX1, CCM_SETSELECTION, static_cast<WPARAM>(-1), 0);
}

void ColorChooser::DrawSwatch(const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    // BF_ADJUST shrinks the local rectangle to the inside of the edge, so the fill leaves the edge
    // visible.
    DrawEdge(item.hDC, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    controls::FillColor(item.hDC, rect, m_current);
}

} // namespace platform::commdlg
