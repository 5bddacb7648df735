/*
 * Runs the page-setup dialog as one modal call over the caller's record. The entry point completes
 * the record's unit flag and margins, copies the printer settings out of the global blocks into a
 * state on its stack, and passes the state's address to the dialog procedure. The controls are
 * filled from that state when the dialog starts and read back on OK, where the margins are checked
 * against the paper chosen at that moment. A refused value keeps the dialog open. The unit flag
 * and starting margins are written before the dialog opens, so they remain in the record after
 * Cancel too.
 */
#include "platform/commdlg/PageSetupDialog.h"

#include "platform/commdlg/CommonDialogError.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/commdlg/DialogTemplateBuilder.h"
#include "platform/commdlg/PaperChoice.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

namespace {

using platform::shell::PrinterSelection;

// The position in this array pairs each field with the margin and minimum arrays in Initialise and
// Accept, so all of them must keep the same order.
constexpr int kMarginFields[] = {edt4, edt5, edt6, edt7}; // left, top, right, bottom

// `psd` is the caller's record; `selection` is a working copy of the printer settings, which reach
// the caller's blocks only through Accept.
struct PageSetupState {
    PAGESETUPDLGW* psd;
    PrinterSelection selection;
};

// Inches win when both unit flags are set.
bool InInches(const PAGESETUPDLGW& psd) {
    return (psd.Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
}

// Units of the record per unit shown: thousandths per inch, hundredths per millimetre.
int UnitsPerShown(const PAGESETUPDLGW& psd) {
    return InInches(psd) ? 1000 : 100;
}

// The paper's size in the record's units, for a paper size and orientation.
POINT PaperSize(const PAGESETUPDLGW& psd, const DEVMODEW& mode) {
    const SIZE tenths = platform::shell::PaperSize(mode);
    // An inch is 254 tenths of a millimetre, and a tenth is 10 hundredths. A width of 2100 tenths
    // gives 8268 thousandths of an inch, or 21000 hundredths of a millimetre.
    const double perTenth = InInches(psd) ? 1000.0 / 254.0 : 10.0;
    return POINT{static_cast<LONG>(std::lround(tenths.cx * perTenth)),
                 static_cast<LONG>(std::lround(tenths.cy * perTenth))};
}

// Two decimals for inches and one for millimetres: 1000 shows as "1.00", 2540 as "25.4". swprintf
// and the wcstod in Read follow the same C locale, so the decimal mark written here can be read
// back.
std::wstring Shown(const PAGESETUPDLGW& psd, LONG value) {
    wchar_t text[32];
    std::swprintf(text, 32, InInches(psd) ? L"%.2f" : L"%.1f",
                  static_cast<double>(value) / UnitsPerShown(psd));
    return text;
}

// Gives no value unless the whole text is a number; spaces around it are allowed.
std::optional<LONG> Read(HWND dialog, int id, const PAGESETUPDLGW& psd) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    while (end && *end == L' ')
        ++end;
    // wcstod also accepts "inf" and "nan", hence the isfinite test. The limit of 1e6 keeps the
    // scaled result at 1e9 or less, so one margin, and even the sum of two, fits a 32-bit LONG.
    if (end == text || (end && *end) || !std::isfinite(value) || std::fabs(value) > 1e6)
        return std::nullopt;
    return static_cast<LONG>(std::lround(value * UnitsPerShown(psd)));
}

platform::user::DialogTemplate BuildTemplate(const PAGESETUPDLGW& psd) {
    // The unit named in the group title agrees with the numbers because Shown and Read ask
    // InInches as well.
    const std::wstring unit = InInches(psd) ? L"inches" : L"millimetres";
    platform::commdlg::DialogTemplateBuilder dialog(L"Page Setup", 240, 128);
    dialog.Group(L"Paper", 7, 4, 226, 30);
    dialog.Static(L"Si&ze:", 14, 18, 30, 8);
    dialog.DropList(cmb2, 46, 16, 100, 80);
    dialog.Group(L"Orientation", 7, 38, 80, 44);
    dialog.Radio(L"P&ortrait", rad1, 14, 52, 66, 10, true);
    dialog.Radio(L"L&andscape", rad2, 14, 66, 66, 10, false);
    dialog.Group(L"Margins (" + unit + L")", 93, 38, 140, 44);
    // The fields are added row by row (left, right, top, bottom), while the ids edt4 to edt7 run
    // left, top, right, bottom.
    dialog.Static(L"&Left:", 100, 52, 24, 8);
    dialog.Edit(edt4, 126, 50, 36, 12);
    dialog.Static(L"&Right:", 168, 52, 24, 8);
    dialog.Edit(edt6, 192, 50, 36, 12);
    dialog.Static(L"&Top:", 100, 66, 24, 8);
    dialog.Edit(edt5, 126, 64, 36, 12);
    dialog.Static(L"&Bottom:", 168, 66, 24, 8);
    dialog.Edit(edt7, 192, 64, 36, 12);
    dialog.Button(L"OK", IDOK, 126, 106, true);
    dialog.Button(L"Cancel", IDCANCEL, 183, 106, false);
    return dialog.Template();
}

void Initialise(HWND dialog, PageSetupState& state) {
    PAGESETUPDLGW& psd = *state.psd;
    platform::commdlg::FillPaperList(GetDlgItem(dialog, cmb2), state.selection.mode.dmPaperSize);
    // An orientation other than landscape shows as portrait.
    const bool landscape = state.selection.mode.dmOrientation == DMORIENT_LANDSCAPE;
    CheckRadioButton(dialog, rad1, rad2, landscape ? rad2 : rad1);
    const LONG margins[] = {psd.rtMargin.left, psd.rtMargin.top, psd.rtMargin.right,
                            psd.rtMargin.bottom};
    for (int i = 0; i < 4; ++i)
        SetDlgItemTextW(dialog, kMarginFields[i], Shown(psd, margins[i]).c_str());
    // Disabling only stops the user: the control keeps its value, and Accept reads and checks it
    // like the others.
    EnableWindow(GetDlgItem(dialog, cmb2), !(psd.Flags & PSD_DISABLEPAPER));
    EnableWindow(GetDlgItem(dialog, rad1), !(psd.Flags & PSD_DISABLEORIENTATION));
    EnableWindow(GetDlgItem(dialog, rad2), !(psd.Flags & PSD_DISABLEORIENTATION));
    for (int id : kMarginFields)
        EnableWindow(GetDlgItem(dialog, id), !(psd.Flags & PSD_DISABLEMARGINS));
}

// Shows the message, then puts the user back in the field with its whole text selected for
// retyping. It returns false so that Accept can return its result directly.
bool Refuse(HWND dialog, int field, const std::wstring& message) {
    MessageBoxW(dialog, message.c_str(), L"Page Setup", MB_OK | MB_ICONEXCLAMATION);
    HWND control = GetDlgItem(dialog, field);
    SetFocus(control);
    SendMessageW(control, EM_SETSEL, 0, -1);
    return false;
}

bool Accept(HWND dialog, PageSetupState& state) {
    PAGESETUPDLGW& psd = *state.psd;
    // Working on a copy leaves the state as it was when a margin is refused and OK is pressed
    // again.
    PrinterSelection chosen = state.selection;
    chosen.mode.dmPaperSize = platform::commdlg::SelectedPaper(GetDlgItem(dialog, cmb2));
    chosen.mode.dmOrientation =
        IsDlgButtonChecked(dialog, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const POINT paper = PaperSize(psd, chosen.mode);
    const LONG minimum[] = {psd.rtMinMargin.left, psd.rtMinMargin.top, psd.rtMinMargin.right,
                            psd.rtMinMargin.bottom};
    LONG margins[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<LONG> value = Read(dialog, kMarginFields[i], psd);
        // Without PSD_MINMARGINS the minimum is zero, which still refuses negative margins.
        const LONG least = (psd.Flags & PSD_MINMARGINS) ? minimum[i] : 0;
        if (!value || *value < least)
            return Refuse(dialog, kMarginFields[i],
                          L"Enter a margin of at least " + Shown(psd, least) + L".");
        margins[i] = *value;
    }
    // Equal counts as too much: on paper 21000 wide, margins of 10500 and 10500 leave a width of
    // zero.
    if (margins[0] + margins[2] >= paper.x)
        return Refuse(dialog, kMarginFields[0], L"The left and right margins leave no paper.");
    if (margins[1] + margins[3] >= paper.y)
        return Refuse(dialog, kMarginFields[1], L"The top and bottom margins leave no paper.");
    // Storing comes before the two writes below, so a failure leaves the record's paper size and
    // margins alone.
    if (!platform::shell::StoreSelection(chosen, &psd.hDevNames, &psd.hDevMode)) {
        platform::commdlg::SetCommonDialogError(CDERR_MEMALLOCFAILURE);
        return false;
    }
    psd.ptPaperSize = paper;
    psd.rtMargin = RECT{margins[0], margins[1], margins[2], margins[3]};
    return true;
}

INT_PTR PageSetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer, which is why that case works from lParam
    // instead.
    auto* state = reinterpret_cast<PageSetupState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Initialise(dialog, *reinterpret_cast<PageSetupState*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (Accept(dialog, *state))
                EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL PageSetupDlgW(LPPAGESETUPDLGW lppsd) {
    // Clearing the error first lets the caller tell Cancel (FALSE, error 0) from a failure.
    platform::commdlg::SetCommonDialogError(0);
    if (!lppsd || lppsd->lStructSize != sizeof(PAGESETUPDLGW)) {
        platform::commdlg::SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    PAGESETUPDLGW& psd = *lppsd;
    if (!InInches(psd))
        psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
    if (!(psd.Flags & PSD_MARGINS)) {
        // One inch in either unit: 1000 thousandths, or 2540 hundredths of a millimetre.
        const LONG inch = InInches(psd) ? 1000 : 2540;
        psd.rtMargin = RECT{inch, inch, inch, inch};
    }
    if (psd.Flags & PSD_RETURNDEFAULT) {
        // The defaults are returned in newly filled handles, so the caller must pass both as null.
        // This path shows no dialog.
        if (psd.hDevMode || psd.hDevNames) {
            platform::commdlg::SetCommonDialogError(PDERR_RETDEFFAILURE);
            return FALSE;
        }
        PrinterSelection selection;
        selection.device = platform::shell::DefaultPrinterName();
        selection.mode = platform::shell::DefaultDevMode(selection.device);
        if (!platform::shell::StoreSelection(selection, &psd.hDevNames, &psd.hDevMode)) {
            platform::commdlg::SetCommonDialogError(CDERR_MEMALLOCFAILURE);
            return FALSE;
        }
        psd.ptPaperSize = PaperSize(psd, selection.mode);
        return TRUE;
    }
    PageSetupState state{&psd, platform::shell::SelectionOf(psd.hDevNames, psd.hDevMode)};
    const platform::user::DialogTemplate dialogTemplate = BuildTemplate(psd);
    // The caller may name a child window; its top-level window becomes the owner.
    const HWND owner = psd.hwndOwner ? GetAncestor(psd.hwndOwner, GA_ROOT) : nullptr;
    // The procedure receives the address of `state`, which stays valid because RunModal returns
    // before this function does.
    const HWND dialog =
        platform::user::Dialog::Create(dialogTemplate, nullptr, owner, PageSetupDialogProc,
                                       reinterpret_cast<LPARAM>(&state), true);
    if (!dialog) {
        platform::commdlg::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return platform::user::Dialog::RunModal(dialog, owner) == IDOK;
}
